// The stairs' height along their zones and the scene's black sky, in the booted game on the real
// objects: the staircases of the portal into the boss city tell the height at a distance into
// the zone from their own markers, and the scene shading turns sky and fog black.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootedGameFixture.h"
#include "engine/GameObject.h"
#include "engine/Shader.h"
#include "run/camera/Tunnel.h"
#include "run/stage/InitAssets.h"

namespace {

class TrackStairsAndSkyHostTest : public hosttest::BootedGameTest {
protected:
    TrackStairsAndSkyHostTest() : BootedGameTest("stairs-sky-") {
        overrides = {"clearTrack=true", "menuSalePopups=false",
                     "trackPieceOrder=Track/Pieces/StationToBoss"};
    }
};

TEST_F(TrackStairsAndSkyHostTest, AStaircaseGivesItsHeightAlongTheZoneFromItsMarkers) {
    BootToMenu();
    std::vector<Tunnel*> down, up;
    for (Tunnel* t : engine::FindObjectsOfType<Tunnel>()) {
        if (t->type == TunnelType::Downstair) down.push_back(t);
        if (t->type == TunnelType::Upstair) up.push_back(t);
    }
    ASSERT_FALSE(down.empty());
    ASSERT_FALSE(up.empty());
    // The stairs go 10 down over 60 and come back up over 60. Heights are from the zone's start
    // marker (a piece waiting in its pool stands out of sight, lower).
    struct Case {
        const std::vector<Tunnel*>* stairs;
        float z, height;  // into the zone, above the start marker
        float endHeight, stepOf12;
    };
    const Case cases[] = {
        {&down, 0, 0, -10, -2},     {&down, 30, -5, -10, -2},  {&down, 59.4f, -9.9f, -10, -2},
        {&down, 60, -10, -10, -2},  {&down, 200, -10, -10, -2}, {&up, 0, 0, 10, 2},
        {&up, 30, 5, 10, 2},        {&up, 60, 10, 10, 2},       {&up, 90, 10, 10, 2},
    };
    for (const Case& c : cases) {
        for (const Tunnel* t : *c.stairs) {
            SCOPED_TRACE(std::to_string(static_cast<int>(t->type)) + " at " + std::to_string(c.z));
            ASSERT_NE(t->start.Get(), nullptr);
            const float base = t->start.Get()->position().y;
            EXPECT_FLOAT_EQ(t->tunnelLength, 60);
            EXPECT_NEAR(t->GetYFromZ(c.z) - base, c.height, 1e-3f);
            EXPECT_NEAR(t->GetEndY() - base, c.endHeight, 1e-3f);
            EXPECT_NEAR(t->GetDeltaY(12), c.stepOf12, 1e-4f);
        }
    }
}

TEST_F(TrackStairsAndSkyHostTest, TheSceneShadingTurnsSkyAndFogBlack) {
    BootToMenu();
    InitAssets* assets = InitAssets::Instance();
    ASSERT_NE(assets, nullptr);
    const char* names[] = {"_SkyGradientTopColor", "_SkyGradientBottomColor",
                           "_FogSilhouetteColor"};
    const engine::Color black{0, 0, 0, 1};
    std::vector<engine::Color> before;
    for (const char* n : names)
        before.push_back(engine::Shader::GetGlobalColor(n, black));
    // The city's look is no black sky: the call is what makes it so.
    int alreadyBlack = 0;
    for (const engine::Color& c : before)
        alreadyBlack += c == black;
    EXPECT_LT(alreadyBlack, 3);
    assets->SetToBlack();
    for (const char* n : names)
        EXPECT_EQ(engine::Shader::GetGlobalColor(n), black) << n;
    // The globals are process-wide: the city's colours go back for the tests after this one.
    for (size_t i = 0; i < before.size(); ++i)
        engine::Shader::SetGlobalColor(names[i], before[i]);
}

}  // namespace
