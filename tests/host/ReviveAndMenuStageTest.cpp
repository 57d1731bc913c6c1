// The revive and the menu stage in the assembled game: the city scene with its real track, the
// dying state, the revive popup and the revive sequence. A revive empties the track around and
// ahead of the runner, the offer comes when the dying state's own phases end, a run's end puts
// the runner back on the menu stage, a card bag picked up in a run shows its banner, and a
// "JetpakFall" trigger ends a flight early. The runner stands on the track's own lanes wherever
// it is put down, and a video revive keeps the banner and interstitials away for the rest of
// its run only.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "character/Revive.h"
#include "character/Runner.h"
#include "character/Running.h"
#include "core/LoadScene.h"
#include "definitions/EconomyServices.h"
#include "definitions/XGlobal.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Renderer.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "host/GameHost.h"
#include "native/NativeLayer.h"
#include "native/ScriptedNativeLayer.h"
#include "native/SorvoSdk.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/sections/Flypack.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/track/TrackController.h"
#include "run/track/TrackObstacle.h"
#include "run/track/TrackPiece.h"
#include "ui/framework/UIScreenController.h"

namespace {

constexpr float kSwipe = 200;  // screen pixels, far beyond the least swipe

class ReviveAndMenuStageTest : public hosttest::BootedGameTest {
protected:
    ReviveAndMenuStageTest() : BootedGameTest("revive-stage-") {}
    void Boot() { BootToMenu(); }
    static CharacterState* State() {
        Game* g = Game::Instance();
        return g != nullptr ? g->CurrentState() : nullptr;
    }
    static bool InState(std::string_view name) {
        CharacterState* s = State();
        return s != nullptr && s->StateName() == name;
    }
    static std::string Popup() {
        UIScreenController* c = UIScreenController::InstanceOrNull();
        return c != nullptr ? c->GetCurrentPopupName() : std::string();
    }
    // From the menu into a run on the real track.
    void StartRun() {
        // A player past the first run's tutorial: its piece holds the run at its hints and sends
        // a crash back to a checkpoint, and these runs are about crashes.
        PlayerInfo::Instance().tutorialCompleted(true);
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
    }
    float RunnerZ() const { return runner->RunnerTransform().position().z; }
    // The torso of the runner's figure (a new player's is the cat's).
    engine::MeshRenderer* Body() const {
        engine::Transform* body = runner->RunnerTransform().Find("CharacterModel/Tabbo/Body/Torso");
        return body != nullptr ? body->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    }
    static bool Hidden(const TrackObstacle& o) { return o.transform().position().y < -1000; }
    // A swipe on the screen, as a finger makes it over three frames, towards `lane`; then the
    // frames until the lane change ends (slow just after a revive, whose speed ramps up).
    void Swipe(int lane) {
        const float dx = lane < runner->TrackIndex() ? -kSwipe : kSwipe;
        const engine::Vector2 c(static_cast<float>(engine::Screen::width()) / 2,
                                static_cast<float>(engine::Screen::height()) / 2);
        engine::Input::QueueTouch(0, engine::TouchPhase::Began, c);
        engine::Input::QueueTouch(0, engine::TouchPhase::Moved, c + engine::Vector2(dx, 0));
        engine::Input::QueueTouch(0, engine::TouchPhase::Ended, c + engine::Vector2(dx, 0));
        FramesUntil(3, [&] { return runner->TrackIndex() == lane; });
    }
    // The world x of a lane of the current track at the runner's distance.
    float LaneX(int lane) const {
        const TrackController* t = TrackController::Instance();
        return t->GetPosition(t->GetTrackX(lane), RunnerZ()).x;
    }
    // The runner stands in `lane`, at that lane's world x, and stays there running on.
    void ExpectInLane(int lane, const std::string& where) {
        EXPECT_EQ(runner->TrackIndex(), lane) << where;
        EXPECT_NEAR(runner->RunnerTransform().position().x, LaneX(lane), 0.01f) << where;
        Frames(10);
        EXPECT_EQ(runner->TrackIndex(), lane) << where << ", running on";
        EXPECT_NEAR(runner->RunnerTransform().position().x, LaneX(lane), 0.01f)
            << where << ", running on";
    }
    // A video revive from the revive offer that is up.
    void ReviveByVideo() {
        layer->Answer("hasRewardAd", true);
        Frames(5);
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/SaveMePopup/Window/WatchVideoBtn"));
        native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
        ASSERT_TRUE(FramesUntil(3, [] { return InState("Running"); }));
    }

};

TEST_F(ReviveAndMenuStageTest, AReviveEmptiesTheTrackAroundTheFatalHitAndTheRunnerRunsItsLength) {
    Boot();
    StartRun();
    // The track's own obstacles end the run of a runner that does not steer.
    ASSERT_TRUE(FramesUntil(30, [] { return InState("Die"); }));
    const double hitAt = engine::Time::time();
    const float deathZ = RunnerZ();
    Game* g = Game::Instance();
    Revive* revive = Revive::Instance();
    ASSERT_NE(revive, nullptr);
    const float cleared = revive->ClearDistance(g->NormalizedGameSpeed());
    const float from = deathZ - revive->RemoveObstaclesBehind, to = deathZ + cleared;
    TrackController* track = TrackController::Instance();
    ASSERT_NE(track, nullptr);
    int inStretch = 0;
    for (TrackPiece* p : track->activePieces())
        for (TrackObstacle* o : p->obstacles())
            if (o->NearZ() >= from && o->NearZ() < to && !Hidden(*o)) ++inStretch;
    ASSERT_GT(inStretch, 0) << "the obstacle that killed lies in the stretch";

    // The offer comes when the dying state's phases end (the settling and the 2 s rope).
    ASSERT_TRUE(FramesUntil(10, [] { return Popup() == "SaveMePopup"; }));
    EXPECT_LT(engine::Time::time() - hitAt, 3.0);
    EXPECT_GT(engine::Time::time() - hitAt, 2.0);

    // A rewarded video pays for the revive.
    layer->Answer("hasRewardAd", true);
    ASSERT_TRUE(FramesUntil(2, [] {
        return engine::UiDriver::Click("UIRoot/Popups/SaveMePopup/Window/WatchVideoBtn");
    }));
    native::ScriptedNativeLayer::Post("onReceiveReward", "0|100|" + XGlobal::rewardVideoTag);
    ASSERT_TRUE(FramesUntil(2, [] { return InState("Running"); }));

    // Every obstacle of the stretch is out of the way, the one that killed among them.
    for (TrackPiece* p : track->activePieces())
        for (TrackObstacle* o : p->obstacles()) {
            if (o->NearZ() >= from && o->NearZ() < to) {
                EXPECT_TRUE(Hidden(*o)) << o->gameObject().name() << " at z " << o->NearZ();
            }
        }
    // The runner runs the whole emptied stretch alive.
    ASSERT_TRUE(FramesUntil(10, [&] { return RunnerZ() >= to || !InState("Running"); }));
    EXPECT_TRUE(InState("Running"));
    EXPECT_GE(RunnerZ(), to);
    EXPECT_FALSE(g->isDead);
}

TEST_F(ReviveAndMenuStageTest, AfterARunTheRunnerStandsOnTheMenuStageAgain) {
    overrides = {"clearTrack=true"};  // the crash is the test's own
    Boot();
    const engine::Vector3 menuPlace = runner->RunnerTransform().position();
    engine::MeshRenderer* body = Body();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->isVisible());  // the menu's camera sees the runner before the first run
    StartRun();
    Frames(60);
    ASSERT_GT(RunnerZ(), menuPlace.z + 50);  // the run took the runner down the track
    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    ASSERT_TRUE(FramesUntil(10, [] { return Popup() == "SaveMePopup"; }));
    Frames(70);  // the first second of the offer ignores a cancel
    ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/SaveMePopup/Window/CancelBtn"));
    ASSERT_TRUE(FramesUntil(20, [] { return Game::Instance()->IsInTopMenu.Value(); }));
    // The results screen of a run without coins gives way to the menu by itself; a claim
    // button, when shown, is tapped.
    ASSERT_TRUE(FramesUntil(20, [] {
        engine::UiDriver::Click("UIRoot/Screens/GameoverUI/Panel/ClaimBtn");
        return OnMenu();
    }));
    Frames(2);
    engine::GameObject& go = runner->RunnerTransform().gameObject();
    EXPECT_TRUE(go.activeInHierarchy());
    EXPECT_TRUE(body->isActiveAndEnabled());
    EXPECT_TRUE(body->isVisible());
    const engine::Vector3 at = runner->RunnerTransform().position();
    EXPECT_NEAR(at.x, menuPlace.x, 0.5f);
    EXPECT_NEAR(at.z, menuPlace.z, 0.5f);
    EXPECT_NEAR(at.y, menuPlace.y, 1.0f);
    EXPECT_TRUE(runner->IsGrounded());
}

TEST_F(ReviveAndMenuStageTest, AVideoTapWithoutAVideoSaysSoAndLeavesTheOtherChoicesOpen) {
    overrides = {"clearTrack=true"};  // the crash is the test's own
    Boot();
    StartRun();
    Frames(30);
    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    ASSERT_TRUE(FramesUntil(10, [] { return Popup() == "SaveMePopup"; }));
    // A new player's offer shows the video button only; no video is ready.
    const std::string w = "UIRoot/Popups/SaveMePopup/Window/";
    engine::GameObject* loading = engine::GameObject::Find(w + "Loading");
    Frames(70);  // the first second of the offer ignores a cancel
    ASSERT_TRUE(engine::UiDriver::Click(w + "WatchVideoBtn"));
    EXPECT_EQ(layer->CallCount("showRewardAd"), 0);
    // The tip says it at once; no loading mask covers the popup, whose clock runs on.
    engine::GameObject* tip = engine::GameObject::Find("UIRoot/TipLayer/NetError");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->activeInHierarchy());
    EXPECT_TRUE(loading == nullptr || !loading->activeInHierarchy());
    EXPECT_EQ(Popup(), "SaveMePopup");
    Frames(1);
    // The cancel can be tapped at once: the run ends without waiting out the clock.
    ASSERT_TRUE(engine::UiDriver::Click(w + "CancelBtn"));
    Frames(1);
    EXPECT_NE(Popup(), "SaveMePopup");
    EXPECT_TRUE(Game::Instance()->isDead);
}

TEST_F(ReviveAndMenuStageTest, ACardBagPickedUpInARunShowsItsBannerForThreeSeconds) {
    Boot();
    StartRun();
    engine::World& w = game->world();
    engine::GameObject* go = w.CreateObject("Pickup cardBag");
    go->transform().SetPosition(runner->RunnerTransform().position());
    go->AddComponent<CarBagPikckup>();
    TrackPickup* p = go->GetComponent<TrackPickup>();
    p->OnActivate();
    TrackPickup::Touch(*go, PickupParticles::Instance());
    engine::GameObject* banner = engine::GameObject::Find("UIRoot/TipLayer/BounsCardBag");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    engine::Transform* count = banner->transform().Find("Text");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->gameObject().GetComponent<engine::Text>()->text, "x1");
    Frames(2 * 60);
    EXPECT_TRUE(banner->activeInHierarchy());
    Frames(70);
    EXPECT_FALSE(banner->activeInHierarchy());
}

TEST_F(ReviveAndMenuStageTest, AJetPackFallTriggerEndsTheFlightEarly) {
    Boot();
    StartRun();
    Frames(30);
    Game::Instance()->PickupFlypack();
    ASSERT_TRUE(FramesUntil(1, [] { return InState("Flypack"); }));
    Flypack* flight = Flypack::Instance();
    ASSERT_NE(flight, nullptr);
    // Past the take-off, a "JetpakFall" trigger across the flight's path, just ahead.
    ASSERT_TRUE(FramesUntil(3, [&] { return flight->isActive && engine::Time::time() >
                                                                    flight->startTime + 0.5; }));
    ASSERT_TRUE(InState("Flypack"));
    const double fallAt = engine::Time::time();
    engine::GameObject* fall = game->world().CreateObject("JetpakFall");
    const engine::Vector3 at = runner->RunnerTransform().position();
    fall->transform().SetPosition({at.x, at.y, at.z + 20});
    auto* box = fall->AddComponent<engine::BoxCollider>();
    box->size = {200, 400, 10};
    box->isTrigger = true;
    ASSERT_TRUE(FramesUntil(2, [] { return InState("Running"); }));
    EXPECT_FALSE(flight->isActive);
    // Long before the flight's own end.
    EXPECT_LT(engine::Time::time() - fallAt, 1.0);
    EXPECT_GT(flight->extendedFlyDuration, 2.0f);
}

}  // namespace

namespace {

// The track's lanes are 20 apart with the middle one at world x = 0; its lane offsets are its
// own (0, 20, 40), so a runner that took an offset for a world x stood a lane off.
TEST_F(ReviveAndMenuStageTest, TheRunnerStandsOnTheTracksLanesWhereverItIsPutDown) {
    // A new player, who starts in the main city (an earlier game's profile may open another).
    PlayerInfo::ReleaseInstanceForTests();
    overrides = {"clearTrack=true"};  // nothing on the track ends the run by itself
    Boot();
    TrackController* track = TrackController::Instance();
    ASSERT_NE(track, nullptr);
    EXPECT_FLOAT_EQ(LaneX(0), -20);
    EXPECT_FLOAT_EQ(LaneX(1), 0);
    EXPECT_FLOAT_EQ(LaneX(2), 20);
    ExpectInLane(1, "on the menu stage");

    StartRun();
    Frames(60);
    ExpectInLane(1, "at the run's start");
    for (int lane : {0, 1, 2}) {
        Swipe(lane);
        ExpectInLane(lane, "after a swipe to lane " + std::to_string(lane));
    }

    // A new city's start keeps the runner's lane, the outer ones and the middle one.
    for (int lane : {2, 1}) {
        if (runner->TrackIndex() != lane) Swipe(lane);
        ASSERT_EQ(runner->TrackIndex(), lane);
        track->SetCharacterPosition(*runner);
        EXPECT_NEAR(RunnerZ(), track->trackPieceZ, 0.01f);
        ExpectInLane(lane, "at a new city's start from lane " + std::to_string(lane));
    }

    // A revive after a fall into water goes on from the checkpoint ahead, in the middle lane.
    Swipe(0);
    ASSERT_EQ(runner->TrackIndex(), 0);
    const float checkpointZ = RunnerZ() + 80;
    TrackPiece* under = nullptr;
    for (TrackPiece* p : track->activePieces())
        if (p->Z() <= checkpointZ && checkpointZ < p->Z() + p->zSize) under = p;
    ASSERT_NE(under, nullptr);
    under->CheckPoints.push_back({0, checkpointZ - under->Z()});
    runner->events.OnCriticalHit.Invoke(CriticalHitType::FallIntoWater);
    ASSERT_TRUE(FramesUntil(10, [] { return Popup() == "SaveMePopup"; }));
    ReviveByVideo();
    EXPECT_NEAR(RunnerZ(), checkpointZ, 20.0f) << "put down at the checkpoint";
    ExpectInLane(1, "after the revive at the checkpoint");
    Swipe(2);
    ExpectInLane(2, "after a swipe once revived");
}

// A video revive keeps the banner and the interstitial away for the rest of that run; the next
// run shows them again.
TEST_F(ReviveAndMenuStageTest, AVideoReviveKeepsTheAdsAwayForTheRestOfItsRunOnly) {
    overrides = {"clearTrack=true"};
    Boot();
    LocalDB::UpdateTutorialStep(3);  // past the first runs, which show no ads
    XGlobal* global = XGlobal::instance();
    ASSERT_NE(global, nullptr);
    StartRun();
    Frames(30);
    EXPECT_GE(layer->CallCount("showBanner"), 1) << "a run shows the banner";

    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    ASSERT_TRUE(FramesUntil(10, [] { return Popup() == "SaveMePopup"; }));
    // The banner is down while the video plays; the in-run display, back in front after the
    // revive, does not put it up again, and neither does anything else in the run.
    SorvoSdk::Instance().CloseBanner();
    layer->ClearCalls();
    ReviveByVideo();
    ASSERT_TRUE(EconomyServices::videoRevived && EconomyServices::videoRevived());
    Frames(60);
    global->ShowBanner(true);
    global->ShowAd("", false, "A");
    EXPECT_EQ(layer->CallCount("showBanner"), 0);
    EXPECT_EQ(layer->CallCount("showFullAd"), 0);

    // The run ends (declining a second offer, when the revive's price still allows one); the
    // next one shows them again.
    runner->events.OnCriticalHit.Invoke(CriticalHitType::Train);
    ASSERT_TRUE(FramesUntil(
        10, [] { return Popup() == "SaveMePopup" || Game::Instance()->IsInTopMenu.Value(); }));
    if (Popup() == "SaveMePopup") {
        Frames(70);  // the first second of the offer ignores a cancel
        ASSERT_TRUE(engine::UiDriver::Click("UIRoot/Popups/SaveMePopup/Window/CancelBtn"));
    }
    ASSERT_TRUE(FramesUntil(20, [] {
        engine::UiDriver::Click("UIRoot/Screens/GameoverUI/Panel/ClaimBtn");
        return OnMenu();
    }));
    layer->ClearCalls();
    StartRun();
    Frames(30);
    EXPECT_FALSE(EconomyServices::videoRevived());
    EXPECT_GE(layer->CallCount("showBanner"), 1) << "the next run shows the banner";
    global->ShowAd("", false, "A");
    EXPECT_EQ(layer->CallCount("showFullAd"), 1) << "and its interstitials";
}

}  // namespace
