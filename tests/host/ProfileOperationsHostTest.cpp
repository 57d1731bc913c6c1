// Profile operations nothing in play calls, on the booted game's own profile: the best score
// set outright, the once-a-day helmet offer, the free upgrades of the day, and the statistics'
// counters and listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "profile/PlayerInfo.h"
#include "profile/Statistics.h"

namespace hosttest {
namespace {

class ProfileOperationsHostTest : public QuietNewPlayerTest {
protected:
    ProfileOperationsHostTest() : QuietNewPlayerTest("profile-ops-host") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
    }
};

TEST_F(ProfileOperationsHostTest, TheBestScoreSetOutrightIsSavedEvenWhenLower) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    const int values[] = {5000, 1200, 0};
    for (int value : values) {
        PlayerInfo::Instance().SetHighestScore(value);
        ASSERT_TRUE(PlayerInfo::Instance().Save()) << value;
        PlayerInfo::ReleaseInstanceForTests();
        EXPECT_EQ(PlayerInfo::Instance().highestScore(), value) << value;
    }
    // The raising setter keeps the higher one.
    PlayerInfo::Instance().highestScore(700);
    PlayerInfo::Instance().highestScore(300);
    EXPECT_EQ(PlayerInfo::Instance().highestScore(), 700);
}

TEST_F(ProfileOperationsHostTest, TheHelmetOfferAndTheFreeUpgradesFollowTheProfile) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    PlayerInfo& p = PlayerInfo::Instance();
    struct Offer {
        const char* name;
        int helmets;
        bool shows;
    };
    // A new profile is dated as shown at its creation: no offer the same day.
    const Offer offers[] = {{"no helmet, dated today", 0, false}, {"a helmet owned", 1, false}};
    for (const Offer& o : offers) {
        p.SetUpgradeAmount(PropType::helmet, o.helmets);
        EXPECT_EQ(p.CheckCanShowHelmetPopup(), o.shows) << o.name;
    }
    p.SetUpgradeAmount(PropType::helmet, 0);

    // The day's first check grants three; one used waits out its interval.
    EXPECT_TRUE(p.CheckIfFreeUpgrade());
    EXPECT_EQ(p.freeUpgradeCount(), 3);
    p.UseFreeUpgrade();
    EXPECT_EQ(p.freeUpgradeCount(), 2);
    EXPECT_FALSE(p.CheckIfFreeUpgrade());
    EXPECT_EQ(p.freeUpgradeCount(), 2);
}

TEST_F(ProfileOperationsHostTest, TheStatisticsCountersAndListeners) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    Statistics& st = PlayerInfo::Instance().stats();
    st.Clear();
    std::vector<std::pair<Stat, int>> heard;
    EXPECT_FALSE(st.AnyListenerForStat(Stat::KeysCollected));
    auto token = st.AddStatChangedHandler(
        Stat::KeysCollected, [&](Stat s, int v) { heard.emplace_back(s, v); });
    EXPECT_TRUE(st.AnyListenerForStat(Stat::KeysCollected));
    EXPECT_FALSE(st.AnyListenerForStat(Stat::ChestesOpened));

    struct Step {
        const char* name;
        Stat stat;
        int value;
        size_t heardAfter;
    };
    const Step steps[] = {
        {"a listened counter changes", Stat::KeysCollected, 4, 1},
        {"the same value is not news", Stat::KeysCollected, 4, 1},
        {"another counter is not heard", Stat::ChestesOpened, 9, 1},
        {"a second change", Stat::KeysCollected, 6, 2},
    };
    for (const Step& s : steps) {
        st.Set(s.stat, s.value);
        EXPECT_EQ(st[s.stat], s.value) << s.name;
        EXPECT_EQ(heard.size(), s.heardAfter) << s.name;
    }
    EXPECT_EQ(st.Get("keyscollected"), 6);

    Statistics copy;
    copy.Copy(st);
    EXPECT_EQ(copy[Stat::KeysCollected], 6);
    EXPECT_EQ(copy[Stat::ChestesOpened], 9);

    // Clearing tells the listener of the change to 0.
    st.Clear();
    EXPECT_EQ(st[Stat::ChestesOpened], 0);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard.back(), std::make_pair(Stat::KeysCollected, 0));
    st.RemoveStatChangedHandler(Stat::KeysCollected, token);
    EXPECT_FALSE(st.AnyListenerForStat(Stat::KeysCollected));
    st.Set(Stat::KeysCollected, 2);
    EXPECT_EQ(heard.size(), 3u);

    // The counters are the saved profile's.
    st.Copy(copy);
    ASSERT_TRUE(PlayerInfo::Instance().Save());
    PlayerInfo::ReleaseInstanceForTests();
    EXPECT_EQ(PlayerInfo::Instance().stats()[Stat::KeysCollected], 6);
    EXPECT_EQ(PlayerInfo::Instance().stats()[Stat::ChestesOpened], 9);
}

}  // namespace
}  // namespace hosttest
