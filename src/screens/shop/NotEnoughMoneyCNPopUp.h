// The popup every shop and not-enough-currency request shows ("NotEnoughMoneyCNPopUp"): the
// coin and the gem notice panels, shown by the shortage flags the paying code set before the
// request, and the gem and coin packs for real money. A pack button only starts the payment
// (XGlobal::DoBilling): the economy grants the pack once, when it applies the stored purchase's
// success; this popup only shows the new balance when the success message arrives.
#pragma once

#include <any>

#include "core/MsgMediator.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "ui/framework/UIBaseScreen.h"

class NotEnoughMoneyCNPopUp : public UIBaseScreen, public MsgMediator {
public:
    // The pack buttons under "Window/Packs", by child name and billing id.
    struct PackButton {
        const char* path;
        int billingId;
    };
    static const PackButton kPacks[12];

    void Awake() override;
    void OnDestroy() override;
    void Show() override;

    void OnClickClose();
    // Closes the notice and opens the full shop (offers, packs and card bags).
    void OnClickMoreOffers();
    // Starts the real-money payment of one pack; nothing is credited here.
    void OnBuyPack(int billingId);

    void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                   const Action& action2) override;

    static void Reflect(engine::FieldList<NotEnoughMoneyCNPopUp>& f);

    engine::Ref<engine::GameObject> lackCoin;
    engine::Ref<engine::GameObject> lackGem;

private:
    bool bound_ = false;
};
