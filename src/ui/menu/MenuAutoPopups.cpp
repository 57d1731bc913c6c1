#include "ui/menu/MenuAutoPopups.h"

#include "core/GlobalInit.h"
#include "core/LoadScene.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/stage/StartScenesCtl.h"
#include "ui/framework/UIScreenController.h"
#include "ui/menu/ChestPrizeClaims.h"

engine::Event<const std::string&, bool> MenuAutoPopups::OnAutoPopup;

void MenuAutoPopups::Reflect(engine::FieldList<MenuAutoPopups>&) {}

bool MenuAutoPopups::Push(std::string_view name) {
    UIScreenController* c = UIScreenController::Instance();
    const bool shown = c != nullptr && c->PushPopup(name);
    OnAutoPopup(std::string(name), shown);
    return shown;
}

void MenuAutoPopups::BeforeShow() {
    ShowStart20Ad();
    OnceShowRatedailysubsribe = true;
}

void MenuAutoPopups::AfterShow() {
    AutoPushPopupConfig();
    CheckfirstLoginfbreward();
    // The prizes of the boxes the last run (or an earlier, unclaimed session) picked up.
    chest_prizes::ShowPending();
}

void MenuAutoPopups::ScheduleDaily() {
    // One pending decision at a time: a focus right after a show does not decide twice.
    if (daily_.IsRunning()) StopRoutine(daily_);
    daily_ = StartRoutine(DailyAfter(0.5f));
}

engine::Routine MenuAutoPopups::DailyAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    OnDailyRewardAuto();
}

void MenuAutoPopups::AutoPushPopupConfig() {
    if (!XGlobal::purchaseEnabled || LocalDB::GetTutorialStep() <= 20) return;
    UIScreenController* c = UIScreenController::Instance();
    if (c == nullptr || c->GetCurrentPopupName() == "DailyRewardsPopup") return;
    if (!LocalDB::subscribed && c->GetTopScreenName() != "GameoverUI")
        if (CheckAutoOpenPopup(kSubscribeItem, "SubscribePopup")) return;
    if (!PlayerInfo::Instance().IsThemeUnlockedForCharacter(CharacterType::Tabbo, kLionOutfit))
        if (CheckAutoOpenPopup(kLionOfferItem, "SpecialOfferPopup")) return;
    CheckAutoSales();
}

bool MenuAutoPopups::FridaySaleDays(std::chrono::system_clock::time_point localNow) {
    using namespace std::chrono;
    const auto secs = duration_cast<seconds>(localNow.time_since_epoch()).count();
    const int64_t day = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
    // 1 January 1970 was a Thursday: with Sunday 0, Thursday is 4 and Friday 5.
    const int weekday = static_cast<int>(((day % 7) + 7 + 4) % 7);
    return weekday == 4 || weekday == 5;
}

bool MenuAutoPopups::CheckAutoSales() {
    if (!engine::Settings::GetBool("menuSalePopups", true)) return false;
    // The Friday special: its pacing item accepts any enable value from 0 up.
    if (FridaySaleDays(engine::Wall().LocalNow()) &&
        (!LocalDB::GetCharacterUnlockedState(CharacterType::Wuffel) ||
         !LocalDB::GetCharacterUnlockedState(CharacterType::Kittri)) &&
        Self::PlayerPrefsSelfSelf::GetInt("MainShowSaleFridayNum", 0) == 0 &&
        LocalDB::IsShowToGetRemoteConfig_Billing(kFridayItem) >= 0 &&
        LocalDB::IsAutoPushToGetRemoteConfig_Billing(kFridayItem) &&
        Push("SpecialFridayOfferPopup")) {
        Self::PlayerPrefsSelfSelf::SetInt("MainShowSaleFridayNum", 1);
        LocalDB::UpdateaddShowToGetRemoteConfig(kFridayItem);
        return true;
    }
    XGlobal* g = XGlobal::instance();
    return g != nullptr && g->IsShowSuperSale() && LocalDB::IsNoPayedSuperSaleToday() &&
           CheckAutoOpenPopup(kSuperSaleItem, "SuperSalePopup");
}

bool MenuAutoPopups::CheckAutoOpenPopup(int curtype, std::string_view popName) {
    if (LocalDB::IsShowToGetRemoteConfig_Billing(curtype) != 0) return false;
    if (!LocalDB::IsAutoPushToGetRemoteConfig_Billing(curtype)) return false;
    // Only a popup the framework really shows uses up one of the day's shows.
    if (!Push(popName)) return false;
    LocalDB::UpdateaddShowToGetRemoteConfig(curtype);
    return true;
}

void MenuAutoPopups::OnDailyRewardAuto() {
    // Not on the show that starts a start-place celebration.
    if (StartScenesCtl* s = StartScenesCtl::Instance(); s != nullptr && s->Celebrating()) return;
    if (!OnceShowRatedailysubsribe) return;
    if (!IsCanAutoPushDaily()) {
        freshLikeUs();
        return;
    }
    // Once per launch. Until the server time is known the popup cannot show today's reward:
    // the allowance waits for a later show or focus rather than being spent on nothing, and so
    // does a popup the framework did not show.
    if (!LocalDB::getAppStartServiceTime || !Push("DailyRewardsPopup")) return;
    XGlobal::AllowPushDailyReward = false;
    OnceShowRatedailysubsribe = false;
}

bool MenuAutoPopups::IsCanAutoPushDaily() const {
    UIScreenController* c = UIScreenController::Instance();
    const std::string current = c != nullptr ? c->GetCurrentPopupName() : std::string();
    return LocalDB::CanDailyLoading() && current != "SpecialFridayOfferPopup" &&
           LocalDB::GetTutorialStep() > 18 && !LocalDB::TodayIsRewarded() &&
           XGlobal::AllowPushDailyReward;
}

bool MenuAutoPopups::freshLikeUs() {
    if (LocalDB::GetTutorialStep() > 17 && LocalDB::CanShowRate() &&
        Self::PlayerPrefsSelfSelf::GetInt("StartShowLikeUs", 0) == 0) {
        // Remembered only once the rating popup really shows.
        if (Push("LikeUsPopup")) {
            Self::PlayerPrefsSelfSelf::SetInt("StartShowLikeUs", 1);
            OnceShowRatedailysubsribe = false;
            return true;
        }
    }
    if (LocalDB::ShowSubScribe()) {
        OnAutoPopup("SubscribePopup", true);
        OnceShowRatedailysubsribe = false;
        return true;
    }
    return false;
}

void MenuAutoPopups::ShowStart20Ad() {
    UIScreenController* c = UIScreenController::Instance();
    if (c == nullptr) return;
    if (c->LastScreenName != "CharacterScreen" && c->LastScreenName != "DinnerScreen") return;
    if (!LocalDB::IsStart20() || !showStart20) return;
    showStart20 = false;  // once per launch, shown or not
    if (LocalDB::subscribed || LocalDB::hasFreeAd || LocalDB::adRemoved ||
        LocalDB::GetTutorialStep() < 2)
        return;
    SorvoSdk::Instance().ShowAd(XGlobal::fullAdTag);
    GlobalInit::Checkinter();
    OnAutoPopup("Start20Ad", true);
}

void MenuAutoPopups::CheckfirstLoginfbreward() {
    if (!LoadScene::firstfbloginreward) return;
    LoadScene::firstfbloginreward = false;
    GoodsData gems;
    gems.goodsType = GoodsType::Money;
    gems.goodsId = GoodsId::Gem;
    gems.goodsNum = kFirstLoginGems;
    OzmiCloud::Instance().Statistics("", "", "GemGet_fb_login", 0, kFirstLoginGems);
    if (EconomyServices::showClaimReward)
        EconomyServices::showClaimReward({gems}, GoodsRewardPos::FbLoginReward, nullptr);
    OnAutoPopup("FirstLoginReward", true);
}
