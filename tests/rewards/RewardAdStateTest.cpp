// Video buttons by readiness and network state: the overlays, the lock and the shown event.
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "rewards/RewardAdState.h"
#include "screens/ResultsFixture.h"

namespace {

// Drives the manager and hand-built buttons through the layer's answers and stepped frames. SetUp
// fetches the manager before any button exists.
class RewardAdStateTest : public resultstest::ResultsTest {
public:
    void SetUp() override {
        ResultsTest::SetUp();
        LoadScene::finished = true;
        layer->Answer("isNetworkConnected", true);
        // engineOnline stays false in these tests, so a button that unlocks does so on the layer's
        // network answer, not on the engine's.
        EconomyServices::internetReachable = [this] { return engineOnline; };
        manager = RewardAdStateManager::instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        // SetUp may stop at its assertion with no manager, and TearDown still runs, hence the null
        // check. The frame after Destroy lets the removal finish before the base class tears down.
        if (manager != nullptr) engine::World::Current().Destroy(&manager->gameObject());
        Frames(1);
        ResultsTest::TearDown();
    }
    // A video button with its mask child and the two overlays under the mask.
    RewardAdBtn* MakeButton(const std::string& trackKey, bool active = true) {
        engine::GameObject* b = engine::GameObject::Create("VideoButton");
        // Assembled while inactive and switched on last, so the track key, mask and overlays are
        // in place when the button is first shown.
        b->SetActive(false);
        b->AddComponent<engine::Button>();
        RewardAdBtn* btn = b->AddComponent<RewardAdBtn>();
        btn->trackKey = trackKey;
        engine::GameObject* m = engine::GameObject::Create("Mask", &b->transform());
        RewardAdBtnMask* mask = m->AddComponent<RewardAdBtnMask>();
        mask->videoMask = engine::GameObject::Create("NoVideo", &m->transform());
        mask->networkMask = engine::GameObject::Create("NoNetwork", &m->transform());
        b->SetActive(active);
        return btn;
    }
    static bool Interactable(RewardAdBtn* b) { return b->btn.Get()->interactable; }
    static bool MaskUp(RewardAdBtn* b) {
        return b->getRewardAdBtnMask()->gameObject().activeSelf();
    }
    static bool NoVideo(RewardAdBtn* b) {
        return b->getRewardAdBtnMask()->videoMask.Get()->activeSelf();
    }
    static bool NoNetwork(RewardAdBtn* b) {
        return b->getRewardAdBtnMask()->networkMask.Get()->activeSelf();
    }
    // Counts recorded trackEvent calls whose first argument is this key. get_if gives null for
    // another argument type and the optional may be empty, so both are checked before the text is
    // read.
    int Shown(const std::string& key) {
        int n = 0;
        for (const auto& c : layer->Calls())
            if (c.method == "trackEvent" && !c.args.empty())
                if (const auto* t = std::get_if<std::optional<std::string>>(&c.args[0]);
                    t != nullptr && *t && **t == key)
                    ++n;
        return n;
    }
    // Hides and shows the button again (a screen closing and opening).
    void Reshow(RewardAdBtn* b) {
        b->gameObject().SetActive(false);
        b->gameObject().SetActive(true);
    }

    RewardAdStateManager* manager = nullptr;
    bool engineOnline = false;
};

struct AvailabilityCase {
    std::string name;
    bool online, ready;
    bool interactable, maskUp, noVideo, noNetwork;
};

class Availability : public RewardAdStateTest,
                     public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(Availability, SetsTheButtonsLook) {
    const AvailabilityCase& c = GetParam();
    layer->Answer("isNetworkConnected", c.online);
    VideoReady(c.ready);
    // No frame runs in this test, so the manager's flag is set here by hand instead of waiting for
    // a poll to take up the layer's answer.
    manager->sdkNetworkReachable = c.online;
    RewardAdBtn* b = MakeButton("Video_Free_Show");
    EXPECT_EQ(Interactable(b), c.interactable);
    EXPECT_EQ(MaskUp(b), c.maskUp);
    EXPECT_EQ(NoVideo(b), c.noVideo);
    // Being offline outranks a missing video: with both, the network overlay alone is up.
    EXPECT_EQ(NoNetwork(b), c.noNetwork);
    EXPECT_EQ(Shown("Video_Free_Show"), c.interactable ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Videos, Availability,
    ::testing::Values(AvailabilityCase{"OnlineAndReady", true, true, true, false, false, false},
                      AvailabilityCase{"OnlineNotReady", true, false, false, true, true, false},
                      AvailabilityCase{"Offline", false, true, false, true, false, true},
                      AvailabilityCase{"OfflineNotReady", false, false, false, true, false, true}),
    [](const ::testing::TestParamInfo<AvailabilityCase>& p) { return p.param.name; });

TEST_F(RewardAdStateTest, ALoadedVideoUnlocksTheButtonsAtTheNextPoll) {
    VideoReady(false);
    RewardAdBtn* b = MakeButton("Video_Free_Show");
    ASSERT_FALSE(Interactable(b));
    Frames(130);  // the poll starts 2 s after the manager
    // VideoReady is not called again, so this event is what makes the video ready; the poll then
    // carries that to the button.
    SorvoSdkListener::OnAdEvent(SorvoSdk::AdEventType::RewardAdLoadCompleted, -1, "reward", 0);
    EXPECT_FALSE(Interactable(b));  // the event alone refreshes nothing
    Frames(70);
    EXPECT_TRUE(Interactable(b));
    EXPECT_FALSE(MaskUp(b));
}

TEST_F(RewardAdStateTest, TheNetworkGoingAwayLocksTheButtonsWithinASecond) {
    VideoReady(true);
    RewardAdBtn* b = MakeButton("Video_Free_Show");
    Frames(130);
    // Still unlocked after the first poll, so the lock below comes from the changed answer and not
    // from the poll starting.
    ASSERT_TRUE(Interactable(b));
    layer->Answer("isNetworkConnected", false);
    Frames(70);
    EXPECT_FALSE(Interactable(b));
    EXPECT_TRUE(NoNetwork(b));
}

TEST_F(RewardAdStateTest, TheGameOverButtonReportsItsFirstShowingAndEveryThirdAfter) {
    VideoReady(true);
    RewardAdBtn* b = MakeButton("Video_GameOver_Show");
    // MakeButton is showing 1 and the loop adds six, seven in all.
    for (int i = 1; i < 7; ++i)
        Reshow(b);
    EXPECT_EQ(Shown("Video_GameOver_Show"), 3);  // showings 1, 4 and 7
}

TEST_F(RewardAdStateTest, AButtonShownTwiceWithoutHidingReportsOnce) {
    VideoReady(true);
    RewardAdBtn* b = MakeButton("Video_Free_Show");
    // Both calls refresh a button that stays active. The event belongs to a showing, not to a
    // refresh, so the count stays at 1.
    manager->checkNetworkAndRewardAdState(true);
    b->getRewardAdBtnMask()->updateBtnActiveState(true);
    EXPECT_EQ(Shown("Video_Free_Show"), 1);
}

TEST_F(RewardAdStateTest, ADestroyedButtonLeavesTheListAtTheNextCheck) {
    VideoReady(true);
    RewardAdBtn* b = MakeButton("Video_Free_Show");
    MakeButton("Other");
    EXPECT_EQ(manager->MaskCount(), 2u);
    engine::World::Current().Destroy(&b->gameObject());
    // The frame completes the destruction; the check then drops the dead entry and keeps the other
    // button's, taking the count from 2 to 1.
    Frames(1);
    manager->checkNetworkAndRewardAdState(false);
    EXPECT_EQ(manager->MaskCount(), 1u);
}

}  // namespace
