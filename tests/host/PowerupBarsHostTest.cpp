// The power-up bars of the in-run display in the assembled game: a picked-up power-up shows
// its bar, the bar drains with the power-up's timer (standing still while the game is paused,
// and for the super shoes during a jet-pack flight, while the magnet's keeps running), the jet
// pack has a bar of its own during its flight, and a bar leaves when its power-up ends.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BootedGameFixture.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "host/PlayScript.h"
#include "powerups/attachments/TimedPowerups.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "ui/run/PowerupBars.h"

namespace {

class PowerupBarsHostTest : public hosttest::BootedGameTest {
protected:
    PowerupBarsHostTest() : BootedGameTest("powerup-bars-") { overrides = {"clearTrack=true"}; }

    void StartRun() {
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return Game::Instance()->IsInRunningMode(); }));
        // The in-run display comes up with the run.
        ASSERT_TRUE(FramesUntil(3, [&] {
            bars = engine::World::Current().FindObjectOfType<UIPowerupHandler>();
            return bars != nullptr && !bars->slots().empty();
        }));
    }
    void Play(const std::string& text) { PlayLines(text, 30); }
    // The shown slot of that kind and its place among the shown slots; null when none shows.
    UIPowerupHelper* Bar(PropType kind, int* place = nullptr) const {
        int k = 0;
        for (const auto& ref : bars->slots()) {
            UIPowerupHelper* s = ref.Get();
            if (s == nullptr || !s->gameObject().activeInHierarchy()) continue;
            if (s->powerup().type == kind) {
                if (place) *place = k;
                return s;
            }
            ++k;
        }
        return nullptr;
    }
    float FillOf(PropType kind) const {
        UIPowerupHelper* s = Bar(kind);
        return s != nullptr && s->slider ? s->slider->GetValue() : -1;
    }
    static float Duration(PropType kind) {
        return PlayerInfo::Instance().GetPowerupDuration(kind, CharacterType::None, -1);
    }
    static bool InState(std::string_view name) {
        CharacterState* s = Game::Instance()->CurrentState();
        return s != nullptr && s->StateName() == name;
    }

    UIPowerupHandler* bars = nullptr;
};

TEST_F(PowerupBarsHostTest, APickedUpMagnetShowsItsBarWhichDrainsAndLeaves) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    EXPECT_EQ(Bar(PropType::coinmagnet), nullptr);
    EXPECT_EQ(static_cast<int>(bars->slots().size()), UIPowerupHandler::MaxPowerupHelperCount);

    ASSERT_NO_FATAL_FAILURE(Play("after 0.2 pickup coinMagnet\n"));
    ASSERT_TRUE(FramesUntil(0.5, [&] { return Bar(PropType::coinmagnet) != nullptr; }));
    const float duration = Duration(PropType::coinmagnet);
    ASSERT_GT(duration, 2);
    Frames(2);
    UIPowerupHelper* bar = Bar(PropType::coinmagnet);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->slider->gameObject().activeInHierarchy());
    EXPECT_EQ(bar->icon->color, engine::Color{});
    EXPECT_FALSE(bar->icon->sprite.empty());
    const float start = FillOf(PropType::coinmagnet);
    EXPECT_GT(start, 0.9f);
    EXPECT_LE(start, 1.0f);
    // It drains with its timer, and is gone soon after the timer ends.
    Frames(60);
    EXPECT_LT(FillOf(PropType::coinmagnet), start - 0.5f / duration);
    ASSERT_TRUE(FramesUntil(duration + 1, [&] { return Bar(PropType::coinmagnet) == nullptr; }));
    EXPECT_FALSE(CoinMagnet::Instance().IsActive);
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

// How each bar moves over a stretch of the run: how much game time passed, and whether the
// magnet's and the super shoes' bars drained by it or stood still.
struct Stretch {
    const char* what;
    bool paused;
    bool flying;
    bool magnetDrains;
    bool shoesDrain;
};

TEST_F(PowerupBarsHostTest, BarsDrainWithTheirTimersAcrossPauseAndFlight) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(Play("after 0.1 pickup coinMagnet\nafter 0.1 pickup superShoes\n"));
    Frames(3);
    // The newest power-up takes the first slot.
    int magnetPlace = -1, shoesPlace = -1;
    ASSERT_NE(Bar(PropType::coinmagnet, &magnetPlace), nullptr);
    ASSERT_NE(Bar(PropType::supershoes, &shoesPlace), nullptr);
    EXPECT_EQ(shoesPlace, 0);
    EXPECT_EQ(magnetPlace, 1);
    const float magnetLength = Duration(PropType::coinmagnet);
    const float shoesLength = Duration(PropType::supershoes);
    ASSERT_GT(magnetLength, 3);
    ASSERT_GT(shoesLength, 3);

    const Stretch table[] = {
        {"running", false, false, true, true},
        {"paused", true, false, false, false},
        {"resumed", false, false, true, true},
        {"flying", false, true, true, false},
    };
    for (const Stretch& s : table) {
        SCOPED_TRACE(s.what);
        Game* g = Game::Instance();
        if (s.paused) g->TriggerPause(true);
        if (s.flying) {
            ASSERT_NO_FATAL_FAILURE(Play("pickup flypack\n"));
            ASSERT_TRUE(FramesUntil(1, [] { return InState("Flypack"); }));
            Frames(2);
            // The jet pack has its own bar in the flight.
            EXPECT_NE(Bar(PropType::flypack), nullptr);
        }
        const double t0 = engine::Time::time();
        const float magnet0 = FillOf(PropType::coinmagnet);
        const float shoes0 = FillOf(PropType::supershoes);
        Frames(45);
        const auto elapsed = static_cast<float>(engine::Time::time() - t0);
        EXPECT_EQ(InState("Flypack"), s.flying);
        if (s.paused) {
            EXPECT_EQ(elapsed, 0.0f);
            g->TriggerPause(false);
        } else {
            EXPECT_GT(elapsed, 0.03f);  // a resume ramps the time scale back up
        }
        const float magnetDrop = magnet0 - FillOf(PropType::coinmagnet);
        const float shoesDrop = shoes0 - FillOf(PropType::supershoes);
        // Within a frame's time of what the timer lost.
        const float slack = 1.5f / 60.0f;
        const float magnetExpected = s.magnetDrains ? elapsed / magnetLength : 0.0f;
        const float shoesExpected = s.shoesDrain ? elapsed / shoesLength : 0.0f;
        EXPECT_NEAR(magnetDrop, magnetExpected, slack / magnetLength);
        EXPECT_NEAR(shoesDrop, shoesExpected, slack / shoesLength);
    }
}

}  // namespace

namespace {

TEST_F(PowerupBarsHostTest, AGameQuitWithPowerupsRunningLeavesNoneRunningToTheNextGame) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(StartRun());
    ASSERT_NO_FATAL_FAILURE(Play("after 0.1 pickup coinMagnet\nafter 0.1 pickup superShoes\n"));
    ASSERT_TRUE(FramesUntil(1, [] {
        return CoinMagnet::Instance().IsActive && SuperShoes::Instance().IsActive;
    }));
    game->Quit();
    game.reset();
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    EXPECT_FALSE(CoinMagnet::Instance().IsActive);
    EXPECT_FALSE(SuperShoes::Instance().IsActive);
    EXPECT_FALSE(SuperShoes::Instance().jumpingHigher);
    // The next run starts plain.
    ASSERT_NO_FATAL_FAILURE(StartRun());
    Frames(30);
    EXPECT_EQ(Bar(PropType::coinmagnet), nullptr);
    EXPECT_EQ(Bar(PropType::supershoes), nullptr);
}

}  // namespace
