// The server rank list's time-out chain on the global controller: the delay in game time, its
// restart and stop, and the one refill of an empty list from the kept copy.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "definitions/XGlobal.h"
#include "online/QuelmPlayer.h"
#include "online/QuelmUserTable.h"

namespace {

using onlinetest::OnlineTest;

std::shared_ptr<QuelmPlayer> Rival(const std::string& uid) {
    return std::make_shared<QuelmPlayer>(std::make_shared<QuelmUserTable>(uid), 0, false, false);
}

class RankRefillTest : public OnlineTest {
protected:
    void SetUp() override {
        OnlineTest::SetUp();
        a = Rival("u1");
        b = Rival("u2");
    }
    std::shared_ptr<QuelmPlayer> a, b;
};

TEST_F(RankRefillTest, TheTimeOutRefillsAnEmptyListFromTheCopyAfterItsDelay) {
    global->highScoreRankDataList = {a, b};
    global->CopyPlayerList();
    global->highScoreRankDataList.clear();
    global->RequestRankTimeOut(2);
    Advance(1.5);
    EXPECT_TRUE(global->highScoreRankDataList.empty());
    EXPECT_FALSE(global->rankDataLoaded);
    Advance(1);
    EXPECT_EQ(global->highScoreRankDataList, (std::vector<std::shared_ptr<QuelmPlayer>>{a, b}));
    EXPECT_TRUE(global->rankDataLoaded);
    EXPECT_FALSE(global->rankTimeOutCor.IsRunning());
}

TEST_F(RankRefillTest, ANewTimeOutReplacesTheRunningOneAndAStoppedOneNeverFires) {
    global->highScoreRankDataList_Copy = {a};
    global->RequestRankTimeOut(2);
    Advance(1.5);
    global->RequestRankTimeOut(2);  // starts again from now
    Advance(1);
    EXPECT_FALSE(global->rankDataLoaded);
    Advance(1.5);
    EXPECT_TRUE(global->rankDataLoaded);
    EXPECT_EQ(global->highScoreRankDataList.size(), 1u);

    global->rankDataLoaded = false;
    global->highScoreRankDataList.clear();
    global->RequestRankTimeOut(1);
    global->StopRankTimeOutCor();
    Advance(3);
    EXPECT_FALSE(global->rankDataLoaded);
    EXPECT_TRUE(global->highScoreRankDataList.empty());
}

TEST_F(RankRefillTest, OnlyTheFirstReplyOrTimeOutRefillsAndAFilledListIsKept) {
    // A reply that came with rows: the list stays as it is, the copy is not taken.
    global->highScoreRankDataList = {b};
    global->highScoreRankDataList_Copy = {a};
    global->RequestRankTimeOut(5);
    global->QueryRankDataCallBack();
    EXPECT_FALSE(global->rankTimeOutCor.IsRunning()) << "the reply stops the time-out";
    EXPECT_EQ(global->highScoreRankDataList, std::vector<std::shared_ptr<QuelmPlayer>>{b});
    // Later calls never refill, even an emptied list.
    global->highScoreRankDataList.clear();
    global->QueryRankDataCallBack();
    EXPECT_TRUE(global->highScoreRankDataList.empty());
}

TEST_F(RankRefillTest, AnEmptyListNeverReplacesTheCopy) {
    global->highScoreRankDataList = {a};
    global->CopyPlayerList();
    global->highScoreRankDataList.clear();
    global->CopyPlayerList();
    EXPECT_EQ(global->highScoreRankDataList_Copy, std::vector<std::shared_ptr<QuelmPlayer>>{a});
    global->SetRankDataByCopy();
    EXPECT_EQ(global->highScoreRankDataList, std::vector<std::shared_ptr<QuelmPlayer>>{a});
}

}  // namespace
