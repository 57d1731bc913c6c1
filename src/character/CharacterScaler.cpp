/*
 * Puts the object at its configured x and y and clears its local rotation at start, then clears
 * the rotation again whenever lookAtCamera has been raised.
 */
#include "character/CharacterScaler.h"

#include "core/GlobalInit.h"

void CharacterScaler::Reflect(engine::FieldList<CharacterScaler>& f) {
    f("lookAtCamera", &CharacterScaler::lookAtCamera)("_posX", &CharacterScaler::_posX)(
        "_posY", &CharacterScaler::_posY)("_scaleDelta", &CharacterScaler::_scaleDelta)(
        "_scaleMultiplierForRotation", &CharacterScaler::_scaleMultiplierForRotation);
}

void CharacterScaler::Start() {
    PositionCharacter();
    RotateCharacter();
}

void CharacterScaler::Update() {
    if (!lookAtCamera) return;
    RotateCharacter();
    lookAtCamera = false;
}

void CharacterScaler::PositionCharacter() {
    const engine::Vector3 p = transform().localPosition();
    // z is carried over, so placing never changes the depth.
    transform().SetLocalPosition({_posX, _posY, p.z});
}

void CharacterScaler::RotateCharacter() {
    // Only the camera's presence matters; its direction is not read.
    if (!_camera) {
        GlobalInit::LogWarning("Camera not set in the CharacterModel prefab");
        return;
    }
    transform().SetLocalRotation({});
}
