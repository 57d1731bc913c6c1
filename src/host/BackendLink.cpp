#include "host/BackendLink.h"

#include "definitions/XGlobal.h"
#include "online/BackendReply.h"
#include "online/QuelmPlayer.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"

namespace host {

namespace {

void RunEnded(GameStats& stats) {
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    const int score = stats.score();
    if (x->myselfPlayer)
        x->myselfPlayer->SubUserRunInfo(nullptr, 0, stats.coins(), 0, Game::gamereviveTimes, -1, 0,
                                        0);
    if (score > 0 && score > PlayerInfo::Instance().WeekhighestScore()) {
        x->SubmitWeekHighScore(score, [score](const std::optional<std::string>& reply) {
            if (!online::ReadSuccess(reply, "weekly score")) return;
            PlayerInfo& p = PlayerInfo::Instance();
            p.WeekhighestScore(score);
            p.highestScore(score);
        });
    }
    x->RequestMailData();
}

}  // namespace

BackendLink::~BackendLink() {
    if (game_ != nullptr && game_ == Game::Instance()) {
        game_->IsInTopMenu.OnChange.RemoveKey(this);
        game_->OnGameOver.RemoveKey(this);
    }
}

void BackendLink::AfterFrame() {
    Game* game = Game::Instance();
    if (game == nullptr || game == game_) return;
    game_ = game;
    game->IsInTopMenu.OnChange.AddKeyed(this, [](bool inMenu) {
        if (!inMenu) return;
        if (XGlobal* x = XGlobal::instance()) x->LoginQuelmCloud();
    });
    game->OnGameOver.AddKeyed(this, [](GameStats& stats) { RunEnded(stats); });
}

}  // namespace host
