// The weekly board's parts: the day's kept rank list, the reward bands, the list positions of
// band headers and entries, the board made on the device and the board read from a rank list
// with the player placed in it, and the rows' pictures (web addresses only).
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "character/model/CharacterModel.h"
#include "core/CoreServices.h"
#include "definitions/DefinitionsFixture.h"
#include "engine/Files.h"
#include "engine/ui/Graphic.h"
#include "online/rank/LeaderboardAnimation.h"
#include "online/rank/LeaderboardBoard.h"
#include "online/rank/LeaderboardPopup.h"
#include "online/rank/RankCache.h"
#include "online/rank/RankRewardBands.h"
#include "online/rank/RankTarget.h"

namespace {

using Network::Cache;

class RankBoardTest : public deftest::DefinitionsTest {
protected:
    std::filesystem::path Kept() const { return folder.Path() / "Rank" / "allRank"; }
    std::string KeptText() const { return engine::Files::ReadText(Kept()).value_or("<none>"); }
};

// ---------------------------------------------------------------- the day's kept list

TEST_F(RankBoardTest, OnlyTheFirstListOfADayIsKeptAndANewDayKeepsTheNextOne) {
    // The steps share the cache and run in order, each starting from what the one before left, so
    // a step cannot be moved or dropped alone.
    struct Step {
        const char* what;
        bool newDay;  // the start-up day check runs first
        const char* written;
        const char* keptAfter;
    };
    const Step steps[] = {
        {"the first list of the day", false, "one", "one"},
        {"a later list that day", false, "two", "one"},
        {"the first list of the next day", true, "three", "three"},
        {"a later list of the next day", false, "four", "three"},
    };
    ASSERT_FALSE(Cache::IsCacheAllRank());
    for (const Step& s : steps) {
        if (s.newDay) {
            // Clears the mark that a list was kept today, which is what lets the next write
            // through; that write then replaces the older file, as "three" does "one".
            Cache::ClearDayFlags();
            EXPECT_FALSE(Cache::IsCacheAllRank()) << s.what;
        }
        // With the day's mark already set the write is ignored: after "two" the file still holds
        // "one".
        Cache::WriteAllRank(s.written);
        EXPECT_TRUE(Cache::IsCacheAllRank()) << s.what;
        EXPECT_EQ(KeptText(), s.keptAfter) << s.what;
    }
    // The VIP list has a file and a flag of its own.
    EXPECT_FALSE(Cache::IsCacheVipRank());
    Cache::WriteVIPRun("vip");
    EXPECT_TRUE(Cache::IsCacheVipRank());
    EXPECT_EQ(engine::Files::ReadText(folder.Path() / "Rank" / "VipRun").value_or(""), "vip");
    EXPECT_EQ(KeptText(), "three");
    // Written by temporary file and rename: nothing else is left in the folder.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path() / "Rank"))
        names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"VipRun", "allRank"}));
}

TEST_F(RankBoardTest, ReadingWithoutAKeptListCallsNobodyAndAKeptListArrivesWhole) {
    int calls = 0;
    Cache::ReadAllRank([&](const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0);
    const std::string reply = R"({"status":1,"data":{"u1":{"score":"5"}}})";
    Cache::WriteAllRank(reply);
    std::string got;
    Cache::ReadAllRank([&](const std::string& text) {
        ++calls;
        got = text;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, reply);
    Cache::ReadVIPRun([&](const std::string&) { ++calls; });
    EXPECT_EQ(calls, 1) << "no VIP list was kept";
}

// ---------------------------------------------------------------- the reward bands

TEST_F(RankBoardTest, TheBuiltInBandsReadIntoTheirStartsEndsGoodsAndCaptions) {
    RankRewardBands bands;
    bands.NewRequestRankRewardInfo();
    EXPECT_EQ(bands.showRankRewardIdx, (std::vector<int>{1, 2, 3, 4, 11, 26, 51, 101}));
    EXPECT_EQ(bands.moreShowWeekRewardInfoTimes, 8);
    // The expected figures of one band. An end of -1 marks the open last band, and gems of 0 means
    // that the band has no gem good at all, which the expected count of goods below relies on.
    struct Band {
        int start, end, gems, coins;
        const char* word;
        int number;
    };
    // A closed band is captioned with its end and the open one with the rank before its start: 4
    // to 10 shows the number 10, while 101 onwards shows 100 after the word "After".
    const Band table[] = {
        {1, 1, 500, 10000, "Top  ", 1},     {2, 2, 400, 8000, "Top  ", 2},
        {3, 3, 300, 6000, "Top  ", 3},      {4, 10, 250, 5000, "Top  ", 10},
        {11, 25, 200, 4000, "Top  ", 25},   {26, 50, 150, 3000, "Top  ", 50},
        {51, 100, 100, 2000, "Top  ", 100}, {101, -1, 0, 1000, "After  ", 100},
    };
    for (const Band& b : table) {
        SCOPED_TRACE(b.start);
        EXPECT_EQ(bands.showRankRewardKey_Value.at(b.start), b.end);
        int gems = 0, coins = 0, count = 0;
        for (int i = 0; const GoodsData* g = bands.GetGoodsData(b.start, i); ++i) {
            EXPECT_EQ(g->goodsType, GoodsType::Money);
            if (g->goodsId == GoodsId::Gem) gems += g->goodsNum;
            if (g->goodsId == GoodsId::Coin) coins += g->goodsNum;
            ++count;
        }
        EXPECT_EQ(gems, b.gems);
        EXPECT_EQ(coins, b.coins);
        EXPECT_EQ(count, b.gems > 0 ? 2 : 1);
        EXPECT_EQ(bands.Caption(b.start), std::make_pair(std::string(b.word), b.number));
    }
    EXPECT_EQ(bands.GetGoodsData(101, 1), nullptr) << "rank 101's band has one good";
    EXPECT_EQ(bands.GetGoodsData(5, 0), nullptr) << "no band starts at 5";
    // BandOf gives the start of the band that holds a rank: 7 lies in 4 to 10 and 5000 in the open
    // band from 101, while 0 comes before the first rank and has no band.
    EXPECT_EQ(bands.BandOf(7), 4);
    EXPECT_EQ(bands.BandOf(5000), 101);
    EXPECT_EQ(bands.BandOf(0), std::nullopt);
}

TEST_F(RankBoardTest, BandsThatDoNotReadAreSkippedAndTheOthersStay) {
    RankRewardBands bands;
    bands.NewRequestRankRewardInfo();
    // Texts that are no band reply change nothing.
    for (const char* text : {"", "[]", "{\"data\":1}", "{\"data\":{}}", "{\"status\":1"}) {
        bands.NewRequestRankRewardInfo(text);
        EXPECT_EQ(bands.showRankRewardIdx.size(), 8u) << text;
    }
    log.Clear();
    // This reply does read, so it replaces the built-in bands. "x:3" has no numeric start, "nokey"
    // no colon and "2:z" no numeric end, so they are skipped; "01:5" reads as start 1 again and
    // loses to "1:1"; "6:-1" is an open band. Starts 1 and 6 remain.
    bands.NewRequestRankRewardInfo(
        R"({"data":{"r_rewards":{"x:3":{},"1:1":{"goods":[{"goods_type":"1","goods_id":"2",)"
        R"("goods_num":"9"},{"goods_type":"1","goods_id":"one","goods_num":"9"}]},"nokey":{},)"
        R"("2:z":{},"01:5":{"goods":[]},"6:-1":{}}}})");
    EXPECT_EQ(bands.showRankRewardIdx, (std::vector<int>{1, 6}))
        << "a repeated start keeps its first";
    EXPECT_EQ(bands.showRankRewardKey_Value.at(1), 1);
    ASSERT_NE(bands.GetGoodsData(1, 0), nullptr);
    EXPECT_EQ(bands.GetGoodsData(1, 0)->goodsNum, 9);
    EXPECT_EQ(bands.GetGoodsData(1, 1), nullptr) << "a good whose id is no number is dropped";
    EXPECT_EQ(bands.Caption(6), std::make_pair(std::string("After  "), 5));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "one line for the keys that do not read";
}

// ---------------------------------------------------------------- list positions

TEST_F(RankBoardTest, HeadersSitBeforeTheirBandsAndEntriesFillTheOtherPositions) {
    RankRewardBands bands;
    bands.NewRequestRankRewardInfo();
    struct Case {
        int position;
        bool header;
        int bandOrEntry;  // the band's start, or the entry's board index
    };
    // A band's header sits at its start minus one plus the number of headers before it: the band
    // from 11 is at 10 + 4 = 14, with rank 10 (entry 9) at 13 and rank 11 (entry 10) at 15.
    // Positions and entries count from 0, band starts from 1.
    const Case table[] = {{0, true, 1},   {1, false, 0},    {2, true, 2},    {3, false, 1},
                          {4, true, 3},   {5, false, 2},    {6, true, 4},    {7, false, 3},
                          {13, false, 9}, {14, true, 11},   {15, false, 10}, {30, true, 26},
                          {56, true, 51}, {106, false, 99}, {107, true, 101}};
    for (const Case& c : table) {
        const auto slot = LeaderboardPopup::SlotAt(bands, c.position);
        EXPECT_EQ(slot.header, c.header) << c.position;
        EXPECT_EQ(c.header ? slot.bandStart : slot.entry, c.bandOrEntry) << c.position;
    }
    struct Count {
        int entries, rows;
    };
    // A header counts as soon as the list reaches the rank before its band: 10 entries have the
    // headers of 1, 2, 3, 4 and 11 and make 15 rows, and 100 entries have all eight and make 108.
    // No entries give no rows, not a lone header.
    for (const Count& c : {Count{100, 108}, Count{5, 9}, Count{1, 3}, Count{0, 0}, Count{10, 15}})
        EXPECT_EQ(LeaderboardPopup::RowCount(bands, c.entries), c.rows) << c.entries;
}

// ---------------------------------------------------------------- the board made here

rank::OwnFigures Me(int weekBest, std::string uid = "") {
    rank::OwnFigures me;
    me.weekBest = weekBest;
    me.character = 2;
    me.level = 7;
    me.name = "Runner";
    // An empty uid is the player before the first login; a row that also has an empty id must not
    // be taken for the player then.
    me.uid = std::move(uid);
    return me;
}

// Ranks have to run from 1 without gaps while scores may repeat, so neighbours with equal scores
// still get different ranks.
void ExpectRanked(const rank::Board& board) {
    for (size_t i = 0; i < board.size(); ++i) {
        EXPECT_EQ(board[i]->rankIdx(), static_cast<int>(i) + 1);
        if (i > 0) {
            EXPECT_GE(board[i - 1]->score(), board[i]->score());
        }
    }
}

TEST_F(RankBoardTest, TheLocalBoardDrawsRivalsAroundTheWeeksBestAndMarksOnlyThePlayer) {
    struct Case {
        int weekBest, low, high;  // rival scores drawn from [low, high)
    };
    // Rival scores run from half the week's best up to, but not including, twice it: 1000 gives
    // 500 to 1999. The small values are the edges: a best of 1 halves to 0 in whole numbers, and a
    // best of 0 leaves 0 as the one possible score.
    for (const Case& c : {Case{1000, 500, 2000}, Case{1, 0, 2}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.weekBest);
        int n = 0;
        rank::Draw draw = [&](int min, int maxExclusive) {
            // Walks through each range, so the draws are spread over it.
            ++n;
            // Stays inside the asked range: with 500 and 2000, an n of 1 gives 1999 - 1 = 1998. A
            // range of no width would divide by zero here, so the builder must not ask for an
            // empty one, not even for a best of 0.
            return maxExclusive - 1 - (n % (maxExclusive - min));
        };
        for (const rank::OwnFigures& me : {Me(c.weekBest), Me(c.weekBest, "cloud-1")}) {
            const rank::Board board = rank::BuildLocalBoard(me, draw);
            ASSERT_EQ(board.size(), 100u);
            ExpectRanked(board);
            int mine = 0;
            std::set<std::string> names;
            for (const auto& p : board) {
                mine += p->isMe;
                names.insert(p->name());
                if (!p->isMe) {
                    EXPECT_GE(p->score(), c.low);
                    // A best of 0 makes high 0, which a score of 0 is not below; the floor of 1
                    // lets the rivals' zeros pass.
                    EXPECT_LT(p->score(), std::max(c.high, 1));
                    EXPECT_GE(p->playerLevel(), 1);
                    EXPECT_LE(p->playerLevel(), 49);
                    EXPECT_GE(p->characterindex(), 0);
                    EXPECT_LE(p->characterindex(), 2);
                } else {
                    EXPECT_EQ(p->score(), c.weekBest) << "the player shows the week's best";
                    EXPECT_EQ(p->name(), "Runner");
                }
            }
            EXPECT_EQ(mine, 1) << "rivals are never taken for the player";
            EXPECT_EQ(names.size(), 100u);
            EXPECT_TRUE(names.count("玩家1") && names.count("玩家99"));
            EXPECT_GE(rank::OwnRank(board), 1);
        }
    }
}

TEST_F(RankBoardTest, TheLocalBoardPlacesThePlayerByScore) {
    // Rivals all at the top of the range: the player of best 1000 is last; all at the bottom
    // (500): the player is first.
    const rank::Board behind =
        rank::BuildLocalBoard(Me(1000), [](int, int maxExclusive) { return maxExclusive - 1; });
    EXPECT_EQ(rank::OwnRank(behind), 100);
    const rank::Board ahead = rank::BuildLocalBoard(Me(1000), [](int min, int) { return min; });
    EXPECT_EQ(rank::OwnRank(ahead), 1);
}

// ---------------------------------------------------------------- the board of a rank list

std::string Reply(const std::vector<std::pair<std::string, int>>& rows) {
    // ordered_json keeps the rows in the order given, so a case can send them unsorted and the
    // reader has to do the ranking. Scores travel as text.
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
    for (const auto& [uid, score] : rows)
        data[uid] = {{"playerName", uid}, {"score", std::to_string(score)}};
    return nlohmann::ordered_json{{"status", 1}, {"data", data}}.dump();
}

TEST_F(RankBoardTest, ARankListPlacesThePlayerWhereTheWeeksBestPutsIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> rows;
        rank::OwnFigures me;
        int rows_shown, ownRank, ownScore;
    };
    // The player shows the higher of the listed score and the week's best: 700 against 600 stays
    // 700 at rank 2, while 950 passes the 900 and moves to rank 1. An unlisted player adds a row,
    // so two rows become three. Before the first login the row under the empty key adds none of
    // its own, which leaves "a" and the player.
    const Case table[] = {
        {"listed, the list's score higher",
         {{"a", 900}, {"me", 700}, {"b", 500}},
         Me(600, "me"),
         3,
         2,
         700},
        {"listed, the week's best higher moves up",
         {{"a", 900}, {"me", 700}, {"b", 500}},
         Me(950, "me"),
         3,
         1,
         950},
        {"not listed comes in at its place", {{"a", 900}, {"b", 500}}, Me(600, "me"), 3, 2, 600},
        {"before the first login no rival is the player", {{"", 1}, {"a", 900}}, Me(10), 2, 2, 10},
        {"rows in any order are ranked", {{"b", 5}, {"a", 50}}, Me(20, "me"), 3, 2, 20},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        std::optional<rank::Board> board = rank::BoardFromReply(Reply(c.rows), c.me);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->size(), static_cast<size_t>(c.rows_shown));
        ExpectRanked(*board);
        EXPECT_EQ(rank::OwnRank(*board), c.ownRank);
        int mine = 0;
        for (const auto& p : *board)
            if (p->isMe) {
                ++mine;
                EXPECT_EQ(p->score(), c.ownScore);
            }
        EXPECT_EQ(mine, 1);
    }
}

TEST_F(RankBoardTest, AFullListKeepsItsHundredAndReplyFaultsGiveNoBoard) {
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < 100; ++i)
        rows.emplace_back(std::to_string(i).insert(0, 1, 'u'), 1000 - i);
    std::optional<rank::Board> below = rank::BoardFromReply(Reply(rows), Me(5, "me"));
    ASSERT_TRUE(below);
    EXPECT_EQ(below->size(), 100u);
    EXPECT_EQ(rank::OwnRank(*below), -1) << "below the hundredth the player is not on the board";
    // The listed scores run from 1000 for u0 down to 901 for u99, so 996 equals that of u4 at rank
    // 5. On a tie the listed player stays ahead, which makes the player sixth and pushes u99 off
    // to hold the board at 100.
    std::optional<rank::Board> inside = rank::BoardFromReply(Reply(rows), Me(996, "me"));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->size(), 100u);
    EXPECT_EQ(rank::OwnRank(*inside), 6) << "after the listed player of the same score";
    EXPECT_EQ(inside->back()->uid(), "u98") << "the last listed player makes room";
    for (const std::optional<std::string>& reply :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("{\"status\":0,\"data\":{}}"),
          std::optional<std::string>("{\"status\":1,\"data\":{}}"),
          std::optional<std::string>("not json")})
        EXPECT_FALSE(rank::BoardFromReply(reply, Me(5, "me"))) << reply.value_or("<null>");
}

// ---------------------------------------------------------------- the rows' pictures

TEST_F(RankBoardTest, ARowFetchesOnlyWebAddressesAndShowsTheHeadOtherwise) {
    std::vector<std::string> asked;
    // Holds back the row's callback, so the test decides when each download finishes and with
    // what.
    std::function<void(const std::string&)> answer;
    CoreServices::downloadAvatar = [&](const std::string& url, int w, int h,
                                       std::function<void(const std::string&)> done) {
        EXPECT_EQ(w, 128);
        EXPECT_EQ(h, 128);
        asked.push_back(url);
        answer = std::move(done);
    };
    engine::GameObject* go = world.CreateObject("Row");
    auto* row = go->AddComponent<LeaderboardItem>();
    engine::GameObject* entry = world.CreateObject("Entry", &go->transform());
    auto* avatar = world.CreateObject("Avatar", &entry->transform())->AddComponent<engine::Image>();
    struct Case {
        const char* url;
        bool fetched;
    };
    // "httpx" begins with http too and shows that the scheme has to match whole; local paths and
    // file addresses must not reach the downloader.
    const Case table[] = {{"http://pics.example/a.png", true},
                          {"https://pics.example/b.png", true},
                          {"/etc/hostname", false},
                          {"file:///etc/passwd", false},
                          {"httpx://pics.example/c.png", false},
                          {"", false}};
    for (const Case& c : table) {
        asked.clear();
        auto table_row = std::make_shared<QuelmUserTable>("u1");
        table_row->avatarUrl = c.url;
        table_row->characterindex = 1;
        row->UpdateData(std::make_shared<QuelmPlayer>(table_row, 3, false, false));
        // The portrait is in place before the download answers, so a waiting row does not keep the
        // picture of the entry it showed before.
        EXPECT_EQ(avatar->sprite, CharacterModel::PortraitOf(1, 0)) << c.url;
        EXPECT_EQ(asked.size(), c.fetched ? 1u : 0u) << c.url;
        if (c.fetched) {
            answer("avatar/picture");
            EXPECT_EQ(avatar->sprite, "avatar/picture") << c.url;
            answer("");
            EXPECT_EQ(avatar->sprite, CharacterModel::PortraitOf(1, 0)) << "no picture: the head";
        }
    }
    // A late picture for a row that now shows another entry is dropped.
    auto first = std::make_shared<QuelmUserTable>("u1");
    first->avatarUrl = "http://pics.example/a.png";
    row->UpdateData(std::make_shared<QuelmPlayer>(first, 1, false, false));
    auto late = answer;
    auto second = std::make_shared<QuelmUserTable>("u2");
    second->characterindex = 2;
    row->UpdateData(std::make_shared<QuelmPlayer>(second, 2, false, false));
    late("avatar/old");
    EXPECT_EQ(avatar->sprite, CharacterModel::PortraitOf(2, 0));
    // The hook outlives this test while its lambda refers to the test's locals, so it has to be
    // cleared before they go.
    CoreServices::downloadAvatar = nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the in-run target

namespace {

// Ranks come from the position in scores without any sorting, so callers list them best first.
// ownAt is an index from 0, one less than the rank, and -1 leaves the player off the board.
rank::Board Week(const std::vector<int>& scores, int ownAt) {
    rank::Board board;
    for (size_t i = 0; i < scores.size(); ++i) {
        auto row = std::make_shared<QuelmUserTable>(std::to_string(i));
        row->rankScore = scores[i];
        board.push_back(std::make_shared<QuelmPlayer>(row, static_cast<int>(i) + 1,
                                                      static_cast<int>(i) == ownAt, false));
    }
    return board;
}

}  // namespace

TEST_F(RankBoardTest, TheNextBetterPlayerIsTheNearestAboveWithAHigherScore) {
    const rank::Board board = Week({900, 700, 700, 500, 300}, 4);
    struct Case {
        int rank, score, expectRank;  // -1: none
    };
    // The search goes up from the place above the given rank and passes entries that are not
    // strictly higher: from 4 with 700, the 700s at 3 and 2 are passed and the 900 at 1 is taken.
    // Rank 6 is just below the five entries and finds 4, since rank 5 is the player; rank 7 is
    // further out and finds nobody.
    const Case table[] = {{5, 300, 4},  {5, 500, 3}, {5, 699, 3}, {4, 700, 1},
                          {2, 900, -1}, {1, 0, -1},  {6, 0, 4},   {7, 0, -1}};
    for (const Case& c : table) {
        auto next = rank::GetNextRankPlayer(board, c.rank, c.score);
        EXPECT_EQ(next ? next->rankIdx() : -1, c.expectRank) << c.rank << " " << c.score;
    }
    // The player's own entry is never the one to race.
    EXPECT_EQ(rank::GetNextRankPlayer(Week({900, 800, 100}, 1), 3, 100)->rankIdx(), 1);
}

TEST_F(RankBoardTest, TheRunStartsRacingAboveThePlayersPlaceAndMovesUpWhenPassed) {
    using Target = std::optional<ScreenServices::RankTarget>;
    const rank::Board board = Week({900, 700, 400, 200}, 3);
    // With no target yet the search starts from the player's own place and has to beat the week's
    // best of 250, as the run's score is still 0.
    Target t = rank::UpdateTargetPlayer(board, std::nullopt, 0, 250);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rankIdx, 3) << "the player fourth with 250 races the third";
    EXPECT_EQ(t->score, 400);
    // 401 is past the target's 400, so the next one up, 700 at rank 2, takes over.
    t = rank::UpdateTargetPlayer(board, t, 401, 250);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rankIdx, 2);
    t = rank::UpdateTargetPlayer(board, t, 950, 250);
    EXPECT_FALSE(t) << "past the first nobody is left";
    // Not on the board: the race starts from below its last entry.
    const rank::Board others = Week({900, 700}, -1);
    // Two entries put the start at rank 3; the 700 at rank 2 does not beat 800, so the first is
    // the target.
    t = rank::UpdateTargetPlayer(others, std::nullopt, 0, 800);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->rankIdx, 1);
    EXPECT_FALSE(rank::UpdateTargetPlayer({}, std::nullopt, 0, 0)) << "no board, no player";
}

// ---------------------------------------------------------------- the own place off a full board

TEST_F(RankBoardTest, TheOwnRankOfAScoreWindowReplyIsTheLevelOfItsFirstRow) {
    struct Case {
        const char* what;
        std::optional<std::string> reply;
        std::optional<int> rank;
    };
    // The level may be text or a number but has to be above 0, whereas status has to be the number
    // 1 and not its text. Empty keys and values that are no objects are passed over until a real
    // row is found. The other faults, down to a null reply, give no rank.
    const Case cases[] = {
        {"the player's row", R"({"status":1,"data":{"u-1":{"score":"40","level":"140"}}})", 140},
        {"a level as a number", R"({"status":1,"data":{"u-1":{"level":233}}})", 233},
        {"an empty key is passed over", R"({"status":1,"data":{"":{"level":3},"u":{"level":9}}})",
         9},
        {"a value that is no object is passed over",
         R"({"status":1,"data":{"a":"x","u":{"level":"7"}}})", 7},
        {"the first row without a level", R"({"status":1,"data":{"u":{"score":"4"}}})",
         std::nullopt},
        {"a level of 0", R"({"status":1,"data":{"u":{"level":"0"}}})", std::nullopt},
        {"a level that is no number", R"({"status":1,"data":{"u":{"level":"top"}}})",
         std::nullopt},
        {"status 0", R"({"status":0,"data":{"u":{"level":"5"}}})", std::nullopt},
        {"status as text", R"({"status":"1","data":{"u":{"level":"5"}}})", std::nullopt},
        {"no rows", R"({"status":1,"data":{}})", std::nullopt},
        {"data is a list", R"({"status":1,"data":[{"level":"5"}]})", std::nullopt},
        {"not JSON", "rank 5", std::nullopt},
        {"no reply", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rank::OwnRankFromWindowReply(c.reply), c.rank) << c.what;
}

TEST_F(RankBoardTest, TheWeekLabelsNameTheMondaysWeekAndTheDaysAndHoursLeftToSunday) {
    struct Case {
        const char* what;  // the time in the back end's reference zone
        // Unix seconds. The reference zone is seven hours behind UTC in these cases: 1767787200 is
        // noon UTC on 7 January and 05:00 there.
        int64_t server;
        int week, daysLeft, hoursLeft;
    };
    // Days count to the Sunday and hours to 23 of the current day: Wednesday 05:00 leaves 4 days
    // and 23 - 5 = 18 hours. A week is numbered within its Monday's year, the days before the
    // first Monday being week 1. The first Monday of 2025, 6 January, opens week 2, and 29
    // December is 51 weeks later, hence 53, where ISO numbering would say 1.
    const Case cases[] = {
        {"Wednesday 2026-01-07 05:00", 1'767'787'200, 2, 4, 18},
        {"Sunday 2026-01-11 23:30, the week's last hour", 1'768'199'400, 2, 0, 0},
        {"Monday 2026-01-12 00:00", 1'768'201'200, 3, 6, 23},
        {"Wednesday 2025-12-31 10:00: the week of Monday 29 December", 1'767'200'400, 53, 4, 13},
    };
    for (const Case& c : cases) {
        const rank::WeekLabels l = rank::WeekLabelsAt(c.server);
        EXPECT_EQ(l.week, c.week) << c.what;
        EXPECT_EQ(l.daysLeft, c.daysLeft) << c.what;
        EXPECT_EQ(l.hoursLeft, c.hoursLeft) << c.what;
    }
}

// ---------------------------------------------------------------- the rank-change overlay

TEST_F(RankBoardTest, ARanksCombinedPositionCountsTheHeadersAtOrBeforeIt) {
    RankRewardBands bands;
    bands.NewRequestRankRewardInfo();
    ASSERT_EQ(bands.showRankRewardIdx.size(), 8u);
    // The position is rank - 1 plus the headers of the bands that start at or before the rank:
    // rank 10 gives 9 + 4 = 13, and rank 11 gives 10 + 5 = 15.
    const std::pair<int, int> cases[] = {{1, 1},  {2, 3},   {3, 5},   {4, 7},   {10, 13},
                                         {11, 15}, {26, 31}, {100, 106}, {101, 108}};
    for (const auto& [rank, position] : cases) {
        EXPECT_EQ(rank::CombinedPosition(bands, rank), position) << rank;
        // SlotAt goes the other way, from position to entry, so the two have to change together or
        // the overlay would point at another player's row.
        const LeaderboardPopup::BoardSlot slot = LeaderboardPopup::SlotAt(bands, position);
        EXPECT_FALSE(slot.header) << rank;
        EXPECT_EQ(slot.entry, rank - 1) << "the position shows that rank's entry";
    }
}

TEST_F(RankBoardTest, TheOverlayInsertsTheMovingRowAtItsSlotAndMovesTheRowsBelowDown) {
    RankRewardBands bands;
    bands.NewRequestRankRewardInfo();
    ASSERT_EQ(bands.showRankRewardIdx.size(), 8u);
    using R = rank::OverlayRow;
    struct Case {
        const char* what;
        int rank;
        bool isUp;
        std::vector<R> rows;  // the last one moves
    };
    // A row is its list position, the offset it starts at and the one it ends at. Offsets fall
    // down the list, a header taking 50 and an entry 100. The window opens three positions before
    // the moving row, or at 0. Rank 3 is at position 5, so rows run from 2, and those past the
    // slot drop by 100 to let the entry land at -200. For rank 1 they drop by 150, the first
    // header's 50 included. isUp starts the moving row at -750, under the others; otherwise it
    // starts at 100, above them.
    const Case cases[] = {
        {"rank 3 from below: headers Top 2 and Top 3 above, Top 10 and ranks 4, 5 below", 3, false,
         {R{2, 0, 0}, R{3, -50, -50}, R{4, -150, -150}, R{6, -200, -300}, R{7, -250, -350},
          R{8, -350, -450}, R{5, 100, -200}}},
        {"rank 2 from above", 2, true,
         {R{0, 0, 0}, R{1, -50, -50}, R{2, -150, -150}, R{4, -200, -300}, R{5, -250, -350},
          R{6, -350, -450}, R{3, -750, -200}}},
        {"rank 1: the first header on top, the row under it", 1, false,
         {R{0, 0, 0}, R{2, 0, -150}, R{3, -50, -200}, R{4, -150, -300}, R{5, -200, -350},
          R{6, -300, -450}, R{1, -750, -50}}},
        {"rank 12, inside a band", 12, false,
         {R{13, 0, 0}, R{14, -100, -100}, R{15, -150, -150}, R{17, -250, -350},
          R{18, -350, -450}, R{19, -450, -550}, R{16, 100, -250}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rank::OverlayLayout(bands, c.rank, 7, c.isUp), c.rows) << c.what;
    EXPECT_TRUE(rank::OverlayLayout(bands, 3, 0, false).empty()) << "no rows";
    EXPECT_EQ(rank::OverlayLayout(bands, 3, 1, false).size(), 1u) << "a lone row stays put";
}
