// Places the 3-D character previews of the screens: at start it puts its object at (_posX,
// _posY) in its parent and turns it to face the camera; the character popup sets lookAtCamera
// after changing the shown model, and the next frame turns it again.
#pragma once

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class CharacterScaler : public engine::Component {
public:
#define CHARACTER_SCALER_ANCHOR(X) \
    X(CharacterAnchor, 0)          \
    X(GameOverAnchor, 1) X(TutorialPupupAnchor, 2) X(CelebrationPopupAnchor, 3)
    ENGINE_NESTED_ENUM(ScaleAnchorType, CHARACTER_SCALER_ANCHOR)

    void Start() override;
    void Update() override;

    void PositionCharacter();
    // Faces the camera (no local rotation); without a camera it logs and leaves the rotation.
    void RotateCharacter();
    void ScaleCharacter() {}
    void SetScreenRelatedSettings() {}

    static void Reflect(engine::FieldList<CharacterScaler>& f);

    bool lookAtCamera = false;
    engine::Ref<engine::Camera> _camera;
    ScaleAnchorType _anchorType = ScaleAnchorType::CharacterAnchor;  // not read
    float _posX = 90;
    float _posY = 225;
    float _scaleDelta = 450;                 // not read
    float _scaleMultiplierForRotation = 56;  // not read
};
