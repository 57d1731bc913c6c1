/*
 * Decides whether a run may have its headstart and starts it, as a flight or as a fast-go dash.
 * The free, paid and video choices first go through Claim, which stores the current run count in
 * run_, and then reach Grant, at once or when the payment answers. Grant starts the movement,
 * reports the mission step and raises onGranted. A failed payment puts run_ back to -1, which
 * opens the offer again.
 */
#include "powerups/pickups/RunStartHeadstart.h"

#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "run/TasksManager.h"
#include "run/track/TrackController.h"

namespace {

int CurrentRun() {
    return Self::PlayerPrefsSelfSelf::GetInt("totalruntimes", 0);
}

}  // namespace

RunStartHeadstart& RunStartHeadstart::Instance() {
    static RunStartHeadstart instance;
    return instance;
}

bool RunStartHeadstart::StoredSubscriptionHolds() {
    if (Self::PlayerPrefsSelfSelf::GetInt("PlayerBuySubscribeBillingId", 0) !=
        kSubscriptionBillingId)
        return false;
    if (LocalDB::subscribed) return true;
    GlobalInit::Log("RunStartHeadstart: the stored subscription has ended; its mark is cleared");
    Self::PlayerPrefsSelfSelf::SetInt("PlayerBuySubscribeBillingId", 0);
    return false;
}

bool RunStartHeadstart::FreeHeadstartDue() {
    if (LocalDB::subscribed) return true;
    PlayerInfo& p = PlayerInfo::Instance();
    const int outfit = p.currentThemeIndex();
    // Theme indexes are one lower than outfit indexes: outfit 1 looks up theme 0, and outfit 0 has
    // no theme to ask about.
    if (outfit < 1) return false;
    GlobalData* data = GlobalData::Instance();
    const ThemeData* theme =
        data != nullptr
            ? data->GetThemeData(static_cast<CharacterType>(p.currentCharacter()), outfit - 1)
            : nullptr;
    return theme != nullptr && theme->m_themeSkill == ThemeSkill::GameStartFly;
}

bool RunStartHeadstart::UsedThisRun() const {
    return run_ == CurrentRun();
}

bool RunStartHeadstart::Claim() {
    Game* g = Game::Instance();
    if (g == nullptr || !g->IsInGame.Value()) return false;
    if (UsedThisRun()) {
        GlobalInit::Log("RunStartHeadstart: this run had its headstart already");
        return false;
    }
    run_ = CurrentRun();
    return true;
}

void RunStartHeadstart::Grant(bool isFastGo) {
    Game* g = Game::Instance();
    // Checked again although Claim did so, because a payment can answer after the run has ended.
    if (g == nullptr || !g->IsInGame.Value()) return;
    if (isFastGo) {
        if (fastGo)
            fastGo();
        else if (TrackController* track = TrackController::Instance())
            track->FastGo();
        Game::gameHeadflyType = 2;
    } else {
        g->PickupFlypack();
        Game::gameHeadflyType = 1;
    }
    TasksManager::Instance().PlayerDidThis(MissionType::Headstart, 1);
    onGranted.Invoke(isFastGo);
}

bool RunStartHeadstart::FlyByFree() {
    if (!FreeHeadstartDue()) {
        GlobalInit::Log("RunStartHeadstart: no free headstart is due");
        return false;
    }
    if (!Claim()) return false;
    Grant(false);
    return true;
}

bool RunStartHeadstart::FlyByCoin() {
    XGlobal* x = XGlobal::instance();
    if (x == nullptr || !Claim()) return false;
    // The run is claimed before the payment starts, so a second press meanwhile is refused. The
    // copy lets the answer be compared with the run then under way: paid in run 7 and answered in
    // run 8, it starts no flight.
    const int run = run_;
    x->DoBuy(
        PriceType::coins, kFlyCoins,
        [this, run] {
            if (run == CurrentRun()) FlyByCoinSucess();
        },
        [this] { run_ = -1; });  // not paid: the offer may be taken again
    return true;
}

bool RunStartHeadstart::FastGoByGem() {
    XGlobal* x = XGlobal::instance();
    if (x == nullptr || !Claim()) return false;
    const int run = run_;
    x->DoBuy(
        PriceType::gems, kFastGoGems,
        [this, run] {
            if (run == CurrentRun()) FastGoSucess();
        },
        [this] { run_ = -1; });
    return true;
}

bool RunStartHeadstart::FastGoAfterVideo() {
    if (!Claim()) return false;
    // CheckFastGoVideoPopUp::Open paused the run, so the pause is lifted before the dash starts.
    if (Game* g = Game::Instance()) g->TriggerPause(false);
    Grant(true);
    return true;
}
