// The space scenery's stencil in the assembled game: once the UFO is beaten and the ride is in
// space, the laid road's renderers draw with the stencil state of the game data's shared
// "Space_ground" (writing the reference the fight's start set, 1) and the stars and planets
// with that of "Space_sky" (showing only where the reference is not); a change to the shared
// material reaches the road's draws at once, as the renderers follow it rather than a copy.
#include <gtest/gtest.h>

#include <string>

#include "BootedGameFixture.h"
#include "definitions/GlobalData.h"
#include "engine/Instances.h"
#include "engine/MeshStencil.h"
#include "engine/PrefStore.h"
#include "engine/Renderer.h"
#include "powerups/boss/UFORun.h"

namespace {

using engine::MeshStencil;
using engine::StencilUse;

class SpaceStencilHostTest : public hosttest::BootedGameTest {
protected:
    SpaceStencilHostTest() : BootedGameTest("spacestencil-") {
        // The portal into the boss city: its fight lays its own pieces and the ride the real
        // space road ("BossToSpace", then the space stretches).
        overrides = {"clearTrack=true", "menuSalePopups=false",
                     "trackPieceOrder=Track/Pieces/StationToBoss"};
    }
    // The draws of the enabled renderers that follow `shared`: how many, and how many of them
    // use `expected`.
    static std::pair<int, int> Following(const std::string& shared, MeshStencil expected) {
        int count = 0, matching = 0;
        for (engine::Renderer* r : engine::Instances<engine::Renderer>::All()) {
            if (!r->isActiveAndEnabled()) continue;
            const auto* follower = r->GetComponent<engine::MaterialFollower>();
            if (follower == nullptr || follower->material != shared) continue;
            ++count;
            if (engine::StencilOf(*r) == expected) ++matching;
        }
        return {count, matching};
    }
};

TEST_F(SpaceStencilHostTest, TheRoadMarksAndTheSkyTestsTheReferenceTheFightSet) {
    // A new player: an earlier game's profile in this process may start the run elsewhere.
    PlayerInfo::ReleaseInstanceForTests();
    BootToMenu();
    engine::PlayerPrefs::SetInt("FirstInSpace", 1);  // no tip holding the ride
    PlayLines("tap GoBtn\non state Running none\non state UFORun none\n", 120);
    ASSERT_TRUE(FramesUntil(30, [] { return UFORun::Instance() != nullptr && UFORun::Instance()->isActive; }));
    Frames(120);  // the space stretch laid ahead

    const struct {
        const char* shared;
        MeshStencil drawn;
    } cases[] = {
        {"Space_ground", {StencilUse::Write, 1}},
        {"Space_sky", {StencilUse::NotEqual, 1}},
    };
    for (const auto& c : cases) {
        auto [count, matching] = Following(c.shared, c.drawn);
        EXPECT_GT(count, 0) << c.shared << ": nothing laid follows it";
        EXPECT_EQ(matching, count) << c.shared;
    }

    GlobalData* globals = GlobalData::Instance();
    ASSERT_NE(globals, nullptr);
    globals->Space_ground.SetFloat(engine::kStencilRef, 2);
    auto [count, matching] = Following("Space_ground", {StencilUse::Write, 2});
    EXPECT_GT(count, 0);
    EXPECT_EQ(matching, count) << "the road's draws keep a copy of the reference";
    globals->Space_ground.SetFloat(engine::kStencilRef, 1);
}

}  // namespace
