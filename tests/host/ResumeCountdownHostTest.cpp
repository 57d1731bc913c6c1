// The in-run display's resume countdown in the assembled game: with "resumeCountdown" on,
// leaving the pause popup holds the run behind the seconds counting down (1.75 times faster
// than real time) in the display's countdown labels; when they are over the labels go and the
// run goes on. Without the setting the run goes on at once and the labels stay hidden.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "run/Game.h"
#include "ui/run/IngameScreen.h"

namespace {

constexpr const char* kCountdown = "UIRoot/Screens/IngameUI/Panel/Countdown";
constexpr const char* kCaption = "UIRoot/Screens/IngameUI/Panel/CountdownStarting";

bool Shown(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go != nullptr && go->activeInHierarchy();
}

std::string Seconds() {
    IngameScreen* screen = IngameScreen::instance();
    engine::Text* t = screen != nullptr ? screen->countdownLabel.Get() : nullptr;
    return t != nullptr ? t->text : "<none>";
}

struct ResumeCase {
    const char* name;
    bool countdown;  // the setting
};

class ResumeCountdownHostTest : public hosttest::BootedGameTest,
                                public ::testing::WithParamInterface<ResumeCase> {
protected:
    ResumeCountdownHostTest() : BootedGameTest("resume-countdown-") {
        overrides = {"clearTrack=true", "menuSalePopups=false", "autoSubscribePopup=false",
                     std::string("resumeCountdown=") + (GetParam().countdown ? "true" : "false")};
    }
    void PausedAndContinued() {
        PlayLines("after 2 tap GoBtn\non state Running none\nafter 3 tap PauseBtn\n"
                  "on screen PausePopup none\n");
        ASSERT_TRUE(Game::Instance()->isPaused());
        PlayLines("after 1 tap ContinueBtn\n", 2);
    }
};

TEST_P(ResumeCountdownHostTest, LeavingThePausePopupResumesAtOnceOrAfterTheCountdown) {
    ASSERT_NO_FATAL_FAILURE(BootToMenu());
    ASSERT_NO_FATAL_FAILURE(PausedAndContinued());
    Game* g = Game::Instance();
    IngameScreen* screen = IngameScreen::instance();
    ASSERT_NE(screen, nullptr);
    if (!GetParam().countdown) {
        EXPECT_FALSE(g->isPaused());
        EXPECT_FALSE(screen->countingDown());
        EXPECT_FALSE(Shown(kCountdown));
        EXPECT_FALSE(Shown(kCaption));
        return;
    }
    // Held: three seconds counted at 1.75 a real second, about 1.7 s of real time.
    EXPECT_TRUE(g->isPaused());
    EXPECT_TRUE(screen->countingDown());
    EXPECT_TRUE(FramesUntil(3, [] { return Shown(kCountdown); }));
    EXPECT_TRUE(Shown(kCaption));
    EXPECT_EQ(Seconds(), "3");
    EXPECT_TRUE(FramesUntil(60, [] { return Seconds() == "2"; }));
    EXPECT_TRUE(g->isPaused());
    EXPECT_TRUE(FramesUntil(60, [] { return Seconds() == "1"; }));
    EXPECT_TRUE(g->isPaused());
    EXPECT_TRUE(FramesUntil(60, [g] { return !g->isPaused(); }));
    EXPECT_FALSE(screen->countingDown());
    EXPECT_FALSE(Shown(kCountdown));
    EXPECT_FALSE(Shown(kCaption));
    EXPECT_EQ(Seconds(), "");
}

INSTANTIATE_TEST_SUITE_P(Settings, ResumeCountdownHostTest,
                         ::testing::Values(ResumeCase{"AtOnce", false},
                                           ResumeCase{"CountedDown", true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
