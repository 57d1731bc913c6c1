// The weekly board's rank bookkeeping that no screen triggers yet, on the booted game: the own
// online record's rank against the stored last rank, and the rank list's time-out, which refills
// an empty list from its kept copy the first time only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "definitions/XGlobal.h"
#include "online/QuelmPlayer.h"
#include "online/QuelmUserTable.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace hosttest {
namespace {

using Self::PlayerPrefsSelfSelf;

// A player at `rank` of a list (the record's place is its index in the list).
std::shared_ptr<QuelmPlayer> PlayerRanked(const std::string& uid, int rank, bool me) {
    return std::make_shared<QuelmPlayer>(std::make_shared<QuelmUserTable>(uid), rank, me, false);
}

class RankChainHostTest : public QuietNewPlayerTest {
protected:
    RankChainHostTest() : QuietNewPlayerTest("rank-chain-") {}
    void TearDown() override {
        // The own record is kept for the process: the next test gets back what the game had.
        if (XGlobal* x = XGlobal::instance()) {
            x->myselfPlayer = keptMe;
            x->StopRankTimeOutCor();
        }
        QuietNewPlayerTest::TearDown();
    }
    XGlobal* Boot() {
        BootToMenu();
        XGlobal* x = XGlobal::instance();
        if (x != nullptr) keptMe = x->myselfPlayer;
        return x;
    }
    std::shared_ptr<QuelmPlayer> keptMe;
};

TEST_F(RankChainHostTest, TheOwnRankIsComparedWithTheStoredLastRank) {
    XGlobal* x = Boot();
    ASSERT_NE(x, nullptr);
    struct Case {
        const char* what;
        int rank;
        int last;  // 0: none stored
        int expected;
    };
    const Case cases[] = {
        {"no last rank yet", 5, 0, 1},     {"the same place", 5, 5, -1},
        {"a worse place", 5, 3, 0},        {"a better place", 3, 5, 1},
        {"not on the board", 0, 5, -1},    {"past the hundredth", 101, 0, -1},
        {"the first place", 1, 2, 1},      {"the hundredth", 100, 100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        x->myselfPlayer = PlayerRanked("me", c.rank, true);
        LocalDB::SetLastNormalRank(c.last);
        EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("lastnormalrank", -7), c.last);
        EXPECT_EQ(LocalDB::IsNormalRankUp(), c.expected);
        // The board's change display only evaluates it: nothing it shows or keeps moves.
        const std::vector<std::shared_ptr<QuelmPlayer>> before = x->highScoreRankDataList;
        x->ShowRankIdxChange();
        EXPECT_EQ(x->highScoreRankDataList, before);
        EXPECT_EQ(PlayerPrefsSelfSelf::GetInt("lastnormalrank", -7), c.last);
    }
    // Without an own record there is no place to compare.
    x->myselfPlayer = nullptr;
    LocalDB::SetLastNormalRank(5);
    EXPECT_EQ(LocalDB::IsNormalRankUp(), -1);
}

TEST_F(RankChainHostTest, TheRankTimeOutRefillsAnEmptyListFromItsCopyOnlyTheFirstTime) {
    XGlobal* x = Boot();
    ASSERT_NE(x, nullptr);
    x->rankDataLoaded = false;
    x->highScoreRankDataList = {PlayerRanked("a", 1, false), PlayerRanked("b", 2, false)};
    x->CopyPlayerList();
    const std::vector<std::shared_ptr<QuelmPlayer>> copy = x->highScoreRankDataList_Copy;
    ASSERT_EQ(copy, x->highScoreRankDataList);
    // An empty list does not replace the copy.
    x->highScoreRankDataList.clear();
    x->CopyPlayerList();
    EXPECT_EQ(x->highScoreRankDataList_Copy, copy);

    // A time-out stopped before it ends changes nothing.
    x->RequestRankTimeOut(0.5f);
    Frames(10);
    x->StopRankTimeOutCor();
    Frames(60);
    EXPECT_TRUE(x->highScoreRankDataList.empty());
    EXPECT_FALSE(x->rankDataLoaded);

    // A second request replaces the first: the list refills once the last one ends (1 s of
    // game time at 60 frames a second), not at the first one's end.
    x->RequestRankTimeOut(0.5f);
    Frames(10);
    x->RequestRankTimeOut(1.0f);
    Frames(40);  // past the first request's end
    EXPECT_TRUE(x->highScoreRankDataList.empty());
    Frames(30);
    EXPECT_TRUE(x->rankDataLoaded);
    EXPECT_EQ(x->highScoreRankDataList, copy);

    // Handled once: a later time-out leaves an emptied list empty.
    x->highScoreRankDataList.clear();
    x->RequestRankTimeOut(0.2f);
    Frames(30);
    EXPECT_TRUE(x->highScoreRankDataList.empty());
}

}  // namespace
}  // namespace hosttest
