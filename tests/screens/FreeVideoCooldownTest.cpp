// The free-video offers' cool-downs on a device clock the player may set back or forward, the
// ingredient offer's draw over the unlocked kinds, and the named cool-down registry.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ResultsFixture.h"
#include "engine/Time.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "screens/videos/FreeVideoOffers.h"

namespace {

// The times start and now are clock readings in seconds, length is the cool-down in seconds, and
// left is the number of seconds still to wait.
struct CooldownCase {
    const char* what;
    int64_t start;
    float length;
    int64_t now;
    float left;
};

// Plain subtraction is not enough once the clock can move. With start 1000, length 30 and now 999,
// it would give 31 seconds, more than the whole cool-down. The rule is that a clock reading before
// the start ends the wait, so the result there is 0, the same as after the full 30 seconds.
TEST(FreeVideoCooldownTest, TimeLeftStaysWithinTheCooldownWhateverTheClockDid) {
    const CooldownCase cases[] = {
        {"just granted", 1000, 30, 1000, 30},
        {"ten seconds on", 1000, 30, 1010, 20},
        {"exactly over", 1000, 30, 1030, 0},
        {"clock set forward a day", 1000, 30, 1000 + 86400, 0},
        {"clock set back a second", 1000, 30, 999, 0},
        {"clock set back a day", 1000, 30, 1000 - 86400, 0},
        {"never granted", 0, 30, 1000, 0},
        {"offer without a cool-down", 1000, 0, 1000, 0},
    };
    for (const CooldownCase& c : cases) {
        const float left = free_video::RemainingSeconds(c.start, c.length, c.now);
        EXPECT_FLOAT_EQ(left, c.left) << c.what;
        // The bounds are checked apart from the expected value, so a row with a wrong expectation
        // still cannot accept a time outside 0 to length. For the offer of length 0 they leave 0
        // as the sole answer.
        EXPECT_GE(left, 0.0f) << c.what;
        EXPECT_LE(left, c.length) << c.what;
    }
}

struct OfferCase {
    const char* what;
    std::vector<IngredientType> unlocked;
    int kinds;   // how many kinds are granted
    int total;   // the units granted altogether
};

// An offer is two draws of 3 units. Draws of different kinds give two entries of 3, and two draws
// of the same kind merge into one entry of 6. With nothing unlocked there is a single entry of 3.
TEST(FreeVideoCooldownTest, TheIngredientOfferGrantsOnlyUnlockedKindsEachOnce) {
    using I = IngredientType;
    const OfferCase cases[] = {
        {"six unlocked", {I::Cereal, I::Meat, I::Vegetable, I::Dairy, I::Seafood, I::Egg}, 2, 6},
        {"two unlocked", {I::Meat, I::Egg}, 2, 6},
        {"one unlocked: both draws name it", {I::Seafood}, 1, 6},
        {"none unlocked", {}, 1, 3},
    };
    for (const OfferCase& c : cases) {
        // The draw is random, so the rules are tried over twenty seeds. Setting the seed before
        // each draw makes a failing one repeatable.
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            engine::Random::SetSeed(seed);
            const auto offer = free_video::IngredientOffer(c.unlocked, 3);
            ASSERT_EQ(static_cast<int>(offer.size()), c.kinds) << c.what;
            int total = 0;
            for (const auto& [kind, n] : offer) {
                total += n;
                // With an empty list the offer still holds one entry, whose kind cannot be found
                // among the unlocked ones, so the membership check is left out for that row.
                if (!c.unlocked.empty()) {
                    EXPECT_NE(std::find(c.unlocked.begin(), c.unlocked.end(), kind),
                              c.unlocked.end())
                        << c.what << ": a locked kind";
                }
            }
            EXPECT_EQ(total, c.total) << c.what;
            // One unlocked kind gives a single entry, so the second entry is read only when it
            // exists.
            if (offer.size() == 2) {
                EXPECT_NE(offer[0].first, offer[1].first) << c.what;
            }
        }
    }
    // Six unlocked: one of the first half and one of the second half.
    engine::Random::SetSeed(7);
    // Seed 7 is among the seeds already tried on this row, where the size was asserted to be 2, so
    // both indexes below are valid. The entries keep the order of the draws: values 0 to 2 come
    // first, then 3 and above.
    const auto six = free_video::IngredientOffer(cases[0].unlocked, 3);
    EXPECT_LT(static_cast<int>(six[0].first), 3);
    EXPECT_GE(static_cast<int>(six[1].first), 3);
}

// The registry is a singleton that outlives each test, so it is cleared on both sides of a test to
// keep names from leaking into the next one.
class CoolDownRegistryTest : public resultstest::ResultsTest {
public:
    void SetUp() override {
        ResultsTest::SetUp();
        engine::SetWallClock(&wall);
        WatchFreeViewSystem::Instance().ClearForTests();
    }
    void TearDown() override {
        WatchFreeViewSystem::Instance().ClearForTests();
        // The engine holds a plain pointer to the wall member, so it must be detached here, before
        // the fixture and its clock are destroyed.
        engine::SetWallClock(nullptr);
        ResultsTest::TearDown();
    }
    void Advance(int seconds) { wall.Advance(std::chrono::seconds(seconds)); }
    engine::ManualWallClock wall{engine::SystemTimePoint{std::chrono::seconds(1'800'000'000)}};
};

// Steps add up: advance is counted from where the previous step left the clock, so the order of
// the rows matters.
struct ClockStep {
    const char* what;
    int advance;  // seconds the clock moves (negative: set back)
    bool over;
    const char* left;
};

// Let the wait start at T, to end at T+90. Half a minute on, 60 seconds are left. An hour back the
// clock reads T-3570 and the plain difference is 3660, which is capped at the 90-second interval.
// Returning to T+30 shows 01:00 again, so reading the time during the set-back did not move the
// stored end.
TEST_F(CoolDownRegistryTest, ANamedCooldownAcrossClockChanges) {
    WatchFreeViewSystem& s = WatchFreeViewSystem::Instance();
    s.AddNewTime("FreeViewKeys", 90);
    s.SetFreeTime("FreeViewKeys");
    const ClockStep steps[] = {
        {"just set", 0, false, "01:30"},
        {"half a minute on", 30, false, "01:00"},
        {"clock set back an hour", -3600, false, "01:30"},
        {"back to where it was", 3600, false, "01:00"},
        {"one second short", 59, false, "00:01"},
        {"exactly the time", 1, false, "00:00"},
        {"past it", 1, true, "00:00"},
        {"clock set forward a week", 7 * 86400, true, "00:00"},
    };
    for (const ClockStep& st : steps) {
        Advance(st.advance);
        // Both answers are checked because they differ at the boundary: at T+90 the text is
        // already 00:00, but the cool-down counts as over only from T+91.
        EXPECT_EQ(s.IsCoolingDownOver("FreeViewKeys"), st.over) << st.what;
        EXPECT_EQ(s.GetCoolingDownTime("FreeViewKeys"), st.left) << st.what;
    }
    // Granted again after the week: one more interval, not a backlog of free offers.
    s.SetFreeTime("FreeViewKeys");
    EXPECT_FALSE(s.IsCoolingDownOver("FreeViewKeys"));
    EXPECT_EQ(s.GetCoolingDownTime("FreeViewKeys"), "01:30");
}

TEST_F(CoolDownRegistryTest, StoredTimesAreReadSafelyAndKeysAreKeptOnce) {
    WatchFreeViewSystem& s = WatchFreeViewSystem::Instance();
    EXPECT_FALSE(s.IsCoolingDownOver("NoSuchKey"));
    EXPECT_EQ(s.GetCoolingDownTime("NoSuchKey"), "");
    s.AddNewTime("A", 60);
    s.SetFreeTime("A");
    // Had the second call replaced the interval or restarted the entry, the text would no longer
    // be 01:00.
    s.AddNewTime("A", 5);  // the first entry stays
    EXPECT_EQ(s.GetCoolingDownTime("A"), "01:00");

    // A stored next time read back by a new entry, a bad text and one written by a clock far
    // ahead (then set back): none waits longer than its interval.
    struct Stored {
        const char* text;
        const char* left;
    };
    // These strings are named locals because the table keeps only their c_str pointers, which must
    // stay valid through the loop. The clock does not move in this test, so soon is exactly 20
    // seconds ahead, while far is 864000 seconds ahead and is cut to the 60-second interval.
    const std::string far = std::to_string(1'800'000'000 + 10 * 86400);
    const std::string soon = std::to_string(1'800'000'000 + 20);
    const Stored stored[] = {{"not a time", "00:00"}, {far.c_str(), "01:00"},
                             {soon.c_str(), "00:20"}};
    for (const Stored& st : stored) {
        // The entry has to go first, since AddNewTime keeps an existing one and would not read the
        // new text. The text must be in the preferences before AddNewTime is called.
        s.RemoveTime("B");
        Self::PlayerPrefsSelfSelf::SetString("B", st.text);
        s.AddNewTime("B", 60);
        EXPECT_EQ(s.GetCoolingDownTime("B"), st.left) << st.text;
    }
}

}  // namespace
