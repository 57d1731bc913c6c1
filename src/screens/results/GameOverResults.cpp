#include "screens/results/GameOverResults.h"

#include "definitions/GlobalData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "native/OzmiCloud.h"
#include "native/SorvoSdk.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "rewards/TipManager.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/TasksManager.h"
#include "screens/results/ResultsServices.h"
#include "screens/results/WeeklyBest.h"

namespace {

void BothChannels(std::string_view event) {
    SorvoSdk::Instance().TrackEvent(event, "");
    OzmiCloud::Instance().Statistics("", "", event, 0, 0);
}

constexpr int kVideoGameOver = static_cast<int>(RemoteConfigVideoAndBilling::Video_GameOver_Enable);

}  // namespace

int64_t GameOverResults::CurrentRunKey() {
    Game* g = Game::Instance();
    if (g == nullptr) return 0;
    return (static_cast<int64_t>(g->OncePlayNum) << 40) ^ g->runStartTime;
}

ResultsRun GameOverResults::CurrentRun() {
    GameStats& s = GameStats::Instance();
    ResultsRun r;
    r.runKey = CurrentRunKey();
    r.score = s.score();
    r.coins = s.coins();
    r.coinsScore = s.CoinToScoreConversion(s.coins());
    if (Game* g = Game::Instance(); g != nullptr && g->selectRunCharacterTriatSkill) {
        const CharacterTraitSkill& t = g->selectRunCharacterTriatSkill->characterTraitSkill;
        if (t.traitType == TraitType::RunCoinAdd) r.coinAddition = t.traitValue;
        if (t.traitType == TraitType::RunScoreAdd) r.scoreAddition = t.traitValue;
    }
    // The multiplier the run's score was counted at when it ended, with a double score or the
    // score booster still on; a run that scored no meter shows the player's own.
    r.scoreMultiplier = s.lastScoreMultiplier();
    if (r.scoreMultiplier < 1) {
        Game* g = Game::Instance();
        r.scoreMultiplier = std::clamp(
            XGlobal::playerScoreBooster + (g != nullptr ? g->scoreLotteryAdd : 0), 1, 150);
    }
    return r;
}

void GameOverResults::Activate() {
    // The mail list is asked for at every second activation (the 2nd, 4th, ... since launch).
    if (requestMailCount_++ % 2 == 0)
        if (XGlobal* x = XGlobal::instance()) x->RequestMailData();
    const ResultsRun run = CurrentRun();
    payout_.Setup(run);
    countingUpCoins = false;
    ResetInit = true;

    // The weekly best: the result without the trait bonus.
    scoreToSubmit_ = run.score + run.coinsScore;
    newBest_ = WeeklyBest::Check(scoreToSubmit_);
    Game* game = Game::Instance();
    if (newBest_ && ResultsServices::uploadRunRecord) {
        ResultsServices::RunRecord rec;
        rec.seconds = static_cast<int>(Game::gameRunningSeconds);
        rec.coins = run.coins;
        rec.level = XGlobal::GetPlayerCurLevel();
        rec.revives = Game::gamereviveTimes;
        rec.headflyType = Game::gameHeadflyType;
        rec.doubleCoinTimes = Game::gamedoubleCoinTimes;
        rec.doubleScoreTimes = Game::gamedoubleScoreTimes;
        ResultsServices::uploadRunRecord(rec);
    }

    // Once per run: the set-up events and the food baskets. A repeated activation shows the
    // same results but neither counts nor credits them again.
    const bool firstForRun = !eventsSent_ || eventsRun_ != run.runKey;
    // A repeated activation keeps the new-best caption of its run while the answer is pending.
    if (!firstForRun && wasNewBest_) newBest_ = true;
    wasNewBest_ = newBest_;
    if (firstForRun) {
        eventsSent_ = true;
        eventsRun_ = run.runKey;
        SorvoSdk::Instance().UM_bonus("Getcoins", run.coins, 1.0, 1);
        TasksManager::Instance().PlayerDidThis(MissionType::GetExactlyAmountOfCoins, run.coins, -1);
        // The trait's extra baskets, then the award (boxes and ingredients, credited now).
        int runFood = game != nullptr ? game->onceRunPickFoodNum : 0;
        if (game != nullptr && game->RunTraitIs(TraitType::FoodBasketGetAdd)) {
            const float v = game->selectRunCharacterTriatSkill->characterTraitSkill.traitValue;
            const int extra = static_cast<int>(static_cast<float>(runFood) * (v + 1.0f)) - runFood;
            for (int i = 0; i < extra && ResultsServices::pickFoodBasket; ++i)
                ResultsServices::pickFoodBasket();
            runFood = game->onceRunPickFoodNum;
        }
        plan_ = FoodBasketAward::PlanForRun(runFood);
        baskets_ = award_.Apply(run.runKey, runFood);
    }
    ShowHeadflyVideo();
    LocalDB::SaveMissionProgressData();
}

void GameOverResults::ShowHeadflyVideo() {
    // A headstart taken without watching its video is followed by that video here, when the
    // remote configuration asks for it. It is watched once (the flag clears) and grants nothing.
    if (XGlobal::HeadFlyTagConfig != 2 || !XGlobal::IsUseHeadFlyNoWatchVideo) return;
    XGlobal* x = XGlobal::instance();
    if (x == nullptr || !SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag)) return;
    XGlobal::IsUseHeadFlyNoWatchVideo = false;
    x->ShowRewardAd([] { SorvoSdk::Instance().TrackEvent("Video_HeadFly_GameOver_Successs", ""); });
}

void GameOverResults::Paid(int coins, bool doubled) {
    if (coins <= 0) return;
    if (ResultsServices::onCoinsPaid) ResultsServices::onCoinsPaid(coins, doubled);
}

void GameOverResults::ClaimClick() {
    const int paid = payout_.Claim();
    if (paid > 0) {
        OzmiCloud::Instance().Statistics("", "", "CoinGet_in_game_run", 0, paid);
        Paid(paid, false);
    }
    if (view.hideClaimButtons) view.hideClaimButtons();
}

void GameOverResults::StopCoinsCountUp() {
    if (!countingUpCoins) return;
    countingUpCoins = false;
    ClaimClick();  // a skipped count-up pays the full amount
}

void GameOverResults::Leave() {
    const int paid = payout_.PayIfUnclaimed();
    if (paid > 0) {
        OzmiCloud::Instance().Statistics("", "", "CoinGet_in_game_run", 0, paid);
        Paid(paid, false);
    }
}

void GameOverResults::HandDoubled(int doubledTotal, bool recordShowing) {
    if (recordShowing) LocalDB::UpdateaddShowToGetRemoteConfig(kVideoGameOver);
    LocalDB::UpdateVideoClickLastTime();
    const int give = payout_.DoubledGoods(doubledTotal);
    SorvoSdk::Instance().TrackEvent("Video_GameOver_Success", "");
    if (give <= 0) return;
    if (view.showDoubledCoins) view.showDoubledCoins(doubledTotal);
    std::vector<GoodsData> goods{{GoodsType::Money, GoodsId::Coin, give}};
    auto claimed = [this, give] {
        if (view.hideClaimButtons) view.hideClaimButtons();
        Paid(give, true);
        // The display's queue outlives the screen: claimed later (on the menu, in the next
        // run) it takes nobody anywhere.
        if (view.pushScreen && (!view.onResults || view.onResults())) view.pushScreen("FrontUI");
    };
    TipManager* tips = TipManager::instance();
    if (tips == nullptr || tips->claimRewardTip.Get() == nullptr) {
        // No claim display to hand the coins to: they are credited at once rather than lost.
        XGlobal::ClaimGoodsReward(goods, GoodsRewardPos::GameOverVideo, false);
        claimed();
        return;
    }
    TipManager::ShowTip(TipManager::TipMode::ClaimReward, goods, GoodsRewardPos::GameOverVideo,
                        false, claimed);
}

void GameOverResults::DoubleOnClick() {
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    if (SorvoSdk::Instance().HasRewardAd(XGlobal::rewardVideoTag)) {
        // While the reminder is due it opens instead of the video; where there is no
        // reminder to show, the video starts at once rather than the button doing nothing.
        if (LocalDB::IsRemindGameoverVideo() && view.canRemindVideo && view.canRemindVideo()) {
            if (view.pushPopup) view.pushPopup("ReminderVideoPopup");
            return;
        }
        BothChannels("Video_GameOver_Click");
        const int amount = 2 * payout_.addtionCoinsTo;
        OzmiCloud::Instance().Statistics("", "", "CoinGet_in_game_run", 0, amount);
        // The coins stay owed until the video succeeds: a failed or cancelled video leaves
        // the plain claim (and leaving the screen) paying them.
        x->ShowRewardAd([this, amount] { HandDoubled(amount, true); });
        return;
    }
    BothChannels("Video_GameOver_Click");
    if (view.videoLoadingMask) view.videoLoadingMask(true);
}

void GameOverResults::VideoTipBack() {
    XGlobal* x = XGlobal::instance();
    if (x == nullptr) return;
    BothChannels("Video_GameOver_Click");
    // The reminder stood between the player and the double button, which shows twice the
    // coins with the outfit's bonus: the video pays that, not twice the bare run coins.
    const int amount = 2 * payout_.addtionCoinsTo;
    x->ShowRewardAd([this, amount] { HandDoubled(amount, false); });
}

void GameOverResults::OnStartNewRun() {
    if (ResetInit) return;
    Leave();
    Game* g = Game::Instance();
    if (g != nullptr) g->scoreLotteryAdd = 0;
    BothChannels("Over_GoBtn_Click");
    ResetInit = true;
    if (view.resetRevives) view.resetRevives();
    if (g != nullptr) g->StartNewRun(false);
    if (view.pushScreen) view.pushScreen("IngameUI");
}

void GameOverResults::OnClose() {
    Leave();
    // The menu reads it: this showing follows a run.
    if (Game* g = Game::Instance()) g->isGameOverToMain = true;
    if (view.pushScreen) view.pushScreen("FrontUI");
}

void GameOverResults::OnLeaderboard() {
    Leave();
    BothChannels("Over_LeaderboardBtn_Click");
    if (view.pushScreen) view.pushScreen("LeaderboardPopup");
}

void GameOverResults::OnLotteryPopup() {
    Leave();
    if (view.pushPopup) view.pushPopup("LotteryPopup");
}

void GameOverResults::ShowCardBag() {
    Leave();
    XGlobal::curReadyCardBagType = CardBagType::None;
    if (view.pushScreen) view.pushScreen("GameoverUI");
}

GameOverResults::StockedBag GameOverResults::FirstStockedBag() {
    GlobalData* data = GlobalData::Instance();
    if (data == nullptr) return {};
    for (int times : {1, 10})
        // The list's first entry is the video bag, which only a video opens.
        for (size_t i = 1; i < data->cardBagList.size(); ++i) {
            const CardBagType kind = data->cardBagList[i].type;
            const int n = LocalDB::GetCardBagCount(kind, times == 1);
            if (n > 0) return {kind, times, n};
        }
    return {};
}

void GameOverResults::OnOpenCardShop() {
    const StockedBag bag = FirstStockedBag();
    if (bag.type == CardBagType::None) return;
    Leave();
    XGlobal::curReadyCardBagType = bag.type;
    XGlobal::curCardBagReadyOpenTimes = bag.times;
    XGlobal::InOpenCardnoOUT = false;
    XGlobal::PayToOpenCard = false;
    XGlobal::GameOverToOpenCard = true;
    if (view.pushPopup) view.pushPopup("OpenCardPopup");
}

void GameOverResults::OnBack() {
    Leave();
    OnClose();
}

void GameOverResults::PayBeforeExit() {
    Leave();
    PlayerInfo::Instance().SaveIfDirty();
}

void GameOverResults::Hide() {
    countingUpCoins = false;
    Leave();
}
