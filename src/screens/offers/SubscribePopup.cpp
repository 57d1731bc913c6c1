/*
 * Runs the subscription popup and the daily gems that come with the subscription. Days are counted
 * from server time into a stored number of owed days; CheckNewDay does the counting and shows the
 * collect button, and a tap turns the owed days into gems and clears them. Buying only starts the
 * payment, and the outcome comes back through handleMsg, which switches the view. The stored
 * subscription state decides what each showing displays, so the view is rebuilt on Show and on
 * regained focus.
 */
#include "screens/offers/SubscribePopup.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "core/GlobalInit.h"
#include "core/LanguageManager.h"
#include "core/MsgFacade.h"
#include "core/MsgType.h"
#include "definitions/XGlobal.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/TipManager.h"
#include "social/SettingsPopup.h"
#include "ui/character/ModelPreview.h"
#include "ui/framework/UIScreenController.h"

// Set through the automatic opener's hook before the popup opens; the next Show consumes it.
bool SubscribePopup::IsAutoShow = false;
bool SubscribePopup::isSubscribebyClick = false;

namespace vipgems {

namespace {

using Prefs = Self::PlayerPrefsSelfSelf;
using namespace std::chrono;

}  // namespace

// Returns the current day as a whole number on the same scale as StoredDay, or nullopt until the
// server time is known, so that no day is counted without it.
std::optional<int64_t> ServerDay() {
    if (!LocalDB::getAppStartServiceTime) return std::nullopt;
    const auto date = PlayerInfo::AppStartToNowServiceTime();
    return floor<days>(date).time_since_epoch().count();
}

// Turns "year,dayOfYear" into a day number. Day of year starts at 1, hence the minus one:
// "2024,60" is 19723 + 60 - 1 = 19782, which is 29 February 2024. Unreadable text gives 0, which
// CountOwedDays takes as no earlier check.
int64_t StoredDay(const std::string& text) {
    int year = 0, dayOfYear = 0;
    if (std::sscanf(text.c_str(), "%d,%d", &year, &dayOfYear) != 2 || year < 0 ||
        dayOfYear < 0 || dayOfYear > 366) {
        GlobalInit::LogError("LastGetVipGemDate: unreadable \"" + text + "\", read as none");
        return 0;
    }
    // The default "0,0" lands here: it is a valid "never counted" value and is not logged as an
    // error.
    if (year == 0) return 0;
    const sys_days jan1{year_month_day{std::chrono::year{year}, January, 1d}};
    return jan1.time_since_epoch().count() + dayOfYear - 1;
}

// The inverse of StoredDay: 19782 gives "2024,60". Both must keep the same format, or the stored
// date no longer reads back.
std::string DayText(int64_t day) {
    const year_month_day ymd{sys_days{days{day}}};
    const sys_days jan1{year_month_day{ymd.year(), January, 1d}};
    const int64_t dayOfYear = day - jan1.time_since_epoch().count() + 1;
    return std::to_string(static_cast<int>(ymd.year())) + "," + std::to_string(dayOfYear);
}

int OwedDays() {
    return Prefs::GetInt("VipGemDaysOwed", 0);
}

// Adds the days since the last count to the stored debt and returns the total. Calling it again on
// the same day changes nothing, and neither does a day earlier than the stored one. With last
// 19782, today 19785 and 2 owed, the result is 5, or kMaxOwedDays if that is lower.
int CountOwedDays(int64_t today) {
    const int64_t last = StoredDay(Prefs::GetString("LastGetVipGemDate", "0,0"));
    int owed = OwedDays();
    if (today > last) {
        // A first check counts today alone; later ones every day since the last one counted.
        const int64_t newDays = last == 0 ? 1 : today - last;
        owed = static_cast<int>(std::min<int64_t>(kMaxOwedDays, owed + newDays));
        // The date moves forward together with the debt; storing only one of them would count the
        // same days twice or lose them.
        Prefs::SetString("LastGetVipGemDate", DayText(today));
        Prefs::SetInt("VipGemDaysOwed", owed);
        Prefs::SetInt("DayGetVipKey", 1);
        Prefs::Save();
    }
    return owed;
}

// Pays out all owed days at once and returns the gems granted. The debt is zeroed in the same
// call, so a second tap finds nothing owed and returns 0.
int CollectOwed() {
    const int owed = OwedDays();
    if (owed <= 0) return 0;
    const int gems = owed * kGemsPerDay;
    std::vector<GoodsData> goods{{GoodsType::Money, GoodsId::Gem, gems}};
    XGlobal::ClaimGoodsReward(&goods, GoodsRewardPos::CharacterScreen, false);
    Prefs::SetInt("VipGemDaysOwed", 0);
    Prefs::SetInt("DayGetVipKey", 2);
    // The gems and the cleared debt are saved one after the other, so the stored balance and the
    // stored debt stay in step.
    PlayerInfo::Instance().Save();
    Prefs::Save();
    return gems;
}

}  // namespace vipgems

void SubscribePopup::Reflect(engine::FieldList<SubscribePopup>& f) {
    ReflectBaseScreen(f);
    // The template's value feeds only the count on the collect button; the amount granted comes
    // from kGemsPerDay.
    f("vipDayGemNum", &SubscribePopup::vipDayGemNum);
}

void SubscribePopup::Awake() {
    // A repeated Awake would otherwise bind the buttons and register the mediator twice.
    if (bound_) return;
    bound_ = true;
    BindButton("Window/CloseBtn", "OnClose", [this] { OnClose(); });
    BindButton("Window/BuyBtn", "OnBuySubscribe", [this] { OnBuySubscribe(); });
    BindButton("Window/VipGetGemBtn", "OnClickVipGetGem", [this] { OnClickVipGetGem(); });
    BindButton("Window/RestoreBtn", "OnRestore", [this] { OnRestore(); });
    BindButton("Window/PrivacyBtn", "OnPrivacy", [this] { OnPrivacy(); });
    BindButton("Window/TermsBtn", "OnTerms", [this] { OnTerms(); });
    MsgFacade::registorMediator(this, &gameObject());
}

void SubscribePopup::OnPrivacy() {
    SettingsPopup::OpenPage("privacyPolicyUrl", "SubscribePopup");
}

void SubscribePopup::OnTerms() {
    SettingsPopup::OpenPage("subscriptionTermsUrl", "SubscribePopup");
}

void SubscribePopup::OnDestroy() {
    MsgFacade::removeMediator(this);
}

// Both marks must agree: the general subscribed flag and this product's own stored state of 2.
bool SubscribePopup::SubscribedView() {
    return LocalDB::subscribed && Self::PlayerPrefsSelfSelf::GetInt("BuySubscribe_2", 0) == 2;
}

void SubscribePopup::SetActive(std::string_view path, bool active) {
    if (engine::Transform* t = gameObject().transform().Find(path))
        t->gameObject().SetActive(active);
}

// Shows either the buy button or the subscribed panel, never both, and makes the buy button
// tappable again, which is why a failed payment also ends here.
void SubscribePopup::ApplyView() {
    const bool subscribed = SubscribedView();
    if (engine::Transform* t = gameObject().transform().Find("Window/BuyBtn")) {
        if (auto* b = t->gameObject().GetComponent<engine::Button>()) b->interactable = true;
        t->gameObject().SetActive(!subscribed);
    }
    SetActive("Window/Subscribed", subscribed);
}

void SubscribePopup::Show() {
    UIBaseScreen::Show();
    LocalDB::IsShowBannerInMain("G");
    // The mark is cleared once recorded, so a later opening by the player is not recorded as
    // automatic.
    if (IsAutoShow) {
        LocalDB::SetShowSubscribe();
        IsAutoShow = false;
    }
    ApplyView();
    SetActive("Window/RestoreBtn", false);
    ShowBtnTextMoney();
    // The terms name the store's price of the product; without one, the words "store price".
    std::string price = LocalDB::GetShowPricebyBillingID(XGlobal::XReadOnly::BuySubscribe_2,
                                                         false, 0);
    // An empty text and "{}" both count as no store price.
    if (price.empty() || price == "{}")
        if (LanguageManager* m = LanguageManager::Instance())
            price = m->GetLanguageStringByCountry(LocalDB::GetLocalLanguage(), "Vipsub_Price_None");
    for (const char* path : {"Window/Terms", "Window/TermsAndroid"})
        if (engine::Transform* t = gameObject().transform().Find(path))
            if (auto* local = t->gameObject().GetComponent<LanguageLocal>())
                local->ReplaceTextLanguage(LocalDB::GetLocalLanguage(),
                                           std::string_view(path) == "Window/Terms"
                                               ? "Btn_Trial_Info"
                                               : "Vipsub_Terms_Android",
                                           price, "");
    if (LocalDB::getAppStartServiceTime)
        CheckNewDay();
    else
        SetActive("Window/VipGetGemBtn", false);
    FreshCoin();
    // The player's runner stands over the popup (the framework keeps the anchors on for it). The
    // preview draws under the canvases: the screen behind is hidden while the popup is up.
    if (UIScreenController* screens = UIScreenController::InstanceOrNull())
        screens->ShowScreensUnderPopups(false);
    if (UIModelController* c = UIModelController::Instance()) {
        c->ShowSubscribeModel(true);
        if (c->ShowPreviewIn(kModelBand, kModelStage)) c->FrameSubscribeCamera();
    }
}

// Undoes what Show changed outside the popup: the screens underneath come back and the model
// preview goes away. Anything Show adds there needs its counterpart here.
void SubscribePopup::Hide() {
    if (UIScreenController* screens = UIScreenController::InstanceOrNull())
        screens->ShowScreensUnderPopups(true);
    if (UIModelController* c = UIModelController::InstanceOrNull()) {
        c->ShowSubscribeModel(false);
        c->ShowPreview(false);
    }
    UIBaseScreen::Hide();
}

void SubscribePopup::GainFocus() {
    UIBaseScreen::GainFocus();
    ApplyView();
    ShowBtnTextMoney();
    FreshCoin();
}

// The button itself shows no amount; the price stands in the terms text that Show fills.
void SubscribePopup::ShowBtnTextMoney() {
    SetActive("Window/BuyBtn/Price", false);
    SetActive("Window/BuyBtn/Free", true);
}

// Counts any new days, then shows the collect button if something is owed. Without a subscription
// or server time it returns before counting, so days do not build up here for a player who is not
// subscribed.
void SubscribePopup::CheckNewDay() {
    const auto today = vipgems::ServerDay();
    if (!SubscribedView() || !today) {
        SetActive("Window/VipGetGemBtn", false);
        return;
    }
    const int owed = vipgems::CountOwedDays(*today);
    SetActive("Window/VipGetGemBtn", owed > 0);
    if (engine::Transform* t = gameObject().transform().Find("Window/VipGetGemBtn/Count"))
        if (auto* text = t->gameObject().GetComponent<engine::Text>())
            text->text = std::string(1, 'x').append(std::to_string(owed * vipDayGemNum));
}

void SubscribePopup::OnBuySubscribe() {
    // Marked before the payment starts, so that a result arriving at once already finds it.
    isSubscribebyClick = true;
    if (XGlobal* g = XGlobal::instance()) g->DoBilling(XGlobal::XReadOnly::BuySubscribe_2, false);
}

void SubscribePopup::OnClickVipGetGem() {
    const int gems = vipgems::CollectOwed();
    SetActive("Window/VipGetGemBtn", false);
    SetActive("Window/Subscribed", true);
    // With nothing owed, neither the statistics nor the reward display may report a grant.
    if (gems <= 0) return;
    const std::string value = "GemGet_VipTwo," + std::to_string(gems);
    SorvoSdk::Instance().TrackEvent("GemGet_VipTwo", value);
    OzmiCloud::Instance().Statistics("", "", "GemGet_VipTwo", gems, 0);
    // Credited above: the display only shows them.
    std::vector<GoodsData> goods{{GoodsType::Money, GoodsId::Gem, gems}};
    TipManager::ShowTip(TipManager::TipMode::ClaimReward, goods, GoodsRewardPos::CharacterScreen,
                        {}, {}, /*isLevel=*/true);
    FreshCoin();
}

void SubscribePopup::OnRestore() {
    SorvoSdk::Instance().RestorePayments();
    OnClose();
}

void SubscribePopup::OnClose() {
    if (UIScreenController* c = UIScreenController::InstanceOrNull()) c->ClosePopup();
}

void SubscribePopup::handleMsg(MsgType msgId, const std::any& body, const Action&,
                               const Action&) {
    // Handled before the id check because a balance update is not tied to a product id.
    if (msgId == MsgType::UpdateNums) {
        if (isActive()) FreshCoin();
        return;
    }
    // The pointer form of any_cast yields null for a body that is not an int, so such messages are
    // ignored instead of throwing.
    const int* id = std::any_cast<int>(&body);
    if (id == nullptr || (*id != XGlobal::XReadOnly::BuySubscribe &&
                          *id != XGlobal::XReadOnly::BuySubscribeNew &&
                          *id != XGlobal::XReadOnly::BuySubscribe_2))
        return;
    // The subscribed view is set directly here, while CheckNewDay still reads the stored state:
    // the collect button appears only if that state already says subscribed.
    if (msgId == MsgType::PaySuccess) {
        if (engine::Transform* t = gameObject().transform().Find("Window/BuyBtn")) {
            if (auto* b = t->gameObject().GetComponent<engine::Button>()) b->interactable = true;
            t->gameObject().SetActive(false);
        }
        SetActive("Window/Subscribed", true);
        if (LocalDB::getAppStartServiceTime)
            CheckNewDay();
        else
            SetActive("Window/VipGetGemBtn", false);
        if (!LocalDB::IsFreeSubscribe()) LocalDB::SetFreeSubscribe();
        FreshCoin();
    } else if (msgId == MsgType::PayFailed) {
        ApplyView();
    }
}
