// The age gate's year wheel in the booted game, on its first start: the wheel lists the last
// hundred years, "--" and this year, opens on "--", steps a year back or on with its buttons
// (wrapping at both ends), and the birth year stored is still the key pad's.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "engine/World.h"
#include "engine/ui/UiSystem.h"
#include "profile/LocalDB.h"
#include "social/AgeScreen.h"
#include "ui/framework/UIScreenController.h"

namespace hosttest {
namespace {

constexpr const char* kWheel = "UIRoot/Screens/AgeScreen/YearWheel";

class AgeWheelHostTest : public BootedGameTest {
protected:
    AgeWheelHostTest() : BootedGameTest("age-wheel-") {}
    // A first start: no birth year stored, so the age gate holds the menu back.
    void BootToAgeScreen() {
        ASSERT_NO_FATAL_FAILURE(StartHostAtAgeGate());
        ASSERT_TRUE(FramesUntil(20, [] {
            UIScreenController* c = UIScreenController::InstanceOrNull();
            return c != nullptr && c->GetTopScreenName() == "AgeScreen";
        }));
        Frames(2);
    }
    static std::string Shown() {
        engine::GameObject* g = engine::World::Current().Find(std::string(kWheel) + "/Year");
        auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
};

TEST_F(AgeWheelHostTest, TheWheelStepsThroughTheYearsAndTheKeyPadDecidesTheBirthYear) {
    ASSERT_NO_FATAL_FAILURE(BootToAgeScreen());
    engine::GameObject* go = engine::World::Current().Find(kWheel);
    ASSERT_NE(go, nullptr);
    AgeScrollView* wheel = go->GetComponent<AgeScrollView>();
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->Items().size(), 102u);
    EXPECT_EQ(wheel->Items()[0].yearData, "1926");
    EXPECT_EQ(wheel->Items()[99].yearData, "2025");
    EXPECT_EQ(wheel->Items()[100].yearData, "--");
    EXPECT_EQ(wheel->Items()[101].yearData, "2026");
    EXPECT_EQ(wheel->curItemIdx, 100);
    EXPECT_EQ(Shown(), "--");

    // The buttons, as the player taps them.
    const struct {
        const char* button;
        int index;
        const char* shown;
    } taps[] = {{"UpBtn", 99, "2025"}, {"DownBtn", 100, "--"}, {"DownBtn", 101, "2026"},
                {"DownBtn", 0, "1926"}, {"UpBtn", 101, "2026"}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.button);
        ASSERT_TRUE(engine::UiDriver::Click(std::string(kWheel) + "/" + t.button));
        Frames(1);
        EXPECT_EQ(wheel->curItemIdx, t.index);
        EXPECT_EQ(Shown(), t.shown);
    }
    // A settled index out of the list wraps into it.
    const struct {
        int settled, index;
    } wraps[] = {{-1, 101}, {-102, 0}, {-103, 101}, {102, 0}, {205, 1}, {50, 50}};
    for (const auto& w : wraps) {
        wheel->OnItemSelected(w.settled);
        EXPECT_EQ(wheel->curItemIdx, w.index) << w.settled;
    }

    // The wheel stands on a year; the pad's age decides the birth year all the same.
    PlayLines("tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n");
    EXPECT_EQ(LocalDB::GetUserBornYear(), 2026 - 20);
}

}  // namespace
}  // namespace hosttest
