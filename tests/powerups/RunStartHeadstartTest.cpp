#include <gtest/gtest.h>

#include "PowerupsFixture.h"
#include "definitions/XGlobal.h"
#include "powerups/pickups/RunStartHeadstart.h"
#include "profile/LocalDB.h"
#include "profile/PlayerPrefsSelfSelf.h"

namespace poweruptest {
namespace {

class HeadstartTest : public PowerupsTest {
protected:
    void SetUp() override {
        PowerupsTest::SetUp();
        // The headstart remembers the run it was taken in for the whole process: each test
        // plays runs that no earlier test played, whatever the order.
        static int tests = 0;
        Self::PlayerPrefsSelfSelf::SetInt("totalruntimes", 1000 * ++tests);
    }
    void TearDown() override {
        LocalDB::subscribed = false;
        RunStartHeadstart::fastGo = {};
        PowerupsTest::TearDown();
    }
};

TEST_F(HeadstartTest, APaidHeadstartIsChargedAndGivenOncePerRun) {
    ToRunning();
    XGlobal* x = XGlobal::instance();
    ASSERT_NE(x, nullptr);
    PlayerInfo& p = PlayerInfo::Instance();
    p.amountOfCoins(1200);
    RunStartHeadstart& h = RunStartHeadstart::Instance();
    EXPECT_TRUE(h.FlyByCoin());
    EXPECT_FALSE(h.FlyByCoin());  // a second press in the same run
    EXPECT_FALSE(h.FlyByFree());
    EXPECT_EQ(p.amountOfCoins(), 700);
    EXPECT_EQ(GameStats::Instance().flypackPickups(), 1);
    EXPECT_TRUE(game->IsInFlypackMode());
    EXPECT_EQ(Game::gameHeadflyType, 1);
    // The next run may buy one again.
    game->StartTopMenu();
    Frames(3);
    ToRunning();
    int dashes = 0;
    RunStartHeadstart::fastGo = [&] { ++dashes; };
    p.amountOfKeys(7);
    EXPECT_TRUE(h.FastGoByGem());
    EXPECT_FALSE(h.FastGoAfterVideo());
    EXPECT_EQ(dashes, 1);
    EXPECT_EQ(p.amountOfKeys(), 2);
    // Not enough coins: nothing charged, nothing given, and the offer stays open.
    game->StartTopMenu();
    Frames(3);
    ToRunning();
    p.amountOfCoins(499);
    h.FlyByCoin();
    EXPECT_EQ(p.amountOfCoins(), 499);
    EXPECT_FALSE(game->IsInFlypackMode());
    EXPECT_FALSE(h.UsedThisRun());
}

TEST_F(HeadstartTest, AFreeHeadstartNeedsTheProfilesSubscriptionStillOn) {
    ToRunning();
    RunStartHeadstart& h = RunStartHeadstart::Instance();
    Self::PlayerPrefsSelfSelf::SetInt("PlayerBuySubscribeBillingId", 13);
    LocalDB::subscribed = false;  // the subscription ran out since the mark was stored
    EXPECT_FALSE(RunStartHeadstart::StoredSubscriptionHolds());
    EXPECT_EQ(Self::PlayerPrefsSelfSelf::GetInt("PlayerBuySubscribeBillingId", 0), 0);
    EXPECT_FALSE(h.FlyByFree());
    EXPECT_FALSE(game->IsInFlypackMode());
    LocalDB::subscribed = true;
    Self::PlayerPrefsSelfSelf::SetInt("PlayerBuySubscribeBillingId", 13);
    EXPECT_TRUE(RunStartHeadstart::StoredSubscriptionHolds());
    EXPECT_TRUE(h.FlyByFree());
    EXPECT_FALSE(h.FlyByFree());
    EXPECT_TRUE(game->IsInFlypackMode());
    EXPECT_EQ(GameStats::Instance().flypackPickups(), 1);
}

}  // namespace
}  // namespace poweruptest
