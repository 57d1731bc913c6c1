// A street of the West city in the assembled game: the game boots headless in this process
// with the dog street laid first, a script runs it, and the test watches what the laying chose
// and what moves as the runner comes: the dogs wait on the pavement and set off toward the
// runner once it is near, the road keeps one look for the stretch, the arrow sign is mirrored
// with its board, one street prop shows, the coins take one lane, the lamps' lights show, and
// the run's follower trails the runner along z.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "HeadlessHostFixture.h"
#include "character/Runner.h"
#include "core/SceneBehaviours.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "host/GameHost.h"
#include "host/PlayScript.h"
#include "profile/PlayerInfo.h"
#include "run/CameraEffects.h"
#include "run/Game.h"
#include "run/objects/MovingObstacles.h"
#include "run/objects/TriggeredObjects.h"
#include "run/track/Randomizer.h"
#include "run/track/TrackObject.h"

namespace {

constexpr char kPiece[] = "WestDogStreet";

bool Activated(const engine::Component& c) {
    const TrackObject* t = c.gameObject().GetComponent<TrackObject>();
    return t != nullptr && t->IsActivated();
}

// The copy of the dog street the track laid (a city keeps more than one in its pool): the one
// whose dog is activated; none before.
engine::GameObject* LaidStreet() {
    for (MovingAnimal* d : engine::FindObjectsOfType<MovingAnimal>()) {
        if (!Activated(*d)) continue;
        for (engine::Transform* t = &d->transform(); t != nullptr; t = t->parent())
            if (t->gameObject().name().starts_with(kPiece)) return &t->gameObject();
    }
    return nullptr;
}

template <class T>
std::vector<T*> On(engine::GameObject* piece) {
    std::vector<T*> found;
    piece->GetComponentsInChildren<T>(found, true);
    return found;
}

// What one dog did over the run.
struct DogWatch {
    engine::Ref<MovingAnimal> dog;
    int movedEarly = 0;          // frames it left its place while the runner was still far
    float setOffDistance = -1;   // the runner's distance to the root when it set off
    float worstLag = 0;          // largest gap between its place and half the runner's distance
    bool ranWithClip = false;    // its run clip played once it ran
};

class StreetLifePlayTest : public hosttest::HeadlessHostTest {
protected:
    StreetLifePlayTest() : HeadlessHostTest("street-") {}
    void TearDown() override {
        HeadlessHostTest::TearDown();
        PlayerInfo::ReleaseInstanceForTests();
    }
};

TEST_F(StreetLifePlayTest, TheStreetIsLaidWithItsChoicesAndTheDogsSetOffOnlyWhenTheRunnerIsNear) {
    host::HostOptions o = Options();
    o.overrides = {"clearTrack=true",
                   std::string("trackPieceOrder=Track/Pieces/") + kPiece +
                       ",Track/Pieces/Proving/Empty"};
    // The profile of this data folder, not one an earlier game of this process left behind.
    PlayerInfo::ReleaseInstanceForTests();
    host::GameHost game(o);
    std::string error;
    auto lines = host::ParseScript(
        "on screen AgeScreen tap Key2\ntap Key0\ntap OkBtn\non screen FrontUI none\n"
        "after 3 tap GoBtn\non state Running none\nafter 12 hit fatal Train\non state Die none\n",
        error);
    ASSERT_TRUE(lines.has_value()) << error;
    ASSERT_TRUE(game.Start(error)) << error;
    host::PlayDriver driver(*lines, nullptr);

    std::vector<DogWatch> dogs;
    engine::GameObject* street = nullptr;
    bool checkedLaying = false;
    int followedFrames = 0, followerOff = 0;
    engine::Vector3 followerStart;
    bool followerSeen = false, followerWasOn = false;
    for (int i = 0; i < 60 * 60 && !driver.Finished(); ++i) {
        driver.BeforeFrame();
        ASSERT_FALSE(driver.Failed()) << driver.Error();
        game.Frame();
        IRunner* runner = IRunner::Current();
        Game* g = Game::Instance();
        if (runner == nullptr || g == nullptr) continue;
        const float r = runner->RunnerTransform().position().z;

        // The follower: at its place until the run, then at the runner's z (it is moved after
        // the runner in the frame), never sideways or up.
        if (FollowZ* f = g->followZ.Get()) {
            if (!followerSeen) {
                followerSeen = true;
                followerStart = f->transform().position();
            }
            // From the frame after the one it was switched on in (a component switched on
            // during a frame first runs in the next).
            const bool on = f->enabled() && g->IsInGame.Value();
            if (on && followerWasOn) {
                ++followedFrames;
                const engine::Vector3 p = f->transform().position();
                if (std::abs(p.z - r) > 0.01f || p.x != followerStart.x || p.y != followerStart.y)
                    ++followerOff;
            }
            followerWasOn = on;
        }

        // Looked up once (a scan of the world is slow), when the street's objects are all on.
        if (street == nullptr && i % 30 == 0) street = LaidStreet();
        if (street != nullptr && dogs.empty()) {
            auto found = On<MovingAnimal>(street);
            if (found.size() == 2 && Activated(*found[0]) && Activated(*found[1]))
                for (MovingAnimal* d : found)
                    dogs.push_back({engine::Ref(d)});
        }
        if (!checkedLaying && !dogs.empty()) {
            checkedLaying = true;
            // The road keeps one look over the street (one 3000 stretch), the one the list
            // gives for that stretch; its markings show, the other looks are off.
            auto looks = On<RandomizerHold>(street);
            ASSERT_EQ(looks.size(), 3u);
            std::map<int, int> shown;
            for (RandomizerHold* h : looks) {
                const float z = h->transform().position().z;
                const auto& list = RandomizerHold::roadIndexes;
                const long long slot =
                    (static_cast<long long>(std::floor(z / RandomizerHold::distance)) +
                     2LL * RandomizerHold::startIndex) %
                    static_cast<long long>(list.size());
                EXPECT_EQ(h->Chosen(), list[static_cast<size_t>(slot)]) << "look at " << z;
                ++shown[h->Chosen()];
                for (size_t k = 0; k < h->transform().childCount(); ++k) {
                    engine::GameObject& look = h->transform().GetChild(k)->gameObject();
                    EXPECT_EQ(look.activeSelf(), static_cast<int>(k) == h->Chosen()) << look.name();
                }
                engine::GameObject& chosen =
                    h->transform().GetChild(static_cast<size_t>(h->Chosen()))->gameObject();
                EXPECT_TRUE(Activated(*chosen.GetComponent<RenderersActivator>()));
                for (auto& rr : chosen.GetComponent<RenderersActivator>()->renderers)
                    EXPECT_TRUE(rr.Get()->enabled()) << chosen.name();
            }
            EXPECT_EQ(shown.size(), 1u) << "the street shows more than one road look";

            // The mirrored sign: both on the side drawn, the marked board turned with it.
            auto mirrors = On<Mirror>(street);
            ASSERT_EQ(mirrors.size(), 1u);
            const float s = static_cast<float>(mirrors[0]->LastSide());
            engine::Transform* sign = mirrors[0]->transform().Find("Sign");
            engine::Transform* bench = mirrors[0]->transform().Find("Bench");
            ASSERT_NE(sign, nullptr);
            ASSERT_NE(bench, nullptr);
            ASSERT_NE(sign->gameObject().GetComponent<FlagXObject>(), nullptr);
            EXPECT_EQ(sign->localPosition().x, 38 * s);
            EXPECT_EQ(sign->localScale(), engine::Vector3(s, 1, 1));
            EXPECT_EQ(bench->localPosition().x, 40 * s);
            EXPECT_EQ(bench->localScale(), engine::Vector3(1, 1, 1));  // not marked: not turned

            // One street prop of the three, the one drawn.
            auto props = On<RandomizerTarget>(street);
            ASSERT_EQ(props.size(), 1u);
            ASSERT_EQ(props[0]->Targets.size(), 3u);
            int on = 0;
            for (size_t k = 0; k < props[0]->Targets.size(); ++k) {
                const bool active = props[0]->Targets[k].Get()->activeSelf();
                on += active;
                EXPECT_EQ(active, static_cast<int>(k) == props[0]->Chosen());
            }
            EXPECT_EQ(on, 1);

            // The coins in one of the three lanes.
            auto lanes = On<SelectorOffset>(street);
            ASSERT_EQ(lanes.size(), 1u);
            const float x = lanes[0]->transform().localPosition().x;
            EXPECT_TRUE(x == -20 || x == 0 || x == 20) << x;

            // The lamps' lights show while the street is laid.
            auto lights = On<RendererActivator>(street);
            ASSERT_EQ(lights.size(), 2u);
            for (RendererActivator* l : lights) {
                EXPECT_TRUE(Activated(*l));
                EXPECT_TRUE(l->render.Get()->enabled());
            }
        }
        for (DogWatch& w : dogs) {
            MovingAnimal* d = w.dog.Get();
            if (d == nullptr || !Activated(*d)) continue;
            const float distance = d->transform().position().z - r;
            const float z = d->Child()->localPosition().z;
            const bool left = z < d->originLPosZForChild;
            // Far: waits at its place. One frame's run of slack either side of the set-off.
            if (distance > d->originLPosZForChild / d->speed + 5 && left) ++w.movedEarly;
            if (left && w.setOffDistance < 0) w.setOffDistance = distance;
            if (left) {
                w.worstLag = std::max(w.worstLag, std::abs(z - distance * d->speed));
                w.ranWithClip = w.ranWithClip || d->Child()->gameObject()
                                                     .GetComponent<engine::Animation>()
                                                     ->IsPlaying("Run");
            }
        }
    }
    ASSERT_TRUE(driver.Finished()) << "the script waits on " << driver.Pending();
    ASSERT_TRUE(checkedLaying) << "the street was never laid";
    ASSERT_EQ(dogs.size(), 2u);
    for (const DogWatch& w : dogs) {
        SCOPED_TRACE(w.dog.Get() ? w.dog.Get()->transform().position().x : 0);
        EXPECT_EQ(w.movedEarly, 0);
        EXPECT_NEAR(w.setOffDistance, 300, 5);  // its place 150 ahead, at half the runner's pace
        EXPECT_LT(w.worstLag, 3);               // then half the runner's distance to its root
        EXPECT_TRUE(w.ranWithClip);
    }
    ASSERT_TRUE(followerSeen) << "the run scene has no follower";
    EXPECT_GT(followedFrames, 60 * 5);
    EXPECT_EQ(followerOff, 0);
}

}  // namespace
