// One character's set of outfit meshes inside a character model: shows the mesh of the chosen
// outfit and, when enabled, puts the model in its start pose, either a still frame of a pose
// clip or a list of bone values.
#pragma once

#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"

// One bone value of a start pose: `path` below the animation's object, `propertyName` one of
// "m_LocalRotation.x/y/z/w", "m_LocalPosition.x/y/z", "m_LocalScale.x/y/z".
struct ClipData {
    float startValue = 0;
    std::string path;
    std::string propertyName;
};

class CustomizeControl : public engine::Component {
public:
    void Awake() override;
    void OnEnable() override;

    // Shows only the outfit mesh `CustomIndx` (none when it is no index of `Skins`).
    void ChangeSkin(int CustomIndx);
    // Applies the pose values; a path that names no bone is logged once and skipped.
    void ResetTransform();

    std::vector<engine::Ref<engine::GameObject>> Skins;
    std::vector<ClipData> clipdata;
    bool adjustAnimation = false;
    std::string animClip;
    int frame = 0;
    int totalFrame = 0;
    engine::Ref<engine::Animation> anim;

private:
    std::vector<std::string> missing_;
};
