// The sling run in the booted game: the layout built once from the scene's templates and kept
// out of sight, moved over the track and shown by the rope pickup, the first run's tilt hint
// on the in-run screen with the game frozen until the device tilts, and everything hidden and
// cleared again when the runner is back in Running.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "engine/Input.h"
#include "host/RunReport.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/sections/FallingRun.h"
#include "powerups/sections/MineCar.h"
#include "powerups/sections/SlingLayout.h"
#include "powerups/sections/SlingRun.h"
#include "profile/LocalDB.h"
#include "run/Game.h"
#include "run/track/TrackObject.h"
#include "ui/framework/UIScreenController.h"
#include "ui/run/IngameScreen.h"

namespace {

class SlingRunHostTest : public hosttest::BootedGameTest {
protected:
    SlingRunHostTest() : BootedGameTest("sling-host-") {
        overrides = {"clearTrack=true", "trackPieceOrder=Track/Pieces/SlingStretch"};
    }
    void TearDown() override {
        engine::Input::SetAcceleration({});  // the sensor is process-wide
        BootedGameTest::TearDown();
    }
    static bool TiltHintShown() {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        auto* s = c != nullptr ? dynamic_cast<IngameScreen*>(c->GetScreenFromCache("IngameUI"))
                               : nullptr;
        engine::GameObject* tip = s != nullptr ? s->WavePhonetip.Get() : nullptr;
        return tip != nullptr && tip->activeSelf();
    }
    // Whether the layout is at rest: out of sight, its line and clouds hidden, no coin taken
    // from the pool, the rope hidden.
    static void ExpectAtRest(const SlingRunLineAndCoinManager& m, const std::string& when) {
        EXPECT_EQ(m.lineAndCoin.Get()->position(), engine::Vector3(0, 1000, 0)) << when;
        EXPECT_FALSE(m.lineParent.Get()->gameObject().activeSelf()) << when;
        for (const auto& y : m.yuns) EXPECT_FALSE(y.Get()->activeSelf()) << when;
        for (const auto& c : m.allCoins) EXPECT_FALSE(c.Get()->IsActivated()) << when;
        for (const auto& l : m.coin_line)
            EXPECT_FALSE(l.Get()->gameObject().GetComponent<TrackObject>()->IsActivated()) << when;
        EXPECT_FALSE(SlingRun::Instance()->RopeShown()) << when;
    }
};

TEST_F(SlingRunHostTest, TheLayoutIsBuiltOnceShownForTheSlingAndClearedAfterTheLanding) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(30);
    SlingRunLineAndCoinManager* m = SlingRunLineAndCoinManager::Instance();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(FramesUntil(5, [m] { return m->Built(); }));
    // The spline runs from 120 to 2400 past the root: the layout reaches 500 beyond it.
    EXPECT_EQ(m->placements.size(), 18u);  // every 150 from 120 while below 2750
    EXPECT_EQ(m->coin_line.size() + m->coinFangs.size(), m->placements.size());
    EXPECT_EQ(m->yuns.size(), 5u);                                    // every 600 below 2900
    EXPECT_EQ(m->lineParent.Get()->childCount(), 10u);  // start, 8 segments, end
    EXPECT_EQ(m->cur_x_coinline.size(), 26u);
    ASSERT_FALSE(m->coin_line.empty());
    EXPECT_TRUE(m->coin_line.front().Get()->IsSlingmode_nocoin);
    size_t line = 0;
    for (const sling::CoinPlacement& p : m->placements) {
        if (p.kind != sling::CoinPlacement::Kind::Line) continue;
        const CoinLine* l = m->coin_line[line++].Get();
        EXPECT_EQ(l->IsSlingModeCoinline, p.slanted) << line;
        EXPECT_EQ(l->Isslingmode_right, p.right) << line;
        EXPECT_EQ(l->transform().localPosition(), p.position) << line;
    }
    ExpectAtRest(*m, "on the menu");

    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(15, [] { return InState("SlingRun"); }));
    // The pickup put the layout 90 up over itself and showed it.
    const float rootZ = m->lineAndCoin.Get()->position().z;
    EXPECT_EQ(m->lineAndCoin.Get()->position(), engine::Vector3(0, 90, rootZ));
    EXPECT_NEAR(rootZ, Character::Instance()->transform().position().z, 12);
    EXPECT_TRUE(m->lineParent.Get()->gameObject().activeSelf());
    for (const auto& y : m->yuns) EXPECT_TRUE(y.Get()->activeSelf());
    for (const auto& c : m->allCoins) EXPECT_TRUE(c.Get()->IsActivated());
    EXPECT_TRUE(SlingRun::Instance()->RopeShown());
    EXPECT_TRUE(Game::Instance()->CurrentState() == SlingRun::Instance());
    EXPECT_FALSE(Character::Instance()->detectCollisions);

    // Hooked on, the first sling run freezes the game under the tilt hint.
    ASSERT_TRUE(FramesUntil(5, [] { return SlingRun::Instance()->phase == SlingPhase::Guide; }));
    Frames(3);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(TiltHintShown());
    Frames(200);  // past the 2 s: still waiting for the tilt
    EXPECT_EQ(SlingRun::Instance()->phase, SlingPhase::Guide);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    engine::Input::SetAcceleration({-0.5f, 0, 0});
    Frames(3);
    EXPECT_EQ(SlingRun::Instance()->phase, SlingPhase::Slide);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(TiltHintShown());
    EXPECT_FALSE(LocalDB::IsfirstGuideSlingRun());
    // Swinging left: half the 30 degrees.
    Frames(120);
    EXPECT_NEAR(SlingRun::Instance()->swingDegrees, -15, 0.5);

    ASSERT_TRUE(FramesUntil(20, [] { return InState("Running"); }));
    ExpectAtRest(*m, "after the landing");
    EXPECT_TRUE(Character::Instance()->detectCollisions);
    EXPECT_FALSE(SlingRun::Instance()->isActive);
    EXPECT_EQ(SlingRun::Instance()->Spline(), nullptr);
    EXPECT_EQ(SlingRun::Instance()->CameraCongfig(), nullptr);
    // The runner comes down from the drop onto the track and runs on in its lane.
    ASSERT_TRUE(FramesUntil(5, [] { return Character::Instance()->transform().position().y < 1; }));
    const float z = Character::Instance()->transform().position().z;
    Frames(60);
    EXPECT_GT(Character::Instance()->transform().position().z, z + 50);
    EXPECT_TRUE(InState("Running"));
}

TEST_F(SlingRunHostTest, OnADeviceThatNeverTiltsATouchEndsTheGuide) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(30);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(15, [] { return SlingRun::Instance()->phase == SlingPhase::Guide; }));
    Frames(150);  // past the 2 s; the sensor reads nothing
    ASSERT_EQ(SlingRun::Instance()->phase, SlingPhase::Guide);
    // A finger down on the open sky in the middle of the screen.
    const engine::Vector2 middle{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, middle);
    Frames(1);
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, middle);
    Frames(2);
    EXPECT_EQ(SlingRun::Instance()->phase, SlingPhase::Slide);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(TiltHintShown());
    // Never tilted, it hangs straight down.
    Frames(60);
    EXPECT_EQ(SlingRun::Instance()->swingDegrees, 0);
}

TEST_F(SlingRunHostTest, WithNeitherATiltNorATouchTheGuideEndsAtItsTimeOut) {
    BootToMenu();
    LocalDB::UpdateTutorialStep(30);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(15, [] { return SlingRun::Instance()->phase == SlingPhase::Guide; }));
    // Frozen, well past the two seconds, short of the time-out.
    Frames(static_cast<int>((sling::kGuideTimeOut - 1) * 60));
    ASSERT_EQ(SlingRun::Instance()->phase, SlingPhase::Guide);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(TiltHintShown());
    // The time-out ends it: the slide starts and the guide counts as shown.
    ASSERT_TRUE(FramesUntil(2, [] { return SlingRun::Instance()->phase == SlingPhase::Slide; }));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(TiltHintShown());
    EXPECT_FALSE(LocalDB::IsfirstGuideSlingRun());
    ASSERT_TRUE(FramesUntil(30, [] { return InState("Running"); }));
}

TEST_F(SlingRunHostTest, EnteredWithoutTheRopesHandOverTheRunGoesOnRunning) {
    overrides = {"clearTrack=true"};  // the ordinary track: no rope to take
    BootToMenu();
    LocalDB::UpdateTutorialStep(30);
    Game::Instance()->StartGame();
    ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    Game::Instance()->ChangeState(SlingRun::Instance());
    Frames(2);
    EXPECT_TRUE(InState("Running"));
    EXPECT_FALSE(SlingRun::Instance()->isActive);
    EXPECT_FALSE(SlingRun::Instance()->RopeShown());
    const float z = Character::Instance()->transform().position().z;
    Frames(30);
    EXPECT_GT(Character::Instance()->transform().position().z, z + 10);
}

// The report listens to process-wide section events (the sling's phases, the falling run, the
// mine cart); a report that outlives its game must leave none of them holding it.
TEST_F(SlingRunHostTest, AReportThatOutlivesItsGameLeavesNoProcessWideEventHoldingIt) {
    const auto file = data.parent_path() / (data.filename().string() + "-report.jsonl");
    auto listeners = [] {
        return SlingRun::OnPhase.Count() + FallingRun::OnFallStarted.Count() +
               FallingRun::OnFallEnded.Count() + FallingRun::OnFallingRunLeft.Count() +
               MineCar::Instance().OnMineCarStart.Count() + MineCar::Instance().OnMineCarStop.Count();
    };
    auto report = std::make_unique<host::RunReport>();
    ASSERT_TRUE(report->Open(file));
    BootToMenu();
    const size_t others = listeners();  // the game's own
    report->AfterFrame();
    EXPECT_EQ(listeners(), others + 6);  // the report listens to all six
    game->Quit();
    game.reset();
    const size_t withReport = listeners();
    report.reset();
    EXPECT_EQ(listeners(), withReport - 6);
    std::filesystem::remove(file);
}

}  // namespace
