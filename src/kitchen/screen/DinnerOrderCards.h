// The kitchen screen's two dinner order cards, opened by the screen's orders button: each the
// ordered dish, what its recipe needs against the stock, its experience and price, and either
// the make button (the stock holds it all), the buy-and-make button (it does not: the dish and
// the missing ingredients as one price), or the wait with its skip button. Every change goes
// through kitchen::DinnerOrders; the cards are redrawn from the stored keys each second.
#pragma once

#include <string>

#include "engine/Reflect.h"
#include "kitchen/KitchenOrders.h"

class DinnerOrderCards : public engine::Component {
public:
    void Update() override;

    void Open();
    void Close();
    bool IsOpen() const;
    // Redraws both cards (and first gives the slots their dishes).
    void Refresh();
    void OnClickMakeFood(int slot);
    void OnClickBuyAndMake(int slot);
    void OnClickGemSkipWaiting(int slot);
    void OnRefresh(int slot);

    static void Reflect(engine::FieldList<DinnerOrderCards>& f);

private:
    void DrawCard(int slot);
    void Made(kitchen::OrderResult r);
    float redraw_ = 0;
};
