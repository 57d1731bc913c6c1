// Switching off one sub-scene's laid pieces and dropping a track by name, in the booted game on
// the real track a run has laid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/Collider.h"
#include "run/track/TrackController.h"
#include "run/track/TrackObject.h"
#include "run/track/TrackPiece.h"

namespace {

class TrackSubsceneHostTest : public hosttest::QuietNewPlayerTest {
protected:
    TrackSubsceneHostTest() : QuietNewPlayerTest("track-subscene-") {}

    // How many of the piece's track objects are activated and colliders switched on.
    static std::pair<int, int> Live(const TrackPiece& p) {
        int objects = 0, colliders = 0;
        for (const auto& o : p.objects)
            objects += o.Get() != nullptr && o.Get()->IsActivated();
        for (const auto& c : p.trackAllColliders)
            colliders += c.Get() != nullptr && c.Get()->enabled();
        return {objects, colliders};
    }
};

TEST_F(TrackSubsceneHostTest, ASubscenesLaidPiecesGoOffAndOtherSubscenesStay) {
    overrides.push_back("clearTrack=true");
    BootToMenu();
    PlayLines("on screen FrontUI none\nafter 3 tap GoBtn\non state Running none\nafter 4 none\n");
    TrackController* c = TrackController::Instance();
    ASSERT_NE(c, nullptr);
    // The laid pieces, by sub-scene; a run's start lays its first sub-scene.
    std::vector<TrackPiece*> laid(c->activePieces().begin(), c->activePieces().end());
    ASSERT_GE(laid.size(), 3u);
    const int order = laid.front()->subscene;
    int liveBefore = 0;
    for (TrackPiece* p : laid)
        if (p->subscene == order) liveBefore += Live(*p).first + Live(*p).second;
    ASSERT_GT(liveBefore, 0) << "nothing of the laid pieces is on";
    struct Case {
        int order;
        bool goesOff;
    };
    // Another sub-scene's order first: nothing of the laid pieces changes; then the laid one's.
    const Case cases[] = {{order + 7, false}, {order, true}};
    for (const Case& k : cases) {
        std::vector<std::pair<int, int>> before;
        for (TrackPiece* p : laid)
            before.push_back(Live(*p));
        c->DeactivateTrackPiecesBysubscene(k.order);
        for (size_t i = 0; i < laid.size(); ++i) {
            const TrackPiece& p = *laid[i];
            SCOPED_TRACE(p.gameObject().name() + " order " + std::to_string(k.order));
            const bool off = k.goesOff && p.subscene == k.order &&
                             p.trackPieceType != TrackPieceType::SubsceneTransition;
            if (off) {
                EXPECT_EQ(Live(p), std::make_pair(0, 0));
            } else {
                EXPECT_EQ(Live(p), before[i]);
            }
        }
    }
}

TEST_F(TrackSubsceneHostTest, ATrackDroppedByNameIsNoLongerListed) {
    BootToMenu();
    TrackController* c = TrackController::Instance();
    ASSERT_NE(c, nullptr);
    ASSERT_FALSE(c->tracks().empty());
    const std::string name = c->tracks().rbegin()->first;
    const size_t count = c->tracks().size();
    c->RemoveTrack("no such track");
    EXPECT_EQ(c->tracks().size(), count);
    c->RemoveTrack(name);
    EXPECT_EQ(c->tracks().size(), count - 1);
    EXPECT_EQ(c->tracks().count(name), 0u);
}

}  // namespace
