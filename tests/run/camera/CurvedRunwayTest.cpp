// The curved runway with the real runner: entered from its trigger, the runner is carried along
// the spline to the last node and handed back to the running state on its lane; the spline's
// distance is counted as meters and the straight progress taken back at the end. The coin line's
// walk, the coin clearing, the parameter wrapping and the hang-time righting on their own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "character/CharacterFixture.h"
#include "engine/Spline.h"
#include "run/GameStats.h"
#include "run/camera/CurvedCameraConfig.h"
#include "run/camera/CurvedRunway.h"
#include "run/track/TrackObject.h"

namespace runtest {
namespace {

class CurvedRunwayTest : public CharacterTest {
protected:
    void BuildScene() override {
        CharacterTest::BuildScene();
        runway = running->gameObject().AddComponent<CurvedRunway>();
        runway->jumpCurve.AddKey(0, 0);
        runway->jumpCurve.AddKey(0.5f, 1);
        runway->jumpCurve.AddKey(1, 0);
    }
    // A runway over a hill 40 high, its nodes from z0 to z0 + 500 in the middle lane; camera
    // nodes at its start (running pose), its top (flying) and its end (landing).
    engine::GameObject* MakeRunway(float z0) {
        engine::GameObject* o = world.CreateObject("Runway");
        o->transform().SetPosition({0, 0, z0});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->center = {0, 10, 0};
        box->size = {90, 20, 10};
        auto* spline = o->AddComponent<engine::Spline>();
        spline->nodes = {{0, 0, 0}, {0, 0, 100}, {0, 40, 200}, {0, 40, 300}, {0, 0, 400},
                         {0, 0, 500}};
        o->AddComponent<TrackObject>();
        config = o->AddComponent<CurvedCameraConfig>();
        const struct {
            engine::Vector3 at;
            NodeCharPose pose;
        } nodes[] = {{{0, 0, 0}, NodeCharPose::CurvedNormal},
                     {{0, 40, 250}, NodeCharPose::CurvedFly},
                     {{0, 40, 300}, NodeCharPose::CurvedFly},  // same pose: no second event
                     {{0, 0, 480}, NodeCharPose::CurvedLanding}};
        for (const auto& n : nodes) {
            engine::GameObject* m = world.CreateObject("Node", &o->transform());
            m->transform().SetLocalPosition(n.at);
            CameraChangeNodeConfig c;
            c.NodeTransformObj = engine::Ref<engine::Transform>(&m->transform());
            c.currentNodeCharPose = n.pose;
            config->cameraChangeNodes.push_back(c);
        }
        return o;
    }

    CurvedRunway* runway = nullptr;
    CurvedCameraConfig* config = nullptr;
};

TEST_F(CurvedRunwayTest, TheRunnerIsCarriedAlongTheSplineAndHandedBackWithItsMeters) {
    std::vector<std::string> states, events;
    game->OnStateChanged.Add([&](CharacterState* s) {
        states.push_back(s ? std::string(s->StateName()) : "none");
    });
    runway->OnCurvedRunwayStart.Add([&] { events.push_back("start"); });
    runway->OnCurvedRunwayFly.Add([&] { events.push_back("fly"); });
    runway->OnCurvedRunwayLanding.Add([&] { events.push_back("landing"); });
    runway->OnCurvedRunwayStop.Add([&] { events.push_back("stop"); });
    ToRunning();
    const float z0 = body->transform().position().z + 60;
    engine::GameObject* o = MakeRunway(z0);
    const engine::SplinePath path(o->GetComponent<engine::Spline>()->Path().Nodes());
    GameStats::Instance().curveTotalRunMeters = 0;
    float highest = 0;
    for (int i = 0; i < 30 * 60; ++i) {
        Frames(1);
        highest = std::max(highest, body->transform().position().y);
        if (!events.empty() && events.back() == "stop") break;
    }
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"start", "start", "fly", "landing", "stop"}));
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], "CurvedRunway");
    EXPECT_EQ(states.back(), "Running");
    EXPECT_FALSE(runway->isActive);
    EXPECT_EQ(runway->Spline(), nullptr);
    // Carried over the hill, not run along the ground.
    EXPECT_GT(highest, 35.0f);
    // Ended at the first step within 30 of the last node (the last stretch is straight): the
    // spline's distance run is its length less 30, up to one step at the top speed.
    const float step = 220.0f / 60;
    EXPECT_GT(runway->lastRunMeters, path.Length() - 30 - 0.01f);
    EXPECT_LT(runway->lastRunMeters, path.Length() - 30 + step + 0.01f);
    // The spline distance counted, the straight progress taken back: the hill's extra length.
    const float zEnd = body->transform().position().z;
    const float expected = (runway->lastRunMeters - (zEnd - runway->characterStartPosZ)) / 8;
    EXPECT_NEAR(GameStats::Instance().curveTotalRunMeters, expected, 0.01f);
    EXPECT_GT(GameStats::Instance().curveTotalRunMeters, 0.5f);
    // Back on the track in the middle lane, upright, running on.
    EXPECT_EQ(body->TrackIndex(), 1);
    EXPECT_EQ(body->transform().rotation(), engine::Quaternion::Identity());
    Frames(30);
    EXPECT_EQ(game->CurrentState(), running);
    EXPECT_GT(body->transform().position().z, zEnd + 10);
}

TEST_F(CurvedRunwayTest, ARunwayWithoutACameraNodeIsNotEntered) {
    ToRunning();
    engine::GameObject* o = MakeRunway(body->transform().position().z + 60);
    config->cameraChangeNodes.clear();
    runway->Enter(*o->GetComponent<engine::BoxCollider>());
    EXPECT_FALSE(runway->isActive);
    EXPECT_EQ(game->CurrentState(), running);
}

TEST_F(CurvedRunwayTest, TheCoinWalkPlacesItsCoinsPastEachMarkEvenOnAFrameOfNoLength) {
    engine::GameObject* o = MakeRunway(0);
    o->GetComponent<engine::Spline>()->nodes = {{0, 0, 0}, {0, 0, 350}, {0, 0, 700}};
    const engine::Spline* s = o->GetComponent<engine::Spline>();
    for (float step : {0.1f / 60, 0.0f, -1.0f}) {
        SCOPED_TRACE(step);
        const std::vector<float> ps = config->CoinParameters(step);
        ASSERT_EQ(ps.size(), 5u);  // just past 200, 280, 360, 440 and 520
        for (size_t i = 0; i < ps.size(); ++i) {
            const float d = s->GetDistance(ps[i]);
            EXPECT_GT(d, 200 + 80.0f * static_cast<float>(i));
            EXPECT_LT(d, 200 + 80.0f * static_cast<float>(i) + 2);
        }
    }
}

TEST_F(CurvedRunwayTest, ClearingTheCoinsPutsEachAwayOnceAndEmptiesTheList) {
    MakeRunway(0);
    std::vector<TrackObject*> placed;
    int deactivations = 0;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* c = world.CreateObject("Coin");
        c->transform().SetPosition({0, 6, 100.0f * static_cast<float>(i)});
        auto* t = c->AddComponent<TrackObject>();
        t->OnDeactivate.Add([&] { ++deactivations; });
        placed.push_back(t);
    }
    config->coins = placed;
    config->ClearCoins();
    EXPECT_TRUE(config->coins.empty());
    EXPECT_EQ(deactivations, 3);
    for (TrackObject* t : placed) EXPECT_EQ(t->transform().position().y, -1000);
    config->ClearCoins();  // a second clear finds nothing to put away
    EXPECT_EQ(deactivations, 3);
}

TEST(CurvedRunwayMath, WrapValueFollowsItsMode) {
    const struct {
        float v;
        CurvedWrapMode mode;
        float expected;
    } cases[] = {{0.5f, CurvedWrapMode::Once, 0.5f},        {1.5f, CurvedWrapMode::Once, 1},
                 {-0.5f, CurvedWrapMode::ClampForever, 0},   {1.25f, CurvedWrapMode::Loop, 0.25f},
                 {-0.25f, CurvedWrapMode::Default, 0.75f},   {1.25f, CurvedWrapMode::PingPong, 0.75f},
                 {2.25f, CurvedWrapMode::PingPong, 0.25f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_NEAR(CurvedRunway::WrapValue(c.v, 0, 1, c.mode), c.expected, 1e-5f);
    }
}

TEST(CurvedRunwayMath, HangTimeRightingSettlesUprightWithinASecondAndStaysThere) {
    const engine::Quaternion tilted = engine::Quaternion::Euler({60, 20, 0});
    const auto angleToUpright = [](engine::Quaternion q) {
        return 2 * std::acos(std::min(1.0f, std::abs(q.w))) * engine::kRad2Deg;
    };
    EXPECT_NEAR(angleToUpright(CurvedRunway::HangTimeRighting(tilted, 0)), angleToUpright(tilted),
                0.01f);
    EXPECT_LT(angleToUpright(CurvedRunway::HangTimeRighting(tilted, 0.5f)), angleToUpright(tilted));
    for (float t : {1.0f, 2.0f, 3.0f, 10.0f}) {
        SCOPED_TRACE(t);
        EXPECT_NEAR(angleToUpright(CurvedRunway::HangTimeRighting(tilted, t)), 0, 0.01f);
    }
}

}  // namespace
}  // namespace runtest
