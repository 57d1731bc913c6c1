/*
 * Ties back-end calls to the events of the current run controller. AfterFrame notices a controller
 * it has not met, keeps it in game_ and subscribes to its menu and game-over events, whose
 * handlers go through XGlobal. Both subscriptions are keyed by this object, so the destructor can
 * remove them by the same key.
 */
#include "host/BackendLink.h"

#include "definitions/XGlobal.h"
#include "native/QuelmCloud.h"
#include "online/BackendReply.h"
#include "online/QuelmCloudRequests.h"
#include "online/QuelmPlayer.h"
#include "online/WeekDate.h"
#include "profile/LocalDB.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "screens/results/ResultsServices.h"

namespace host {

namespace {

// The run record and the mail after each run; the weekly best is the results screen's.
void RunEnded(GameStats& stats) {
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    if (x->myselfPlayer)
        x->myselfPlayer->SubUserRunInfo(nullptr, 0, stats.coins(), 0, Game::gamereviveTimes, -1, 0,
                                        0);
    x->RequestMailData();
}

// The results screen's weekly tables: one submission per table, accepted only on a status-1
// reply.
void InstallResultsScoreLink() {
    ResultsServices::weekDate = &online::WeekDate::Text;
    ResultsServices::submitWeekScore = [](std::string_view tag, int score,
                                          ResultsServices::SubmitDone done) {
        QuelmCloudRequests::SubmitScoreAES(
            [done = std::move(done)](const std::optional<std::string>& reply) {
                // The caller may pass no callback; otherwise it hears true only when ReadSuccess
                // yields a value.
                if (done) done(online::ReadSuccess(reply, "weekly score").has_value());
            },
            LocalDB::serverTime, LocalDB::uniqueCloudUid, QuelmCloud::Instance().GetDeviceUid(),
            tag, RankType::week, online::WeekDate::Text(), score, -1, 1);
    };
}

}  // namespace

BackendLink::~BackendLink() {
    // Compares the pointer before using it, since game_ may outlive its controller; only the
    // current one is unsubscribed.
    if (game_ != nullptr && game_ == Game::Instance()) {
        game_->IsInTopMenu.OnChange.RemoveKey(this);
        game_->OnGameOver.RemoveKey(this);
    }
}

void BackendLink::AfterFrame() {
    Game* game = Game::Instance();
    // Without the second test the set-up below would run again every frame.
    if (game == nullptr || game == game_) return;
    game_ = game;
    InstallResultsScoreLink();
    game->IsInTopMenu.OnChange.AddKeyed(this, [](bool inMenu) {
        // Leaving the menu also raises this event, with false, and must not log in.
        if (!inMenu) return;
        if (XGlobal* x = XGlobal::instance()) x->LoginQuelmCloud();
    });
    game->OnGameOver.AddKeyed(this, [](GameStats& stats) { RunEnded(stats); });
}

}  // namespace host
