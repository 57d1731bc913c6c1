// The battle-pass season's rules: the reply's reading, the ladder progress, the reward table,
// the season clock's days and hours, the claims, the medal pass and the season reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ResultsFixture.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "definitions/BattlePassSeason.h"

namespace {

using namespace battlepass;
using Self::PlayerPrefsSelfSelf;

// Checks the season's rules from tables of cases. The progress, the reward table, the clock and
// the reply's reading are functions of their arguments and run without a fixture. Claims, the
// medal pass and the reset work on the stored preferences and PlayerInfo, so they run on a fixture
// that starts without the pass. Claim is handed a function that credits the goods, and Recorder
// supplies one that keeps them in a list and watches the order of crediting and marking. This
// helper builds a ladder from distances alone, with levels counted from 1 and the same rewards in
// every row.
std::vector<LadderRow> Ladder(std::vector<int> distances) {
    std::vector<LadderRow> rows;
    int level = 1;
    for (int d : distances)
        rows.push_back({level++, d, 1, 100, 2, 5});
    return rows;
}

TEST(BattlePassProgressTest, TheLevelTheMetersToGoAndTheFillFollowTheLadder) {
    struct Case {
        // The distance of each row, counted from the season's start and not from the row before.
        // At 350 m on 100, 300, 600 the player has passed two rows, so the level is 2 and 600 -
        // 350 = 250 m remain.
        std::vector<int> ladder;
        int meters;
        int level;
        int toNext;
        // Set once the last row is reached. A ladder of a single row counts as finished from 0 m
        // on, whatever its distance.
        bool atMax;
        // The share of the gap between two rows, not of the whole ladder: 350 m is 50 into the 300
        // between 300 and 600. It falls back to 0 on reaching a row and stays at 1 at the end.
        float fill;
        // The row index of the level shown, level - 1, but 0 while no level is reached.
        int scrollRow;
    };
    const Case cases[] = {
        {{100, 300, 600}, 0, 0, 100, false, 0.f, 0},
        {{100, 300, 600}, 50, 0, 50, false, 0.5f, 0},
        {{100, 300, 600}, 100, 1, 200, false, 0.f, 0},
        {{100, 300, 600}, 350, 2, 250, false, 50.f / 300.f, 1},
        {{100, 300, 600}, 600, 3, 0, true, 1.f, 2},
        {{100, 300, 600}, 9000, 3, 0, true, 1.f, 2},
        {{250}, 0, 1, 0, true, 1.f, 0},
        {{250}, 5000, 1, 0, true, 1.f, 0},
    };
    for (const Case& c : cases) {
        const Progress p = ProgressOf(Ladder(c.ladder), c.meters);
        SCOPED_TRACE(std::to_string(c.meters) + " m on " + std::to_string(c.ladder.size()) +
                     " rows");
        EXPECT_EQ(p.levelShown, c.level);
        EXPECT_EQ(p.toNext, c.toNext);
        EXPECT_EQ(p.atMax, c.atMax);
        EXPECT_FLOAT_EQ(p.fill, c.fill);
        EXPECT_EQ(p.scrollRow, c.scrollRow);
    }
}

TEST(BattlePassRewardTest, EachRewardIdGrantsItsGoodAndOtherIdsNothing) {
    struct Case {
        int id;
        // Empty for an id that grants nothing. The cases take the first and last id of each kind,
        // 1 to 2, 3 to 8, 9 to 10 and 11 to 32, and the ids just outside.
        std::optional<GoodsType> type;
        GoodsId good;
    };
    const Case cases[] = {
        {1, GoodsType::Money, GoodsId::Coin},          {2, GoodsType::Money, GoodsId::Gem},
        {3, GoodsType::Ingredient, GoodsId::Cereal},   {8, GoodsType::Ingredient, GoodsId::Egg},
        {9, GoodsType::BoxKey, GoodsId::EpicBoxKey},   {10, GoodsType::BoxKey, GoodsId::LegendBoxKey},
        {11, GoodsType::Symbol, GoodsId::T_tabbu},     {32, GoodsType::Symbol, GoodsId::K_shengdan},
        {0, std::nullopt, GoodsId::FirstNone},         {33, std::nullopt, GoodsId::FirstNone},
        {-4, std::nullopt, GoodsId::FirstNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto g = RewardGoods(c.id, 7);
        // Fatal, so that past the next line both optionals are known to hold a value.
        ASSERT_EQ(g.has_value(), c.type.has_value());
        if (!g) continue;
        EXPECT_EQ(g->goodsType, *c.type);
        EXPECT_EQ(g->goodsId, c.good);
        EXPECT_EQ(g->goodsNum, 7);
    }
}

TEST(BattlePassClockTest, TheTimeLeftIsShownInWholeDaysAndHours) {
    struct Case {
        // Parts of an hour are dropped, never rounded up: 49 h 30 min is 2 days and 1 hour, and
        // one second short of a day is still 0 days and 23 hours.
        double seconds;
        int days;
        int hours;
    };
    const Case cases[] = {{49 * 3600 + 30 * 60, 2, 1}, {3599, 0, 0}, {24 * 3600, 1, 0},
                          {23 * 3600 + 3599, 0, 23}, {0, 0, 0}};
    for (const Case& c : cases) {
        const DaysHours dh = RemainingDaysHours(c.seconds);
        EXPECT_EQ(dh.days, c.days) << c.seconds;
        EXPECT_EQ(dh.hours, c.hours) << c.seconds;
    }
}

TEST(BattlePassParseTest, TheReplyIsReadOnlyWhenItsMessageIsSuccess) {
    struct Case {
        std::string text;
        ParseFailure failure;
    };
    const Case cases[] = {{"", ParseFailure::Missing},
                          {"not json", ParseFailure::NotJson},
                          {"[1,2]", ParseFailure::NotJson},
                          {R"({"msg":"fail","data":{}})", ParseFailure::NotSuccess},
                          {R"({"data":{}})", ParseFailure::NotSuccess}};
    for (const Case& c : cases) {
        // Starts as None, so the check below proves that ParseSeason wrote the reason. Valid JSON
        // that is not an object counts as NotJson, and a reply without msg fails like one whose
        // msg is not success.
        ParseFailure f = ParseFailure::None;
        EXPECT_FALSE(ParseSeason(c.text, &f).has_value()) << c.text;
        EXPECT_EQ(f, c.failure) << c.text;
    }
    // The rewards arrive as a string that holds JSON of its own, hence the escaped quotes. Numbers
    // may come as text and the other way round: end_time and the pay side are quoted, while the
    // season is a number and is read as "3".
    const auto s = ParseSeason(
        R"({"msg":"success","data":{"pic":"http://x/p.png","end_time":"1767900000000",)"
        R"("season":3,"rewards":"[{\"level\":1,\"distance\":100,\"free\":{\"id\":1,\"num\":50},)"
        R"(\"pay\":{\"id\":\"2\",\"num\":\"4\"}},{\"level\":2,\"distance\":400,\"free\":7}]"}})");
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(s->hasData);
    EXPECT_EQ(s->pic, "http://x/p.png");
    ASSERT_TRUE(s->endTimeMs.has_value());
    EXPECT_DOUBLE_EQ(*s->endTimeMs, 1767900000000.0);
    EXPECT_EQ(s->season.value_or(""), "3");
    // Fatal because the rows are indexed next. The second row is kept although its free side is
    // unusable.
    ASSERT_EQ(s->rows.size(), 2u);
    EXPECT_EQ(s->rows[0].payId, 2);
    EXPECT_EQ(s->rows[0].payNum, 4);
    EXPECT_EQ(s->rows[1].distance, 400);
    EXPECT_EQ(s->rows[1].freeId, 0) << "a side that is not an object grants nothing";
    // Rewards that are not a JSON array leave the ladder empty.
    const auto bad = ParseSeason(R"({"msg":"success","data":{"rewards":"{}"}})");
    ASSERT_TRUE(bad.has_value());
    EXPECT_TRUE(bad->rows.empty());
}

class BattlePassClaimTest : public resultstest::ResultsTest {
protected:
    void SetUp() override {
        ResultsTest::SetUp();
        PlayerPrefsSelfSelf::SetInt("IsMedalPlayer", 0);
    }
    // Credits into a list and checks the level is not yet marked while its goods are credited.
    Credit Recorder(Side side, int level) {
        return [this, side, level](const std::vector<GoodsData>& g) {
            // Once true it stays true, so one check after all the steps covers every claim.
            // Marking before crediting would lose the reward if the crediting did not finish.
            markedWhileCrediting = markedWhileCrediting || IsClaimed(side, level);
            for (const GoodsData& d : g)
                credited.push_back(d);
        };
    }
    std::vector<GoodsData> credited;
    bool markedWhileCrediting = false;
};

TEST_F(BattlePassClaimTest, AClaimCreditsBeforeItMarksAndEachLevelPaysOnce) {
    // Level 2 at 300 m, with 150 of reward 1 on the free side and 6 of reward 2 on the medal side.
    const LadderRow row{2, 300, 1, 150, 2, 6};
    struct Step {
        Side side;
        int meters;
        bool medal;
        ClaimResult result;
        // A running total. The steps share the stored claims and build on each other, so their
        // order matters: the free claim must succeed before it can be refused as AlreadyClaimed.
        size_t creditedAfter;
    };
    const Step steps[] = {
        {Side::Free, 299, false, ClaimResult::Locked, 0},
        {Side::Medal, 300, false, ClaimResult::NeedsMedalPass, 0},
        {Side::Free, 300, false, ClaimResult::Claimed, 1},
        {Side::Free, 900, false, ClaimResult::AlreadyClaimed, 1},
        {Side::Medal, 299, true, ClaimResult::Locked, 1},
        {Side::Medal, 300, true, ClaimResult::Claimed, 2},
        {Side::Medal, 300, true, ClaimResult::AlreadyClaimed, 2},
    };
    for (const Step& s : steps) {
        PlayerPrefsSelfSelf::SetInt("IsMedalPlayer", s.medal ? 1 : 0);
        EXPECT_EQ(Claim(s.side, row, s.meters, Recorder(s.side, row.level)), s.result);
        EXPECT_EQ(credited.size(), s.creditedAfter);
    }
    EXPECT_FALSE(markedWhileCrediting);
    ASSERT_EQ(credited.size(), 2u);
    EXPECT_EQ(credited[0].goodsId, GoodsId::Coin);
    EXPECT_EQ(credited[0].goodsNum, 150);
    EXPECT_EQ(credited[1].goodsId, GoodsId::Gem);
    EXPECT_EQ(credited[1].goodsNum, 6);
    EXPECT_TRUE(IsClaimed(Side::Free, 2));
    EXPECT_TRUE(IsClaimed(Side::Medal, 2));
}

TEST_F(BattlePassClaimTest, ARewardOfNoKnownKindGrantsNothingAndStaysUnclaimed) {
    for (int id : {0, 33}) {
        // The row lies at 0 m and the free side needs no pass, so only the id can stop the claim.
        const LadderRow row{4, 0, id, 10, id, 10};
        EXPECT_EQ(Claim(Side::Free, row, 0, Recorder(Side::Free, 4)), ClaimResult::UnknownReward);
        EXPECT_TRUE(credited.empty());
        EXPECT_FALSE(IsClaimed(Side::Free, 4)) << id;
    }
}

TEST_F(BattlePassClaimTest, TheMedalPassCostsItsGemsOnceAndOnlyWhileASeasonRuns) {
    PlayerInfo& p = PlayerInfo::Instance();
    struct Case {
        // The first two cases sit on either side of the price of 60: exactly enough buys the pass
        // and leaves 0, one fewer is refused. Every refusal leaves the gems untouched.
        int gems;
        bool season;
        bool owned;
        BuyResult result;
        int gemsAfter;
        bool ownedAfter;
    };
    const Case cases[] = {
        {60, true, false, BuyResult::Bought, 0, true},
        {59, true, false, BuyResult::NotEnoughGems, 59, false},
        {200, false, false, BuyResult::NoSeason, 200, false},
        {200, true, true, BuyResult::AlreadyOwned, 200, true},
    };
    for (const Case& c : cases) {
        // The player's gems are kept under this name; with an argument the call sets them, without
        // one it reads them.
        p.amountOfKeys(c.gems);
        PlayerPrefsSelfSelf::SetInt("IsMedalPlayer", c.owned ? 1 : 0);
        EXPECT_EQ(BuyMedalPass(60, c.season), c.result) << c.gems;
        EXPECT_EQ(p.amountOfKeys(), c.gemsAfter) << c.gems;
        EXPECT_EQ(IsMedalPlayer(), c.ownedAfter) << c.gems;
    }
}

TEST_F(BattlePassClaimTest, AResetClearsEveryClaimTheMetersAndThePass) {
    for (int level = 0; level <= 5; ++level) {
        PlayerPrefsSelfSelf::SetInt(ClaimKey(Side::Free, level), 1);
        PlayerPrefsSelfSelf::SetInt(ClaimKey(Side::Medal, level), 1);
    }
    // One level beyond the range that is reset, to show where the clearing stops.
    PlayerPrefsSelfSelf::SetInt(ClaimKey(Side::Free, 6), 1);
    PlayerPrefsSelfSelf::SetInt("IsMedalPlayer", 1);
    PlayerInfo::Instance().BattlePassMeter(777);
    // The bound is inclusive: a count of 5 clears the six levels 0 to 5 on both sides.
    ResetSeasonClaims(5);
    for (int level = 0; level <= 5; ++level) {
        EXPECT_FALSE(IsClaimed(Side::Free, level)) << level;
        EXPECT_FALSE(IsClaimed(Side::Medal, level)) << level;
    }
    EXPECT_TRUE(IsClaimed(Side::Free, 6)) << "only the levels from 0 to the row count";
    EXPECT_FALSE(IsMedalPlayer());
    EXPECT_EQ(PlayerInfo::Instance().BattlePassMeter(), 0);
}

}  // namespace
