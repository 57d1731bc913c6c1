// The scene's shading: the looks of the cities at a rate, the blends into and out of the west
// city's mine against time, and the per-renderer material clones.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/RunFixture.h"
#include "run/stage/InitAssets.h"
#include "run/stage/StartScenesCtl.h"

namespace {

// Each part carries the value in its own way: v in the top colour, half of it in the bottom one,
// and v in green alone for the silhouette. A mix-up of two parts therefore shows in the numbers.
ScreenShaderColor Look(float v, float offset) {
    return {{v, v, v, 1}, {v * 0.5f, v * 0.5f, v * 0.5f, 1}, {0, v, 0, 1}, offset};
}
float TopR() { return engine::Shader::GetGlobalColor("_SkyGradientTopColor").r; }
// The default of -99 lies outside the offsets used here, so a property that was never set fails
// the comparison.
float Offset() { return engine::Shader::GetGlobalFloat("_SkyGradientOffset", -99); }

TEST(SceneShadingMathTest, ALookBlendIsLinearAndClampedInEachColourAndTheOffset) {
    const ScreenShaderColor from = Look(0.2f, 1), to = Look(1, 3);
    // At t = 0.25 the top is 0.2 + 0.25 * 0.8 = 0.4 and the offset 1 + 0.25 * 2 = 1.5. The rows at
    // -0.5 and 2 must equal those at 0 and 1.
    const struct {
        float t, top, bottom, silhouetteG, offset;
    } cases[] = {{-0.5f, 0.2f, 0.1f, 0.2f, 1}, {0, 0.2f, 0.1f, 0.2f, 1},
                 {0.25f, 0.4f, 0.2f, 0.4f, 1.5f}, {0.5f, 0.6f, 0.3f, 0.6f, 2},
                 {1, 1, 0.5f, 1, 3},            {2, 1, 0.5f, 1, 3}};
    for (const auto& c : cases) {
        const ScreenShaderColor b = BlendLooks(from, to, c.t);
        EXPECT_NEAR(b.fogGradientTop.r, c.top, 1e-5f) << c.t;
        EXPECT_NEAR(b.fogGradientBottom.g, c.bottom, 1e-5f) << c.t;
        EXPECT_NEAR(b.fogSilhouetteColor.g, c.silhouetteG, 1e-5f) << c.t;
        EXPECT_NEAR(b.fogGradientOffset, c.offset, 1e-5f) << c.t;
    }
    const engine::Color k = ShaderColorTimes({1, 0.5f, 0.25f, 1}, 0.5f);
    EXPECT_EQ(k, (engine::Color{0.5f, 0.25f, 0.125f, 0.5f}));  // all four channels
}

class SceneShadingTest : public runtest::RunTest {
protected:
    // Gives each city a different top value, so reading the top colour's red back is enough to
    // tell which look is on and at what rate.
    InitAssets* MakeShading() {
        engine::GameObject* o = world.CreateObject("Shading");
        InitAssets* a = o->AddComponent<InitAssets>();
        a->looksSet = true;
        a->MainCity = Look(0.9f, 0.5f);
        a->WestWordCity = Look(0.8f, 1);
        a->WestMineCity = Look(0.2f, 3);
        a->VeniceCity = Look(0.7f, 0);
        a->RelicCityUp = Look(0.6f, 0);
        a->RelicCityDown = Look(0.1f, 0);
        return a;
    }
};

TEST_F(SceneShadingTest, TheWestToMineBlendRunsOneSecondOnceAndTheWayOutFollowsItsRate) {
    InitAssets* a = MakeShading();
    Frames(1);
    a->SetWestWorldCityShader(1, false);
    EXPECT_NEAR(TopR(), 0.8f, 1e-5f);
    a->SetWestMineSkyShader(1, true);
    EXPECT_TRUE(a->Blending());
    // Asked again while the blend is still running; the rows below hold only if the first blend
    // goes on at its own pace.
    a->SetWestMineSkyShader(1, true);  // the mine's look is on already: no second blend
    // Quarter-second frames from the west city to the mine: the top falls by 0.15 a frame, a
    // quarter of 0.8 - 0.2, and the offset rises by 0.5. The fourth frame completes the second and
    // ends the blend.
    const struct {
        float top, offset;
        bool blending;
    } rows[] = {{0.65f, 1.5f, true}, {0.5f, 2, true}, {0.35f, 2.5f, true}, {0.2f, 3, false}};
    for (const auto& r : rows) {
        Frames(1, 0.25);
        EXPECT_NEAR(TopR(), r.top, 1e-4f);
        EXPECT_NEAR(Offset(), r.offset, 1e-4f);
        EXPECT_EQ(a->Blending(), r.blending);
    }
    EXPECT_EQ(a->CurrentLook(), InitAssets::Look::WestMine);
    // Out of the mine: mine at 0, west city at 1.
    const struct {
        float rate, top;
    } out[] = {{0, 0.2f}, {0.5f, 0.5f}, {1, 0.8f}, {1.5f, 0.8f}};
    // Here the caller's rate sets the mix and no time passes. Halfway gives (0.2 + 0.8) / 2 = 0.5,
    // and a rate of 1.5 is held at 1.
    for (const auto& o : out) {
        a->SetWestMineToWorldCityShader(o.rate);
        EXPECT_NEAR(TopR(), o.top, 1e-4f) << o.rate;
    }
    EXPECT_EQ(a->CurrentLook(), InitAssets::Look::WestWorld);
    // Without the delay the mine's look is applied at once at its rate.
    a->SetWestMineSkyShader(0.5f, false);
    // The rate scales the offset as well as the colours: half of the mine's 0.2 and 3 gives 0.1
    // and 1.5.
    EXPECT_FALSE(a->Blending());
    EXPECT_NEAR(TopR(), 0.1f, 1e-5f);
    EXPECT_NEAR(Offset(), 1.5f, 1e-5f);
}

TEST_F(SceneShadingTest, TheStartCityChoosesTheLookAndPauseResumeAndBlackKeepIt) {
    InitAssets* a = MakeShading();
    auto* s = world.CreateObject("Stage")->AddComponent<StartScenesCtl>();
    Frames(1);
    const struct {
        int city;
        float top;
    } cases[] = {{0, 0.45f}, {2, 0.8f}, {3, 0.7f}, {4, 0.6f}};
    // City 0 shows the main look at half rate, 0.9 * 0.5 = 0.45. The other three ignore the rate
    // of 0.5 and show 0.8, 0.7 and 0.6 in full.
    for (const auto& c : cases) {
        s->m_startScene = c.city;
        a->SetMainCityShader(0.5f, false);
        EXPECT_NEAR(TopR(), c.top, 1e-5f) << c.city;  // the main city at the rate, others at 1
    }
    s->m_startScene = 5;  // no look of its own: the last one stays
    a->SetMainCityShader(1, false);
    EXPECT_NEAR(TopR(), 0.6f, 1e-5f);
    // The second argument forces the main city's look even though the start city is still 5.
    a->SetMainCityShader(1, true);
    EXPECT_NEAR(TopR(), 0.9f, 1e-5f);
    a->SetToBlack();
    EXPECT_NEAR(TopR(), 0, 1e-5f);
    EXPECT_NEAR(Offset(), 0.5f, 1e-5f);  // the offset stays
    // Black only overwrites the shader's colours. The current look is remembered, so it can be
    // brought back at half rate here and at the whole rate on resuming.
    a->PauseResumCityShader(0.5f);
    EXPECT_NEAR(TopR(), 0.45f, 1e-5f);
    a->OnApplicationResumed();
    EXPECT_NEAR(TopR(), 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("_Factor", -1), 1);
}

TEST_F(SceneShadingTest, EachRendererShadesItsOwnCloneNeverTheSharedMaterial) {
    engine::Material wall;
    wall.name = "Wall";
    wall.color = {0.5f, 0.5f, 0.5f, 1};
    engine::Material glow;
    glow.name = "GlowGold";
    engine::GameObject* holder = world.CreateObject("Shading2");
    // An active object would wake its component on being added, before the materials below are
    // assigned, and the clones are built from those materials on waking.
    holder->SetActive(false);  // fields set before it wakes
    InitAssets* shading = holder->AddComponent<InitAssets>();
    shading->looksSet = true;
    shading->sharedMaterials = {wall};
    shading->glowGold = glow;
    shading->glowGoldColor = {1, 0.8f, 0.2f, 1};
    holder->SetActive(true);
    Frames(1);
    EXPECT_EQ(shading->sharedMaterialSet.count("Wall"), 1u);
    ASSERT_EQ(shading->materialClones.count("GlowGold"), 1u);
    // The test never sets a falloff on the glow material, so this value comes from preparing the
    // clone.
    EXPECT_EQ(shading->materialClones["GlowGold"].GetFloat("_Falloff"), 200);

    engine::GameObject* tree = world.CreateObject("Tree");
    std::vector<engine::MeshRenderer*> rs;
    // Wall appears twice so that two renderers with the same source can be compared for
    // independence.
    const struct {
        const char* material;
        const char* expected;
    } cases[] = {{"Wall", "clone_Wall"}, {"Wall", "clone_Wall"}, {"GlowGold", "clone_GlowGold"},
                 {"Other", "Other"}};
    for (const auto& c : cases) {
        engine::GameObject* child = world.CreateObject(c.material, &tree->transform());
        auto* r = child->AddComponent<engine::MeshRenderer>();
        // Only Wall gets a copy with its colour; the others are blank materials with a name. The
        // glow renderer still ends up with the registered colour, so the match goes by name and
        // the values come from the clone.
        engine::Material m = std::string(c.material) == "Wall" ? wall : engine::Material{};
        m.name = c.material;
        r->SetMaterial(m);
        rs.push_back(r);
    }
    rs.back()->gameObject().SetActive(false);  // inactive renderers are included
    // Added to the parent once the children exist, as it swaps the materials of the renderers
    // below it.
    tree->AddComponent<InitMaterials>();
    Frames(1);
    for (size_t i = 0; i < rs.size(); ++i)
        EXPECT_EQ(rs[i]->sharedMaterial().name, cases[i].expected) << i;
    // The glow renderer holds the registered clone's values.
    EXPECT_EQ(rs[2]->material().GetColor("_MainColor"), (engine::Color{1, 0.8f, 0.2f, 1}));
    // Shading one renderer's clone changes neither the other's nor the shared material.
    rs[0]->material().color = {1, 0, 0, 1};
    // Red was written through the first renderer only; the second wall and the shared source must
    // both still be grey.
    EXPECT_EQ(rs[1]->material().color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(shading->sharedMaterials[0].color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    // A material that is neither shared nor the glow has no clone.
    engine::Material none;
    none.name = "Other";
    EXPECT_FALSE(shading->GetMaterialClone(none).has_value());
}

TEST_F(SceneShadingTest, AMissingShadingIsLoggedAtEachLookup) {
    std::vector<std::string> errors;
    engine::LogSink previous = engine::CurrentLogSink();
    // The sink captures a local vector, so the previous sink is put back before the test ends, and
    // before the checks below.
    engine::SetLogSink([&](engine::LogLevel, std::string_view line) { errors.emplace_back(line); });
    EXPECT_EQ(InitAssets::Instance(), nullptr);
    EXPECT_EQ(InitAssets::Instance(), nullptr);
    engine::SetLogSink(previous);
    int found = 0;
    // Counts only lines with this text, so unrelated log output does not matter. Two lookups must
    // give two lines: the failure is neither remembered nor reported just once.
    for (const std::string& e : errors)
        if (e.find("Could not find ThemeAssets instance.") != std::string::npos) ++found;
    EXPECT_EQ(found, 2);
}

}  // namespace
