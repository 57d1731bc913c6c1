// One card-bag offer of the box screen's card-bag row: the bag's name, its buy-one and buy-ten
// buttons with their prices, or an "open" state on the button whose kind (one-card or ten-card)
// is in stock; the free daily bag instead offers itself once per day and otherwise shows the
// time left until the next one.
//
// The day of the free bag is the server day (the server time less its zone offset, the device
// clock while the server time is unknown); a claim stores that day of the year under
// "GetDailyFreeCardDayTime", so the bag is offered again only on another day.
#pragma once

#include <string>

#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"

class UICardItem : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

    // Redraws both buttons (and the free bag's offer) from the stock and the prices.
    void refreshAllBtn();
    // Buys (or takes from stock, or claims free) one bag of `times` cards and opens it.
    void OnBuy(int times);

    static void Reflect(engine::FieldList<UICardItem>& f);

    // ---- the free daily bag's day ----
    // The server day now: day of the year, hour and minute.
    struct Day {
        int dayOfYear = 1;
        int hour = 0;
        int minute = 0;
    };
    static Day Today();
    static bool DailyFreeOffered();
    // Stores today as the day the free bag was taken and stocks one; false (nothing changes)
    // when it was taken today already.
    static bool ClaimDailyFree();

    CardBagType cardBagType = CardBagType::CardBag1;
    engine::Ref<engine::GameObject> BuyOneBtn, BuyTenBtn, freeDailyBuy, freeNextDayTip;
    engine::Ref<engine::Text> freeNextTime, nameText;

private:
    void RefreshBuyBtn(engine::GameObject* button, bool one);
    void OpenStocked(int times);
};
