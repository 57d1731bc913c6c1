// The prizes of the mystery boxes a run picks up reach the player: back on the menu each one
// shows on the claim display and is paid once when claimed, also when it waited over a restart;
// a prize kind nothing can pay is dropped from the queue instead of waiting forever.
#include <algorithm>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "profile/RewardManager.h"
#include "rewards/GoodsRewardTip.h"
#include "rewards/TipManager.h"
#include "ui/menu/ChestPrizeClaims.h"

namespace {

using Lines = std::vector<nlohmann::json>;

std::string Script(const std::string& name) {
    return std::string(GAME_SOURCE_DIR) + "/tests/play/" + name;
}

// Searches from the end, so the newest line of that event wins, and gives null when there is none.
// The pointer refers into the caller's vector, which must outlive it unchanged. Lines without an
// "event" field count as an empty name, but each line must be a JSON object, as value() throws on
// anything else.
const nlohmann::json* LastEvent(const Lines& lines, const std::string& event) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->value("event", "") == event) return &*it;
    return nullptr;
}

// Counts lines holding the text, not occurrences within a line. dump() writes no spaces and sorts
// the keys, so a part naming two keys, such as "mode" then "shown", matches only if they stand in
// alphabetical order with no other key of the line sorting between them.
int Count(const Lines& lines, const std::string& part) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const nlohmann::json& l) {
        return l.dump().find(part) != std::string::npos;
    }));
}

// Plays whole scripts through RunForReport and judges them by the reported lines alone, while the
// fixture further down looks into the live game objects.
class ChestPrizePlayThroughTest : public hosttest::HeadlessHostTest {
protected:
    ChestPrizePlayThroughTest() : HeadlessHostTest("chest-prize-play-") {}
};

TEST_F(ChestPrizePlayThroughTest, ABoxAndASuperChestOfARunArriveOnceOnTheMenu) {
    // The prize amounts expected below are those of a new player's first boxes, so the first run
    // must start without a save. The folder is not cleared again before the second run, which has
    // to find what the first one saved.
    std::filesystem::remove_all(data);
    const std::string args = "--set clearTrack=true --input-script ";
    const Lines first = RunForReport(args + Script("run_mystery_box.txt"), "first");
    const nlohmann::json* payout = LastEvent(first, "payout");
    const nlohmann::json* exit = LastEvent(first, "exit");
    ASSERT_NE(payout, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(Count(first, "\"kind\":\"chest\""), 1);
    EXPECT_EQ(Count(first, "\"kind\":\"superChest\""), 1);
    EXPECT_GE(Count(first, "\"mode\":\"ClaimReward\",\"shown\":true"), 1);
    EXPECT_EQ(Count(first, "cannot be paid out"), 0);
    // A new player's first box holds 1000 coins and first super chest 2 gems (5 to start).
    const int coins = payout->value("coins", -1) + 1000;
    // The -1 defaults make a missing field fail: a payout without coins would expect 999, which an
    // exit line without coins (-1) does not match.
    EXPECT_EQ(exit->value("coins", -1), coins);
    EXPECT_EQ(exit->value("gems", -1), 7);
    const Lines second = RunForReport(args + Script("run_mystery_box_restart.txt"), "second");
    const nlohmann::json* again = LastEvent(second, "exit");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->value("coins", -1), coins) << "paid again at the next start";
    EXPECT_EQ(again->value("gems", -1), 7);
    EXPECT_EQ(Count(second, "\"mode\":\"ClaimReward\",\"shown\":true"), 0);
}

class ChestPrizeHostTest : public hosttest::QuietNewPlayerTest {
protected:
    ChestPrizeHostTest() : QuietNewPlayerTest("chest-prize-host-") {}

    // Looked up anew on each call, so no test holds a display pointer over a restart. Null when
    // there is no tip manager.
    static GoodsRewardTip* Display() {
        TipManager* tips = TipManager::instance();
        return tips != nullptr ? tips->claimRewardTip.Get() : nullptr;
    }
    // Counts just the pending rewards that came from boxes; a character unlock waiting in the same
    // list is not included.
    static int BoxPrizes() {
        const auto& pending = PlayerInfo::Instance().pendingRewards();
        return static_cast<int>(std::count_if(pending.begin(), pending.end(),
                                              chest_prizes::IsBoxPrize));
    }
    // Claims the display's head batch; whether one was shown.
    static bool Claim() {
        GoodsRewardTip* t = Display();
        if (t == nullptr || !t->IsShown() || t->Queue().empty()) return false;
        t->OnClaimReward();
        return true;
    }
};

TEST_F(ChestPrizeHostTest, ASuperChestOfARunShowsOnTheMenuAndPaysItsGemsOnceWhenClaimed) {
    overrides.push_back("clearTrack=true");
    BootToMenu();
    const int gems = PlayerInfo::Instance().amountOfKeys();
    // Starts a run, picks up the chest, crashes, turns down the offer to go on and leaves the
    // game-over screen. The ClaimBtn tapped there belongs to GameoverUI; the prize itself stays
    // unclaimed until Claim() below, which is why the gems must still be unchanged.
    PlayLines(
        "after 1 tap GoBtn\non state Running none\nafter 1 pickup superChest\n"
        "after 1 hit fatal Train\non state Die none\non screen SaveMePopup none\n"
        "after 2 tap CancelBtn\non screen GameoverUI none\n"
        "after 5 tap UIRoot/Screens/GameoverUI/Panel/ClaimBtn\non screen FrontUI none\n"
        "after 2 none\n",
        60);
    ASSERT_NE(Display(), nullptr);
    ASSERT_TRUE(Display()->IsShown());
    ASSERT_EQ(Display()->Queue().size(), 1u);
    // A reference into the queue's front batch, so it is read only before Claim() takes that batch
    // away.
    const GoodsData& shown = Display()->Queue().front().goodsDataList.at(0);
    EXPECT_EQ(shown.goodsId, GoodsId::Gem);
    EXPECT_EQ(shown.goodsNum, 2);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems) << "paid before the claim";
    EXPECT_EQ(BoxPrizes(), 1);
    // Another menu show while it waits on the display queues it no second time.
    chest_prizes::ShowPending();
    EXPECT_EQ(Display()->Queue().size(), 1u);
    ASSERT_TRUE(Claim());
    Frames(2);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 2);
    EXPECT_EQ(BoxPrizes(), 0);
    // With the prize claimed, a further menu show must find nothing pending: the display stays
    // empty and the gems stay at the start amount plus 2.
    chest_prizes::ShowPending();
    EXPECT_TRUE(Display()->Queue().empty());
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), gems + 2) << "paid twice";
}

TEST_F(ChestPrizeHostTest, APrizeNotYetShownWaitsOverARestartAndIsPaidOnceAtTheNextMenu) {
    BootToMenu();
    const int coins = PlayerInfo::Instance().amountOfCoins();
    // Queued (and saved) by the pickup; the game ends before any menu shows it.
    RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::Chest);
    ASSERT_EQ(BoxPrizes(), 1);
    // The player singleton outlives the game object, so it is released too. Otherwise the next
    // boot could find the prize still in memory, and the test would not show that it came from the
    // save.
    game->Quit();
    game.reset();
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    Frames(60);
    // By now the menu has had its frames to show the prize, yet it is still pending and unpaid:
    // showing does not take it off the list, claiming does.
    EXPECT_EQ(BoxPrizes(), 1) << "lost over the restart";
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
    ASSERT_TRUE(Claim()) << "not shown at the next menu";
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 1000);
    EXPECT_EQ(BoxPrizes(), 0);
    // Paid and saved: the start after that has nothing to show and the same coins.
    game->Quit();
    game.reset();
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    Frames(60);
    EXPECT_FALSE(Claim());
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 1000);
    EXPECT_EQ(BoxPrizes(), 0);
}

TEST_F(ChestPrizeHostTest, PrizeKindsTheDisplayCannotShowArePaidAtOnceOrDropped) {
    BootToMenu();
    Frames(30);
    struct Case {
        CelebrationRewardOrigin origin;
        CelebrationRewardType type;
        int amount;
        bool dropped;  // logged and removed without paying
    };
    // Power-ups are paid without a claim, and the last three rows pay nothing. Coins are a kind
    // that can be paid, but an amount of 0 still gets the entry dropped.
    const Case cases[] = {
        {CelebrationRewardOrigin::Chest, CelebrationRewardType::powerup, 2, false},
        {CelebrationRewardOrigin::ChestMini, CelebrationRewardType::powerup, 1, false},
        {CelebrationRewardOrigin::Chest, CelebrationRewardType::symbol, 1, true},
        {CelebrationRewardOrigin::SuperChest, CelebrationRewardType::trophy, 1, true},
        {CelebrationRewardOrigin::SuperChest, CelebrationRewardType::coins, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.type)) + " " + std::to_string(c.amount));
        PlayerInfo& p = PlayerInfo::Instance();
        // Read again for each case because earlier ones add to it: starting from 3 boosters, the
        // first row leads to 5 and the second to 6, while the dropped rows leave it at 6.
        const int boosters = p.GetUpgradeAmount(PropType::scorebooster);
        const int coins = p.amountOfCoins();
        CelebrationReward r;
        r.CelebrationRewardOrigin = c.origin;
        r.rewardType = c.type;
        r.amount = c.amount;
        // Set for the dropped kinds as well, so the booster check below would notice if one of
        // them were paid as a power-up.
        r.powerupType = PropType::scorebooster;
        RewardManager::AddChestToUnlock(r, true);
        // Exactly one also means the case before left nothing behind; a prize kept in the queue
        // would make this 2 and stop the test.
        ASSERT_EQ(BoxPrizes(), 1);
        chest_prizes::ShowPending();
        EXPECT_EQ(BoxPrizes(), 0) << "kept in the queue";
        EXPECT_FALSE(Claim()) << "shown on the claim display";
        EXPECT_EQ(p.GetUpgradeAmount(PropType::scorebooster),
                  boosters + (c.dropped ? 0 : c.amount));
        EXPECT_EQ(p.amountOfCoins(), coins);
    }
    // Other rewards of the queue (an unlock waiting for its own celebration) are left alone.
    CelebrationReward unlock;
    unlock.CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
    unlock.rewardType = CelebrationRewardType::character;
    RewardManager::AddRewardToUnlock(unlock, true);
    chest_prizes::ShowPending();
    // The unlock was added after the last case and has no box origin, so ShowPending must neither
    // pay it nor drop it.
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
}

}  // namespace
