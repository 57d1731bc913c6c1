// The stencil state a renderer's draws use: its own material's, or that of the shared material
// its object's MaterialFollower names, read at each draw (so a later change to the shared
// material reaches the draw), with bad values read safely: a comparison outside 0..3 as none, a
// reference clamped to the stencil's eight bits, a missing shared material as no stencil.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/MeshStencil.h"
#include "engine/Renderer.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::MeshStencil;
using engine::StencilUse;

class RendererStencilTest : public testsupport::WorldTest {
protected:
    void TearDown() override {
        engine::SharedMaterials::Unregister("Test_sky");
        engine::SharedMaterials::Unregister("Test_ground");
    }
    engine::MeshRenderer* NewRenderer(const std::string& follows) {
        engine::GameObject* go = world.CreateObject("Piece");
        auto* r = go->AddComponent<engine::MeshRenderer>();
        if (!follows.empty()) go->AddComponent<engine::MaterialFollower>()->material = follows;
        return r;
    }
    static void Set(engine::Material& m, float comp, float ref) {
        m.SetFloat(engine::kStencilComp, comp);
        m.SetFloat(engine::kStencilRef, ref);
    }
    engine::Material sky, ground;
};

TEST_F(RendererStencilTest, TheOwnMaterialsStencilIsUsedWithBadValuesReadSafely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float comp, ref;
        MeshStencil drawn;
    } cases[] = {
        {"no stencil, whatever the reference", 0, 3, {}},
        {"a writer", 1, 1, {StencilUse::Write, 1}},
        {"a not-equal test", 2, 1, {StencilUse::NotEqual, 1}},
        {"an equal test, its reference rounded", 3, 2.6f, {StencilUse::Equal, 3}},
        {"a reference past eight bits", 1, 4000, {StencilUse::Write, 255}},
        {"a negative reference", 2, -7, {StencilUse::NotEqual, 0}},
        {"a reference that is not a number", 1, nan, {StencilUse::Write, 0}},
        {"a comparison that is none of the four", 7, 1, {}},
        {"a fractional comparison", 1.5f, 1, {}},
    };
    for (const auto& c : cases) {
        engine::MeshRenderer* r = NewRenderer("");
        Set(r->material(), c.comp, c.ref);
        EXPECT_EQ(engine::StencilOf(*r), c.drawn) << c.what;
    }
    engine::MeshRenderer* plain = NewRenderer("");
    EXPECT_EQ(engine::StencilOf(*plain), MeshStencil{}) << "a material without the properties";
}

TEST_F(RendererStencilTest, AFollowerDrawsTheSharedMaterialsCurrentStencil) {
    bool skyAlive = true;
    sky.SetFloat(engine::kStencilComp, 2);
    ground.SetFloat(engine::kStencilComp, 1);
    engine::SharedMaterials::Register("Test_sky", [&]() -> const engine::Material* {
        return skyAlive ? &sky : nullptr;
    });
    engine::SharedMaterials::Register("Test_ground", [&] { return &ground; });
    engine::MeshRenderer* star = NewRenderer("Test_sky");
    engine::MeshRenderer* road = NewRenderer("Test_ground");
    Set(road->material(), 3, 9);  // its own copy's state is not what it draws

    EXPECT_EQ(engine::StencilOf(*star), (MeshStencil{StencilUse::NotEqual, 0}));
    EXPECT_EQ(engine::StencilOf(*road), (MeshStencil{StencilUse::Write, 0}));
    // The fight's start sets the reference on the shared materials: both draws follow at once.
    sky.SetFloat(engine::kStencilRef, 1);
    ground.SetFloat(engine::kStencilRef, 1);
    EXPECT_EQ(engine::StencilOf(*star), (MeshStencil{StencilUse::NotEqual, 1}));
    EXPECT_EQ(engine::StencilOf(*road), (MeshStencil{StencilUse::Write, 1}));

    // Once the owner is gone the follower draws without stencil rather than reading freed data.
    skyAlive = false;
    EXPECT_EQ(engine::SharedMaterials::Find("Test_sky"), nullptr);
    EXPECT_EQ(engine::StencilOf(*star), MeshStencil{});
    engine::SharedMaterials::Unregister("Test_ground");
    EXPECT_EQ(engine::StencilOf(*road), MeshStencil{});
}

TEST_F(RendererStencilTest, FollowingAMaterialNobodySharesDrawsWithoutStencil) {
    engine::MeshRenderer* r = NewRenderer("Nowhere_material");
    Set(r->material(), 1, 1);
    EXPECT_EQ(engine::StencilOf(*r), MeshStencil{});
    EXPECT_EQ(engine::StencilOf(*r), MeshStencil{});  // logged once, same answer
}

}  // namespace
