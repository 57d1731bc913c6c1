// The box screen's free-view label in the assembled game: the countdown of the free-view
// cool-down "FreeViewKeys" in the free box's corner, blank once it is over, on an injected clock.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "BootedGameFixture.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "rewards/UnlockTips.h"
#include "screens/videos/FreeVideoOffers.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr const char* kLabel = "UIRoot/Screens/CardOpenScreen/Shop/Blue/FreeViewTime";

class FreeViewLabelHostTest : public hosttest::BootedGameTest {
protected:
    FreeViewLabelHostTest() : BootedGameTest("free-view-") { overrides = {"clearTrack=true"}; }
    void SetUp() override {
        BootedGameTest::SetUp();
        PlayerInfo::ReleaseInstanceForTests();
        WatchFreeViewSystem::Instance().ClearForTests();
        ASSERT_NO_FATAL_FAILURE(BootToMenu());
        LocalDB::UpdateTutorialStep(18);
        Self::PlayerPrefsSelfSelf::DeleteKey(RestorePurchaseHelper::timeKey);
        // The device clock from here on is the test's (the host's own stands in until now).
        clock_.SetUnixSeconds(1'800'000'000);
        engine::SetWallClock(&clock_);
    }
    void TearDown() override {
        engine::SetWallClock(nullptr);
        WatchFreeViewSystem::Instance().ClearForTests();
        BootedGameTest::TearDown();
    }
    engine::Text* Label() {
        engine::GameObject* g = engine::GameObject::Find(kLabel);
        return g != nullptr ? g->GetComponent<engine::Text>() : nullptr;
    }
    engine::ManualWallClock clock_;
};

TEST_F(FreeViewLabelHostTest, TheBoxScreenShowsTheFreeViewCountdownUntilItIsOver) {
    PlayLines("after 0.5 tap UIRoot/BottomBar/Tabs/CardBtn\non screen CardOpenScreen none\n"
              "after 0.2 none\n");
    engine::GameObject* g = engine::GameObject::Find(kLabel);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->activeInHierarchy());
    ASSERT_NE(g->GetComponent<RestorePurchaseHelper>(), nullptr);
    ASSERT_NE(Label(), nullptr);
    // Registered when the label was made; nothing started it: blank.
    EXPECT_EQ(Label()->text, "");
    // A second label registering the key shares the one entry: its countdown goes on.
    struct Case {
        const char* what;
        bool start;        // the cool-down is started at this step
        int advance;       // seconds the clock moves before the frame
        const char* text;  // the label after the frame
    };
    const Case cases[] = {
        {"started now", true, 0, "CD 03:00"},
        {"75 seconds on", false, 75, "CD 01:45"},
        {"a second label changes nothing", false, 0, "CD 01:45"},
        {"the last second", false, 104, "CD 00:01"},
        {"no time left", false, 1, ""},
        {"over", false, 1, ""},
        {"started again, then the clock set back", true, -40, "CD 03:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.start) WatchFreeViewSystem::Instance().SetFreeTime(RestorePurchaseHelper::timeKey);
        if (std::string(c.what) == "a second label changes nothing")
            g->AddComponent<RestorePurchaseHelper>();
        clock_.Advance(std::chrono::seconds(c.advance));
        Frames(1);
        EXPECT_EQ(Label()->text, c.text);
        EXPECT_EQ(RestorePurchaseHelper::LabelText(), c.text);
    }
}

}  // namespace
