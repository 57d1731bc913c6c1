// The character previews' placement: put at (_posX, _posY) and turned to the camera at start,
// turned again on request, left as they are without a camera.
#include <gtest/gtest.h>

#include "character/CharacterScaler.h"
#include "support/WorldFixture.h"

namespace {

class CharacterScalerTest : public testsupport::WorldTest {};

TEST_F(CharacterScalerTest, PlacesAndTurnsThePreviewOnlyWithACamera) {
    auto* cam = world.CreateObject("cam")->AddComponent<engine::Camera>();
    const engine::Quaternion turned = engine::Quaternion::Euler({0, 30, 0});
    engine::GameObject* with = world.CreateObject("with");
    with->transform().SetLocalPosition({1, 2, 7});
    with->transform().SetLocalRotation(turned);
    auto* scaler = with->AddComponent<CharacterScaler>();
    scaler->_camera = engine::Ref<engine::Camera>(cam);
    engine::GameObject* without = world.CreateObject("without");
    without->transform().SetLocalRotation(turned);
    auto* lone = without->AddComponent<CharacterScaler>();
    Frames(1);
    EXPECT_EQ(with->transform().localPosition(), engine::Vector3(90, 225, 7));
    EXPECT_EQ(with->transform().localRotation(), engine::Quaternion());
    EXPECT_EQ(without->transform().localRotation(), turned);
    // Asked to look again after the model changed: once, then the flag is down.
    with->transform().SetLocalRotation(turned);
    scaler->lookAtCamera = true;
    lone->lookAtCamera = true;
    Frames(1);
    EXPECT_EQ(with->transform().localRotation(), engine::Quaternion());
    EXPECT_FALSE(scaler->lookAtCamera);
    EXPECT_FALSE(lone->lookAtCamera);
    EXPECT_EQ(without->transform().localRotation(), turned);
}

}  // namespace
