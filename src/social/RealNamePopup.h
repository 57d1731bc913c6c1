// Real-name registration ("UIPrefab/Popups/RealNamePopUp") and the limits it sets:
// - RealNamePopup: the registration page (legal name and identity number), the visitor page
//   and the minor's allowance page. A valid number gives the real age: 18 and above registers
//   an adult (final), below registers a minor, who sees only the allowance page afterwards. A
//   player may instead go on as a visitor while the visitor's total play time lasts.
// - RealNameLimits: the registration state in the preference store and the purchase gate. A
//   visitor's or a registered minor's purchase is held before it starts (nothing is stored as
//   pending, nothing charged): the spending tip shows the limits, and its close button lets the
//   purchase go on only within them. A paid purchase of a minor adds its price to the day's and
//   the month's spending.
// - VsitorAndYoungPayTip: that spending tip, a panel of the tip layer.
// The settings popup opens the registration (its button "RealNameBtn").
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "core/MsgMediator.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/framework/UIBaseScreen.h"

class RealNameLimits {
public:
    RealNameLimits() = delete;

    enum class State { Unregistered, Visitor, Minor, Adult };
    static State Current();
    static int RealAge();  // "PlayerRealAge"
    // A visitor or a registered minor: purchases pass the spending tip.
    static bool PurchasesLimited();

    // The purchase gate of the economy: for a limited player it keeps `decide`, shows the
    // spending tip and returns true (the purchase waits); otherwise false (it goes on at once).
    static bool HoldPurchase(int billingId, std::function<void(bool allowed)> decide);
    // The tip's decision for the held purchase: within the limits it goes on, else it is
    // refused; either way the held purchase is dropped.
    static void DecideHeldPurchase();
    static bool HasHeldPurchase();
    // A paid purchase of a registered minor: its price is added to the day and the month.
    static void RecordSpending(int billingId);

    // Registration by the identity's parts (the popup's submit, and the desktop stand-in's
    // preset identity): an age above 17 registers an adult, else a minor.
    static void RegisterAge(int age);
    static void BeginVisitor();
    // Applies the native layer's preset identity ("visitor", "minor:AGE", "adult") once, to a
    // player not registered yet.
    static void ApplyPresetIdentity(std::string_view identity);
    // Receives PaySuccess for RecordSpending (installed with the purchase gate).
    static void InstallPaymentListener();

    // Adds a frame's real seconds to a visitor's ("VisitorAllPlayTime") or a registered minor's
    // ("YoungAllPlayTime") play time, then opens the registration popup once the play time is
    // up (outside a run: a run under way is played to its end first). A minor who closes it then quits
    // the game; a visitor sees it again until registered.
    static void CountPlayTime(float seconds);
    // Whether a visitor's or a minor's play time is up now (local hour of engine::Wall()).
    static bool PlayTimeUp();

    // Game time when visitor or minor play began (recorded only).
    static inline double visitorStartGameTime = -1;
    static inline double youngStartGameTime = -1;

    static void ResetForTests();
};

class RealNamePopup : public UIBaseScreen {
public:
    void Awake() override;
    void Show() override;

    void OnClickSubmitId();
    void OnClickVisitorButton();
    void OnClickVisitorPlay();
    void OnClickGoRealName();
    void OnClickClose();

    static void Reflect(engine::FieldList<RealNamePopup>& f);

    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::InputField> idInput;
    engine::Ref<engine::GameObject> RealNamePanel;
    engine::Ref<engine::GameObject> VisitorPanel;
    engine::Ref<engine::GameObject> YoungTipPanel;
    engine::Ref<engine::Text> YounTipText;
    engine::Ref<engine::Text> VisitorTipText;
    int visitorPlayRemiansMinutes = 90;
    int youngPlayRemiansMinutes = 90;

private:
    void ShowOnly(engine::GameObject* page);
    bool bound_ = false;
};

class VsitorAndYoungPayTip : public engine::Component {
public:
    void ShowPayTip(bool isShow, bool isVisitor, int age, int billingId);
    void OnClickClose();  // the purchase decision (the tip layer then closes the tip)

    static void Reflect(engine::FieldList<VsitorAndYoungPayTip>& f);

    engine::Ref<engine::GameObject> VisitorPayTip;
    engine::Ref<engine::GameObject> YoungPayTip;
    engine::Ref<engine::GameObject> youngLess8;
    engine::Ref<engine::GameObject> young8_16;
    engine::Ref<engine::GameObject> young16_18;
    engine::Ref<engine::Text> daypay_8_16;
    engine::Ref<engine::Text> daypay_16_18;
    engine::Ref<engine::Text> monthpay_8_16;
    engine::Ref<engine::Text> monthpay_16_18;
    int curBillingId = 0;
};
