// The developer keyboard of a run in the assembled game: with the setting "debugOverlay" on, a
// key pressed during a run adds coins or keys, counts and starts a timed power-up, stops them
// all, picks a basket or starts the jet pack; with the setting off the same key does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BootedGameFixture.h"
#include "engine/Input.h"
#include "powerups/attachments/CharacterAttachmentCollection.h"
#include "powerups/attachments/TimedPowerups.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"

namespace {

// What the test reads before and after the keys: one number per case.
using Probe = std::function<int()>;

bool Active(ICharacterAttachment& a) {
    CharacterAttachmentCollection* c = CharacterAttachmentCollection::OfGame();
    return c != nullptr && c->IsActive(a);
}

struct Case {
    const char* name;
    bool overlay;
    const char* keys;  // pressed one per frame, in order
    Probe probe;
    int change;  // probe after - probe before
};

class DebugKeysHostTest : public hosttest::QuietNewPlayerTest,
                          public ::testing::WithParamInterface<Case> {
protected:
    DebugKeysHostTest() : QuietNewPlayerTest("debug-keys-") {}
    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");
        overrides.push_back(std::string("debugOverlay=") + (GetParam().overlay ? "true" : "false"));
    }
    void Press(engine::KeyCode key) {
        engine::Input::QueueKey(key, true);
        engine::Input::QueueKey(key, false);
        Frames(2);
    }
};

TEST_P(DebugKeysHostTest, AKeyInARunActsOnlyWithTheOverlayOn) {
    const Case& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    LocalDB::UpdateTutorialStep(30);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
    Frames(30);
    const int before = c.probe();
    for (const char* k = c.keys; *k != '\0'; ++k) {
        const auto key = engine::EnumParse<engine::KeyCode>(std::string(1, *k));
        ASSERT_TRUE(key.has_value()) << *k;
        Press(*key);
    }
    EXPECT_EQ(c.probe() - before, c.change);
}

int Coins() { return PlayerInfo::Instance().amountOfCoins(); }
int Keys() { return PlayerInfo::Instance().amountOfKeys(); }
int Shoes() {
    return GameStats::Instance().superShoesPickups() * 10 + (Active(SuperShoes::Instance()) ? 1 : 0);
}
int Magnets() {
    return GameStats::Instance().coinMagnetsPickups() * 10 + (Active(CoinMagnet::Instance()) ? 1 : 0);
}
int Multipliers() {
    return GameStats::Instance().doubleMultiplierPickups() * 10 +
           (Active(DoubleScoreMultiplier::Instance()) ? 1 : 0);
}
int Doubles() {
    return GameStats::Instance().doubleCoinsPickups() * 10 +
           (Active(DoubleCoins::Instance()) ? 1 : 0);
}
int ShoesOn() { return Active(SuperShoes::Instance()) ? 1 : 0; }
int Baskets() { return Game::Instance()->onceRunPickFoodNum; }
int Flying() {
    return Game::Instance()->IsInFlypackMode() ? 100 + GameStats::Instance().flypackPickups()
                                               : GameStats::Instance().flypackPickups();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DebugKeysHostTest,
    ::testing::Values(Case{"CoinsE", true, "E", Coins, 10000}, Case{"CoinsOff", false, "E", Coins, 0},
                      Case{"KeysQ", true, "Q", Keys, 100}, Case{"KeysOff", false, "Q", Keys, 0},
                      // Counted once and started: 10 for the count, 1 for the running power-up.
                      Case{"ShoesS", true, "S", Shoes, 11}, Case{"ShoesOff", false, "S", Shoes, 0},
                      Case{"MagnetM", true, "M", Magnets, 11},
                      Case{"MultiplierW", true, "W", Multipliers, 11},
                      Case{"DoubleCoinsD", true, "D", Doubles, 11},
                      // X stops the shoes S started: nothing runs afterwards.
                      Case{"StopX", true, "SX", ShoesOn, 0}, Case{"StartS", true, "S", ShoesOn, 1},
                      Case{"BasketO", true, "O", Baskets, 1},
                      Case{"BasketOff", false, "O", Baskets, 0},
                      // The jet pack is counted and flown.
                      Case{"FlypackF", true, "F", Flying, 101},
                      Case{"FlypackOff", false, "F", Flying, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
