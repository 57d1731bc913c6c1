/*
 * Keeps a player's registration state in the saved preferences and limits play time and purchases
 * by it. CountPlayTime adds seconds to the counter of a visitor or minor and pushes the
 * registration popup once PlayTimeUp holds; the popup's buttons change the state through
 * RegisterAge and BeginVisitor. HoldPurchase parks one request in a shared slot until the spending
 * tip closes and DecideHeldPurchase answers its callback. The payment listener adds paid prices to
 * a minor's totals, so InstallPaymentListener has to run before the payments those totals are to
 * include.
 */
#include "social/RealNamePopup.h"

#include <chrono>
#include <cstdio>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "definitions/GlobalData.h"
#include "engine/Time.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "social/RealNameRules.h"
#include "social/SocialServices.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Prefs = Self::PlayerPrefsSelfSelf;

struct Calendar {
    int year = 0, month = 0, dayOfYear = 0, weekday = 0, hour = 0;  // weekday: 0 Sunday
};

// Splits a time point into calendar fields without any zone conversion, so the caller passes a
// point already in the zone it wants. dayOfYear starts at 1: 1 February lies 31 days after 1
// January and gives 32.
Calendar At(engine::SystemTimePoint t) {
    const auto days = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd(days);
    const std::chrono::sys_days firstOfYear{ymd.year() / std::chrono::January / 1};
    Calendar c;
    c.year = static_cast<int>(ymd.year());
    c.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    c.dayOfYear = static_cast<int>((days - firstOfYear).count()) + 1;
    c.weekday = static_cast<int>(std::chrono::weekday(days).c_encoding());
    c.hour = static_cast<int>(
        std::chrono::duration_cast<std::chrono::hours>(t - days).count());
    return c;
}

Calendar Utc() {
    return At(engine::Wall().UtcNow());
}

Calendar Local() {
    return At(engine::Wall().LocalNow());
}

// Neither part is padded: 1 February 2024 gives 2024_32. Such texts can be compared for equality
// but not sorted, as 2024_9 would come after 2024_32.
std::string YearDay(const Calendar& c) {
    return std::to_string(c.year) + "_" + std::to_string(c.dayOfYear);
}

const GlobalData* Data() {
    return GlobalData::Instance();
}

// Follows the local weekday, with Sunday (0) and Saturday (6) as holidays. Without a GlobalData
// instance the allowance is 180 minutes on a holiday and 90 on other days.
int TodaysMinorAllowance() {
    const GlobalData* g = Data();
    const int weekday = Local().weekday;
    const bool holiday = weekday == 0 || weekday == 6;
    if (g == nullptr) return holiday ? 180 : 90;
    return holiday ? g->YoungHolidayPlayMinutes : g->YoungWorkingDaysPlayMinutes;
}

// The key's text in the current language; `fallback` when no table has it.
std::string Localised(std::string_view key, std::string_view fallback) {
    if (LanguageManager* lm = LanguageManager::Instance(); lm && lm->tableLoaded()) {
        std::string text = lm->GetLanguageStringByCountry("", key);
        // A text equal to the key counts as not found, so the player sees the fallback and not a
        // raw key.
        if (!text.empty() && text != key) return text;
    }
    return std::string(fallback);
}

// A purchase waiting for its answer; decide receives true when it may go on and false when it is
// refused.
struct Held {
    int billingId = 0;
    std::function<void(bool)> decide;
};

// The one slot shared by the purchase functions, built on first use; an empty optional means that
// no purchase waits.
std::optional<Held>& HeldPurchase() {
    static std::optional<Held> held;
    return held;
}

class PaymentListener final : public MsgMediator {
public:
    void handleMsg(MsgType msgId, const std::any& body, const Action&, const Action&) override {
        if (msgId != MsgType::PaySuccess) return;
        // The pointer form of any_cast gives null when the body holds another type, so such a
        // message is ignored instead of throwing.
        if (const int* id = std::any_cast<int>(&body)) RealNameLimits::RecordSpending(*id);
    }
};

}  // namespace

// ---------------------------------------------------------------- registration state

RealNameLimits::State RealNameLimits::Current() {
    // The registered result outranks the visitor flag: 2 is an adult and 1 a minor, whatever
    // IsRealNameVisitor holds. A new profile reads 0 for both and is Unregistered.
    const int adult = Prefs::GetInt("IsRealNameAdult", 0);
    const int visitor = Prefs::GetInt("IsRealNameVisitor", 0);
    if (adult == 2) return State::Adult;
    if (adult == 1) return State::Minor;
    if (visitor == 1) return State::Visitor;
    return State::Unregistered;
}

int RealNameLimits::RealAge() {
    return Prefs::GetInt("PlayerRealAge", 0);
}

bool RealNameLimits::PurchasesLimited() {
    const State s = Current();
    return s == State::Visitor || s == State::Minor;
}

// On false no limit applies and decide is never called, so the caller carries on by itself. On
// true the answer comes through decide, which can run before this function returns when no tip
// hook is set.
bool RealNameLimits::HoldPurchase(int billingId, std::function<void(bool)> decide) {
    // A preset identity can turn an unregistered player into a visitor or minor, so it is applied
    // before the limits are tested.
    ApplyPresetIdentity(SorvoSdk::Instance().RealNameIdentity());
    if (!PurchasesLimited()) return false;
    // The day's and the month's spending start again on a new day and a new month.
    GlobalInit::CheckDeviceChange();
    if (HeldPurchase()) {
        // One purchase waits at a time: the older one is refused.
        Held older = std::move(*HeldPurchase());
        HeldPurchase().reset();
        if (older.decide) older.decide(false);
    }
    HeldPurchase() = Held{billingId, std::move(decide)};
    GlobalInit::Log("RealNameLimits: purchase " + std::to_string(billingId) +
                    " waits for the spending tip");
    if (SocialServices::showPayTip) {
        SocialServices::showPayTip(Current() == State::Visitor, RealAge(), billingId);
    } else {
        // No tip layer to ask: the limits decide at once.
        DecideHeldPurchase();
    }
    return true;
}

bool RealNameLimits::HasHeldPurchase() {
    return HeldPurchase().has_value();
}

void RealNameLimits::DecideHeldPurchase() {
    if (!HeldPurchase()) return;
    // The slot is emptied before the callback runs, so a purchase started from within decide finds
    // it free and a repeated call has nothing left to answer.
    Held held = std::move(*HeldPurchase());
    HeldPurchase().reset();
    const float price = LocalDB::GetPriceByBillingId(held.billingId);
    const float day = Prefs::GetFloat("YoungDayAllPay", 0);
    const float month = Prefs::GetFloat("YoungMonthAllPay", 0);
    // A visitor has no registered age: the age 0 allows no purchase.
    const int age = Current() == State::Visitor ? 0 : RealAge();
    const bool allowed = realname::MinorMayBuy(age, price, day, month);
    GlobalInit::Log("RealNameLimits: purchase " + std::to_string(held.billingId) +
                    (allowed ? " goes on" : " refused by the spending limits"));
    if (held.decide) held.decide(allowed);
}

void RealNameLimits::RecordSpending(int billingId) {
    if (Current() != State::Minor) return;
    const float price = LocalDB::GetPriceByBillingId(billingId);
    if (price <= 0) return;
    // The roll-over has to come before the addition; otherwise the first purchase of a new day
    // would be added to the previous day's total.
    GlobalInit::CheckDeviceChange();
    Prefs::SetFloat("YoungDayAllPay", Prefs::GetFloat("YoungDayAllPay", 0) + price);
    Prefs::SetFloat("YoungMonthAllPay", Prefs::GetFloat("YoungMonthAllPay", 0) + price);
    // The day the spending belongs to, so that the next day and month start again from 0.
    const Calendar today = Utc();
    // Year, month and day of the year, in UTC: 1 February 2024 is stored as 2024_2_32.
    Prefs::SetString("LastYoungPayTime", std::to_string(today.year) + "_" +
                                             std::to_string(today.month) + "_" +
                                             std::to_string(today.dayOfYear));
    Prefs::Save();
}

// Ages from 18 up are stored as adult, 17 and below as minor. The visitor flag becomes -1 and not
// 0, because BeginVisitor sets it to 1 only when it finds 0.
void RealNameLimits::RegisterAge(int age) {
    Prefs::SetInt("PlayerRealAge", age);
    Prefs::SetInt("IsRealNameVisitor", -1);
    if (age > 17) {
        Prefs::SetInt("IsRealNameAdult", 2);
    } else {
        Prefs::SetInt("IsRealNameAdult", 1);
        // The start time is taken only while no minor play time has been counted, so registering
        // again later does not move it.
        if (Prefs::GetFloat("YoungAllPlayTime", 0) == 0) youngStartGameTime = engine::Time::time();
        Prefs::SetString("LastYoungPlayDay", YearDay(Utc()));
    }
    Prefs::Save();
}

void RealNameLimits::BeginVisitor() {
    // Flag and start day are written on the first call only; pressing play again as a visitor
    // keeps the original day.
    if (Prefs::GetInt("IsRealNameVisitor", 0) == 0) {
        Prefs::SetInt("IsRealNameVisitor", 1);
        Prefs::SetString("VisitorStartDay", YearDay(Utc()));
    }
    if (Prefs::GetFloat("VisitorAllPlayTime", 0) == 0) visitorStartGameTime = engine::Time::time();
    Prefs::Save();
}

void RealNameLimits::ApplyPresetIdentity(std::string_view identity) {
    // Only an unregistered player is changed, so the repeated calls from CountPlayTime,
    // HoldPurchase and the popup's Show cannot overwrite an existing state.
    if (identity.empty() || Current() != State::Unregistered) return;
    if (identity == "visitor") {
        BeginVisitor();
    } else if (identity == "adult") {
        RegisterAge(18);
    } else if (identity.starts_with("minor:")) {
        int age = 0;
        bool ok = identity.size() > 6;
        // For "minor:12" the loop gives 1, then 12. The limit of 150 is tested before the
        // multiplication, so age never passes 1509 and a long run of digits cannot overflow it.
        // "minor:", "minor:1x" and "minor:18" all register nothing.
        for (char c : identity.substr(6)) {
            if (c < '0' || c > '9' || age > 150) ok = false;
            else age = age * 10 + (c - '0');
        }
        if (ok && age <= 17) {
            RegisterAge(age);
        } else {
            GlobalInit::LogError("RealNameLimits: preset identity \"" + std::string(identity) +
                                 "\" is no minor's age; nothing registered");
            return;
        }
    } else {
        GlobalInit::LogError("RealNameLimits: unknown preset identity \"" +
                             std::string(identity) + "\"; nothing registered");
        return;
    }
    GlobalInit::Log("RealNameLimits: preset identity applied");
}

namespace {

// Adults and unregistered players both map to Nobody, so their play time is not counted.
realname::Counted CountedPlayer() {
    switch (RealNameLimits::Current()) {
        case RealNameLimits::State::Visitor:
            return realname::Counted::Visitor;
        case RealNameLimits::State::Minor:
            return realname::Counted::Minor;
        default:
            return realname::Counted::Nobody;
    }
}

// Nobody would get the minor's key here and the minor's allowance in AllowanceOf, so callers rule
// it out first. With separate counters, a visitor who registers as a minor does not carry the
// visitor minutes over.
const char* PlayTimeKey(realname::Counted who) {
    return who == realname::Counted::Visitor ? "VisitorAllPlayTime" : "YoungAllPlayTime";
}

int AllowanceOf(realname::Counted who) {
    if (who == realname::Counted::Visitor) {
        const GlobalData* g = Data();
        return g ? g->VisitorAllPlayMinutes : 60;
    }
    return TodaysMinorAllowance();
}

// Set when the popup fails to open. From then on CountPlayTime stops trying to push it, which also
// keeps the error from being logged again on every call.
bool& PopupMissingLogged() {
    static bool logged = false;
    return logged;
}

// The native verification's answer is asked once a start, by the first counted frame.
bool& PresetAsked() {
    static bool asked = false;
    return asked;
}

}  // namespace

// Computed afresh from the saved counter, the allowance and the local hour, so a change in any of
// them shows at the next call.
bool RealNameLimits::PlayTimeUp() {
    const realname::Counted who = CountedPlayer();
    if (who == realname::Counted::Nobody) return false;
    return realname::PlayTimeUp(who, AllowanceOf(who), Prefs::GetFloat(PlayTimeKey(who), 0),
                                Local().hour);
}

void RealNameLimits::CountPlayTime(float seconds) {
    if (!PresetAsked()) {
        PresetAsked() = true;
        ApplyPresetIdentity(SorvoSdk::Instance().RealNameIdentity());
    }
    const realname::Counted who = CountedPlayer();
    if (who == realname::Counted::Nobody) return;
    // A step of zero or less, or of an hour or more, adds nothing, but the time-up test below
    // still runs.
    if (seconds > 0 && seconds < 3600) {
        const char* key = PlayTimeKey(who);
        const float before = Prefs::GetFloat(key, 0);
        const float after = before + seconds;
        Prefs::SetFloat(key, after);
        // Stored at every whole minute (the allowance counts whole minutes); a new day or a
        // new device starts the counts again.
        if (static_cast<int>(before / 60) != static_cast<int>(after / 60)) {
            GlobalInit::CheckDeviceChange();
            Prefs::Save();
        }
    }
    if (!PlayTimeUp()) return;
    UIScreenController* c = UIScreenController::InstanceOrNull();
    if (c == nullptr || !c->HasTopScreen()) return;
    // The time stays up on later calls too, so a popup already open or queued has to be recognised
    // here, or copies would pile up.
    if (c->GetCurrentPopupName() == "RealNamePopUp" || c->IsPopupAlreadyQueued("RealNamePopUp"))
        return;
    // A run under way is played to its end; the popup opens over what follows it.
    if (Game* game = Game::Instance(); game != nullptr && game->IsInGame.Value()) return;
    if (PopupMissingLogged()) return;
    GlobalInit::Log(who == realname::Counted::Visitor
                        ? "RealNameLimits: the visitor's play time is up"
                        : "RealNameLimits: the minor's play time is up");
    if (!c->PushPopup("RealNamePopUp")) {
        GlobalInit::LogError("RealNameLimits: the registration popup does not open");
        PopupMissingLogged() = true;
    }
}

void RealNameLimits::InstallPaymentListener() {
    // The facade is handed the listener's address, so the object is static and outlives this call.
    static PaymentListener listener;
    MsgFacade::registorMediator(&listener);
}

// Clears only what is held in memory: a waiting purchase is dropped without calling its decide,
// and the saved preferences stay as they are.
void RealNameLimits::ResetForTests() {
    HeldPurchase().reset();
    PresetAsked() = false;
    PopupMissingLogged() = false;
    visitorStartGameTime = -1;
    youngStartGameTime = -1;
}

// ---------------------------------------------------------------- registration popup

void RealNamePopup::Reflect(engine::FieldList<RealNamePopup>& f) {
    ReflectBaseScreen(f);
    f("nameInput", &RealNamePopup::nameInput)("idInput", &RealNamePopup::idInput)(
        "RealNamePanel", &RealNamePopup::RealNamePanel)("VisitorPanel",
                                                        &RealNamePopup::VisitorPanel)(
        "YoungTipPanel", &RealNamePopup::YoungTipPanel)("YounTipText", &RealNamePopup::YounTipText)(
        "VisitorTipText", &RealNamePopup::VisitorTipText);
}

void RealNamePopup::Awake() {
    // Keeps a second Awake from binding the buttons again.
    if (bound_) return;
    bound_ = true;
    BindButton("Window/RealNamePanel/SubmitBtn", "OnClickSubmitId", [this] { OnClickSubmitId(); });
    BindButton("Window/RealNamePanel/VisitorBtn", "OnClickVisitorButton",
               [this] { OnClickVisitorButton(); });
    BindButton("Window/VisitorPanel/PlayBtn", "OnClickVisitorPlay",
               [this] { OnClickVisitorPlay(); });
    BindButton("Window/VisitorPanel/GoRealNameBtn", "OnClickGoRealName",
               [this] { OnClickGoRealName(); });
    BindButton("Window/CloseBtn", "OnClickClose", [this] { OnClickClose(); });
}

// Shows the given page and hides the other two; with a null page all three are hidden.
void RealNamePopup::ShowOnly(engine::GameObject* page) {
    for (engine::GameObject* p : {RealNamePanel.Get(), VisitorPanel.Get(), YoungTipPanel.Get()})
        if (p != nullptr) p->SetActive(p == page);
}

void RealNamePopup::Show() {
    UIBaseScreen::Show();
    // Applied first, because the switch at the end picks the page by the state this may change.
    RealNameLimits::ApplyPresetIdentity(SorvoSdk::Instance().RealNameIdentity());
    const GlobalData* g = Data();
    // Both remainders and both notices are prepared whatever the state, because
    // OnClickVisitorButton and OnClickSubmitId change the page later without running Show again.
    visitorPlayRemiansMinutes = realname::MinutesLeft(g ? g->VisitorAllPlayMinutes : 60,
                                                      Prefs::GetFloat("VisitorAllPlayTime", 0));
    const int allowance = TodaysMinorAllowance();
    youngPlayRemiansMinutes =
        realname::MinutesLeft(allowance, Prefs::GetFloat("YoungAllPlayTime", 0));
    if (engine::Text* t = YounTipText.Get()) {
        t->text = realname::FormatNotice(
            Localised("realname_young_tip",
                      "您当前为未成年账号，享有{0}分钟游戏体验时间，剩余游戏时间：<color=#BA4B61FF>"
                      "{1}分钟</color>"),
            std::to_string(allowance), std::to_string(youngPlayRemiansMinutes));
        // Outside the play hours the minutes left do not help: the notice says why play ends.
        if (!realname::MinorMayPlay(Local().hour, 1))
            t->text += "\n" + Localised("realname_young_curfew",
                                        "每日22:00至次日8:00，未成年人不能进行游戏。");
    }
    if (engine::Text* t = VisitorTipText.Get())
        t->text = realname::FormatNotice(
            Localised("realname_visitor_tip",
                      "您当前为游客账号，享有<color=#BA4B61FF>{0}分钟</color>游戏体验时间。"
                      "登记实名信息后，可深度体验游戏内容"),
            std::to_string(visitorPlayRemiansMinutes), "");
    switch (RealNameLimits::Current()) {
        case RealNameLimits::State::Unregistered:
            ShowOnly(RealNamePanel.Get());
            break;
        case RealNameLimits::State::Visitor:
            ShowOnly(VisitorPanel.Get());
            break;
        case RealNameLimits::State::Minor:
            ShowOnly(YoungTipPanel.Get());
            break;
        case RealNameLimits::State::Adult:
            break;  // registered: the pages stay as they were
    }
}

void RealNamePopup::OnClickSubmitId() {
    const std::string name = nameInput.Get() ? nameInput->GetText() : "";
    const std::string id = idInput.Get() ? idInput->GetText() : "";
    // An empty name or an id that is not 18 bytes long ends the submit with no log line and no
    // change of page.
    if (name.empty() || id.size() != 18) return;
    if (!realname::CheckIdNumber(id)) {
        // The number is the player's own: only the outcome is logged.
        GlobalInit::Log("身份证填写错误");
        return;
    }
    GlobalInit::Log("身份证合法，已经通过验证");
    if (!realname::checkString(name)) return;
    const int birth = realname::BirthYear(id);
    // A negative result means that no birth year could be read, so nothing is registered.
    if (birth < 0) return;
    const int age = Utc().year - birth;
    RealNameLimits::RegisterAge(age);
    if (age > 17) {
        if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
        return;
    }
    // A minor stays in the popup to read the notice that Show has already filled in, while an
    // adult has left it above.
    ShowOnly(YoungTipPanel.Get());
}

void RealNamePopup::OnClickVisitorButton() {
    if (Prefs::GetFloat("VisitorAllPlayTime", 0) >= realname::kVisitorSecondsLimit) return;
    ShowOnly(VisitorPanel.Get());
}

void RealNamePopup::OnClickVisitorPlay() {
    // Tested again although OnClickVisitorButton has the same check, because Show opens this page
    // directly for a player who is already a visitor.
    if (Prefs::GetFloat("VisitorAllPlayTime", 0) >= realname::kVisitorSecondsLimit) return;
    RealNameLimits::BeginVisitor();
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

void RealNamePopup::OnClickGoRealName() {
    ShowOnly(RealNamePanel.Get());
}

void RealNamePopup::OnClickClose() {
    // Only a minor can be sent out of the game here, either outside the play hours or with no
    // minutes left; the minutes are those worked out when the popup was shown. Everyone else just
    // closes the popup.
    if (RealNameLimits::Current() == RealNameLimits::State::Minor &&
        !realname::MinorMayPlay(Local().hour, youngPlayRemiansMinutes)) {
        GlobalInit::Log("RealNamePopup: a minor's play time is over; the game ends");
        SorvoSdk::Instance().OnExit();
        return;
    }
    if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
}

// ---------------------------------------------------------------- spending tip

void VsitorAndYoungPayTip::Reflect(engine::FieldList<VsitorAndYoungPayTip>& f) {
    f("VisitorPayTip", &VsitorAndYoungPayTip::VisitorPayTip)(
        "YoungPayTip", &VsitorAndYoungPayTip::YoungPayTip)("youngLess8",
                                                            &VsitorAndYoungPayTip::youngLess8)(
        "young8_16", &VsitorAndYoungPayTip::young8_16)("young16_18",
                                                       &VsitorAndYoungPayTip::young16_18)(
        "daypay_8_16", &VsitorAndYoungPayTip::daypay_8_16)(
        "daypay_16_18", &VsitorAndYoungPayTip::daypay_16_18)(
        "monthpay_8_16", &VsitorAndYoungPayTip::monthpay_8_16)(
        "monthpay_16_18", &VsitorAndYoungPayTip::monthpay_16_18);
}

void VsitorAndYoungPayTip::ShowPayTip(bool isShow, bool isVisitor, int age, int billingId) {
    curBillingId = billingId;
    gameObject().SetActive(isShow);
    auto set = [](const engine::Ref<engine::GameObject>& r, bool on) {
        if (engine::GameObject* g = r.Get()) g->SetActive(on);
    };
    auto number = [](const engine::Ref<engine::Text>& r, const char* key) {
        if (engine::Text* t = r.Get()) {
            const float v = Prefs::GetFloat(key, 0);
            char shown[32];
            // The %g format drops trailing zeros: 50.0 is shown as 50 and 12.5 as 12.5.
            std::snprintf(shown, sizeof shown, "%g", static_cast<double>(v));
            t->text = shown;
        }
    };
    set(VisitorPayTip, isVisitor);
    set(YoungPayTip, !isVisitor);
    // The age bands and totals concern minors only; for a visitor or an age above 17 they are left
    // as they were.
    if (isVisitor || age > 17) return;
    set(youngLess8, age < 8);
    set(young8_16, age >= 8 && age <= 15);
    set(young16_18, age >= 16);
    // The upper number in the field names is exclusive: age 15 fills the 8_16 texts and age 16 the
    // 16_18 ones. Below 8 no totals are written.
    if (age >= 8 && age <= 15) {
        number(daypay_8_16, "YoungDayAllPay");
        number(monthpay_8_16, "YoungMonthAllPay");
    } else if (age >= 16) {
        number(daypay_16_18, "YoungDayAllPay");
        number(monthpay_16_18, "YoungMonthAllPay");
    }
}

void VsitorAndYoungPayTip::OnClickClose() {
    // Closing the tip is what answers the waiting purchase, and the spending limits give the
    // answer, not the button. With nothing held the call does nothing.
    RealNameLimits::DecideHeldPurchase();
}
