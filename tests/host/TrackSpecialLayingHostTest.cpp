// The track's special laying (a bonus piece, a run of transition pieces, a transition end), the
// switch of the candidates' track objects and the road looks' list, in the booted game on the
// live track a run has laid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "character/Character.h"
#include "definitions/GlobalData.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "run/Game.h"
#include "run/track/City.h"
#include "run/track/Randomizer.h"
#include "run/track/Track.h"
#include "run/track/TrackController.h"
#include "run/track/TrackObject.h"
#include "run/track/TrackPiece.h"

namespace {

class TrackSpecialLayingHostTest : public hosttest::QuietNewPlayerTest {
protected:
    TrackSpecialLayingHostTest() : QuietNewPlayerTest("track-special-") {}

    void SetUp() override {
        QuietNewPlayerTest::SetUp();
        overrides.push_back("clearTrack=true");  // the runner runs on through the frames
    }

    static float RunnerZ() { return Character::Instance()->transform().position().z; }

    // Starts a run and lets the first pieces settle.
    TrackController* Running() {
        StartRun();
        Frames(10);
        TrackController* c = TrackController::Instance();
        EXPECT_NE(c, nullptr);
        if (c != nullptr) {
            EXPECT_NE(c->currentTrack(), nullptr);
            EXPECT_NE(c->chooser().subScene(), nullptr);
        }
        return c;
    }

    // A new piece of `type` in the current sub-scene, made from the template of one of its
    // normal pieces that carries track objects, as the city's own pieces are made.
    static TrackPiece* MakePiece(TrackController& c, TrackPieceType type) {
        SubScene* sub = c.chooser().subScene();
        std::string path;
        for (const TrackPiece* p : sub->Pieces(TrackPieceType::Normal))
            if (!p->objects.empty() && !p->templatePath().empty()) {
                path = p->templatePath();
                break;
            }
        EXPECT_FALSE(path.empty()) << "no normal piece with track objects";
        if (path.empty()) return nullptr;
        const engine::Json* tree = engine::Resources::LoadTemplate(path);
        EXPECT_NE(tree, nullptr) << path;
        if (tree == nullptr) return nullptr;
        engine::GameObject* made =
            engine::Templates::Build(*tree, &c.currentTrack()->transform(), path);
        TrackPiece* piece = made ? made->GetComponent<TrackPiece>() : nullptr;
        EXPECT_NE(piece, nullptr) << path;
        if (piece == nullptr) return nullptr;
        piece->trackPieceType = type;
        piece->subscene = sub->order;
        piece->templatePath(path);
        made->world().ActivateBuiltTree(made);
        return piece;
    }

    // How many of the piece's track objects that are on in the scene, and how many of those
    // are activated.
    static std::pair<int, int> Objects(const TrackPiece& p) {
        int on = 0, activated = 0;
        for (const auto& ref : p.objects) {
            const TrackObject* o = ref.Get();
            if (o == nullptr || !o->gameObject().activeInHierarchy()) continue;
            ++on;
            activated += o->IsActivated();
        }
        return {on, activated};
    }

    // The piece lies at `z` on the track, is listed once among the laid pieces, and its
    // objects are all activated once the frames have passed.
    void ExpectLaidAt(TrackController& c, TrackPiece* p, float z) {
        SCOPED_TRACE(p->gameObject().name());
        EXPECT_FLOAT_EQ(p->transform().position().z, z);
        EXPECT_EQ(std::count(c.activePieces().begin(), c.activePieces().end(), p), 1);
        Frames(static_cast<int>(p->objects.size()) + 10);
        const auto [on, activated] = Objects(*p);
        EXPECT_GT(on, 0);
        EXPECT_EQ(activated, on);
    }
};

TEST_F(TrackSpecialLayingHostTest, ABonusPieceIsLaidOnceAtTheEndOfTheTrack) {
    TrackController* c = Running();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->chooser().IsHaveBonusPiece()) << "the city's sub-scenes have no bonus piece";
    const float z = RunnerZ();
    const size_t laid = c->activePieces().size();
    EXPECT_FLOAT_EQ(c->LayBonusPieces(z), c->trackPieceZ - z) << "nothing to lay";
    EXPECT_EQ(c->activePieces().size(), laid);

    TrackPiece* bonus = MakePiece(*c, TrackPieceType::Bonus);
    ASSERT_NE(bonus, nullptr);
    EXPECT_TRUE(c->chooser().IsHaveBonusPiece());
    const float start = c->trackPieceZ;
    const float ahead = c->LayBonusPieces(RunnerZ());
    EXPECT_FLOAT_EQ(c->trackPieceZ, start + bonus->zSize);
    EXPECT_FLOAT_EQ(ahead, c->trackPieceZ - RunnerZ());
    ASSERT_FALSE(c->activePieces().empty());
    EXPECT_EQ(c->activePieces().back(), bonus);
    EXPECT_EQ(c->lastpiece, bonus);
    ExpectLaidAt(*c, bonus, start);

    // Still laid: a second call leaves it where it lies.
    const float end = c->trackPieceZ;
    c->LayBonusPieces(RunnerZ());
    EXPECT_FLOAT_EQ(bonus->transform().position().z, start);
    EXPECT_EQ(std::count(c->activePieces().begin(), c->activePieces().end(), bonus), 1);
    EXPECT_GE(c->trackPieceZ, end);
}

TEST_F(TrackSpecialLayingHostTest, TransitionPiecesAreLaidFromTheListsFirstUpToTheDistance) {
    TrackController* c = Running();
    ASSERT_NE(c, nullptr);
    TrackPiece* first = MakePiece(*c, TrackPieceType::Transition);
    TrackPiece* second = MakePiece(*c, TrackPieceType::Transition);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto& list = c->chooser().subScene()->Pieces(TrackPieceType::Transition);
    ASSERT_EQ(list.size(), 2u);
    const float ahead = c->currentTrack()->aheadDistance;

    // A distance one piece covers lays the list's first and no more.
    const float start = c->trackPieceZ;
    c->LayTransitionPieces(start - ahead + 1);
    EXPECT_FLOAT_EQ(c->trackPieceZ, start + list[0]->zSize);
    EXPECT_EQ(c->activePieces().back(), list[0]);
    EXPECT_FALSE(list[1]->IsLaid());
    ExpectLaidAt(*c, list[0], start);
}

TEST_F(TrackSpecialLayingHostTest, ALongerTransitionThanTheListLaysTheListAndStops) {
    TrackController* c = Running();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(MakePiece(*c, TrackPieceType::Transition), nullptr);
    ASSERT_NE(MakePiece(*c, TrackPieceType::Transition), nullptr);
    const auto& list = c->chooser().subScene()->Pieces(TrackPieceType::Transition);
    ASSERT_EQ(list.size(), 2u);
    const float ahead = c->currentTrack()->aheadDistance;
    const float start = c->trackPieceZ;
    const float length = list[0]->zSize + list[1]->zSize;
    engine::LogCapture log;
    c->LayTransitionPieces(start - ahead + length + 1);
    EXPECT_TRUE(log.Contains("Illegal TrackChunk used in Transition mode. Index=2"));
    EXPECT_FLOAT_EQ(c->trackPieceZ, start + length);
    const auto& laid = c->activePieces();
    ASSERT_GE(laid.size(), 2u);
    EXPECT_EQ(laid[laid.size() - 2], list[0]);
    EXPECT_EQ(laid.back(), list[1]);
    EXPECT_FLOAT_EQ(list[1]->transform().position().z, start + list[0]->zSize);
    ExpectLaidAt(*c, list[0], start);
    ExpectLaidAt(*c, list[1], start + list[0]->zSize);

    // Both still laid: asked again, nothing moves.
    log.Clear();
    const float end = c->trackPieceZ;
    c->LayTransitionPieces(end - ahead + 1);
    EXPECT_FLOAT_EQ(c->trackPieceZ, end);
    EXPECT_FLOAT_EQ(list[0]->transform().position().z, start);
    EXPECT_TRUE(log.Contains("is still laid; not laid again"));
}

TEST_F(TrackSpecialLayingHostTest, ATransitionEndIsLaidOnceAndNormalLayingGoesOn) {
    TrackController* c = Running();
    ASSERT_NE(c, nullptr);
    // None in the sub-scene: nothing is laid, and the track goes on being laid as the runner
    // runs.
    const float before = c->trackPieceZ;
    const size_t count = c->activePieces().size();
    c->LayTransitionEndPeice();
    EXPECT_FLOAT_EQ(c->trackPieceZ, before);
    EXPECT_EQ(c->activePieces().size(), count);
    ASSERT_TRUE(FramesUntil(20, [&] { return c->trackPieceZ > before; }))
        << "the track stopped being laid";

    TrackPiece* end = MakePiece(*c, TrackPieceType::TransitionEnd);
    ASSERT_NE(end, nullptr);
    const float start = c->trackPieceZ;
    c->LayTransitionEndPeice();
    EXPECT_FLOAT_EQ(c->trackPieceZ, start + end->zSize);
    EXPECT_EQ(c->activePieces().back(), end);
    EXPECT_EQ(c->lastpiece, end);
    ExpectLaidAt(*c, end, start);
    // Laid: a second call lays nothing more.
    const float after = c->trackPieceZ;
    const size_t laid = c->activePieces().size();
    c->LayTransitionEndPeice();
    EXPECT_FLOAT_EQ(c->trackPieceZ, after);
    EXPECT_EQ(c->activePieces().size(), laid);
    const float now = c->trackPieceZ;
    ASSERT_TRUE(FramesUntil(20, [&] { return c->trackPieceZ > now; }))
        << "the track stopped being laid";
}

TEST_F(TrackSpecialLayingHostTest, TheCandidatesTrackObjectsAreSwitchedOffAndOn) {
    TrackController* c = Running();
    ASSERT_NE(c, nullptr);
    const auto& candidates = c->chooser().candidates();
    ASSERT_FALSE(candidates.empty());
    int objects = 0;
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        c->chooser().SetActivePieceObjectEnable(on);
        objects = 0;
        for (const TrackPiece* p : candidates)
            for (const auto& ref : p->objects)
                if (const TrackObject* o = ref.Get()) {
                    ++objects;
                    EXPECT_EQ(o->enabled(), on) << p->gameObject().name();
                }
    }
    EXPECT_GT(objects, 0) << "no candidate carries track objects";
}

// The road looks of the laid pieces against a list: each shows the list's entry for its
// stretch, or its first look when that entry is not one of its children.
void ExpectRoadLooks(const TrackController& c, const std::vector<int>& list) {
    int checked = 0;
    for (const TrackPiece* p : c.activePieces()) {
        std::vector<RandomizerHold*> holds;
        p->gameObject().GetComponentsInChildren<RandomizerHold>(holds, true);
        for (const RandomizerHold* h : holds) {
            if (!h->gameObject().activeInHierarchy() || h->Chosen() < 0) continue;
            const float z = h->transform().position().z;
            const long long n = static_cast<long long>(list.size());
            long long slot = (static_cast<long long>(std::floor(z / RandomizerHold::distance)) +
                              2LL * RandomizerHold::startIndex) %
                             n;
            if (slot < 0) slot += n;
            int want = list[static_cast<size_t>(slot)];
            if (want < 0 || want >= static_cast<int>(h->transform().childCount())) want = 0;
            EXPECT_EQ(h->Chosen(), want) << p->gameObject().name() << " at " << z;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no road look on the laid pieces";
}

TEST_F(TrackSpecialLayingHostTest, TheRoadLooksFollowTheGameDataList) {
    struct Case {
        const char* what;
        std::vector<int> list;  // set as the game data's list unless keepData
        bool keepData;
        std::vector<int> used;  // the list the looks follow (empty: the game data's)
        const char* logged;     // a line the run logs, or none
    };
    const Case cases[] = {
        {"the generated list", {}, true, {}, nullptr},
        {"an empty list", {}, false, {0, 1, 2}, "the game data's road list is empty"},
        {"a look no road has", {7}, false, {7}, "road look 7 is not one of its"},
        {"a negative look", {-1}, false, {-1}, "road look -1 is not one of its"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        BootToMenu();
        GlobalData* gd = GlobalData::Instance();
        ASSERT_NE(gd, nullptr);
        if (k.keepData) {
            EXPECT_FALSE(gd->randomRoadIDX.empty()) << "the game data has no road list";
        } else {
            gd->randomRoadIDX = k.list;
        }
        const std::vector<int> used = k.keepData ? gd->randomRoadIDX : k.used;
        engine::LogCapture log;
        Game::Instance()->StartGame();
        ASSERT_TRUE(FramesUntil(10, [] { return InState("Running"); }));
        Frames(10);
        TrackController* c = TrackController::Instance();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(RandomizerHold::roadIndexes, used);
        EXPECT_GE(RandomizerHold::startIndex, 0);
        EXPECT_LT(RandomizerHold::startIndex, static_cast<int>(used.size()));
        ExpectRoadLooks(*c, used);
        if (k.logged != nullptr) {
            EXPECT_TRUE(log.Contains(k.logged));
        }
        game.reset();
    }
}

}  // namespace
