// Binds separately made outfit pieces to a character's skeleton by bone name. A piece
// (SkinnedPiece) names the bones it follows; re-binding looks each name up under `parent`
// (depth first, the first namesake wins) and takes the root bone at `rootBonePath` under it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

// A piece bound to bones: the names it was made with and the transforms it follows now.
class SkinnedPiece : public engine::Component {
public:
    static void Reflect(engine::FieldList<SkinnedPiece>& f);

    std::vector<std::string> boneNames;
    std::vector<engine::Ref<engine::Transform>> bones;  // as long as boneNames once bound
    engine::Ref<engine::Transform> rootBone;
};

class AddChar : public engine::Component {
public:
    void ResetBonesForAllchild();
    // New bones for the piece: entry i the namesake of bone i under `parent` (empty when there
    // is none); the root bone the transform at `rootBonePath` directly under `parent`.
    void ResetSkinnedMeshBones(SkinnedPiece& childSkin);
    // `parentRoot` itself when it has the name, else its children in order, each searched the
    // same way; null when nothing matches.
    static engine::Transform* FindNameInChild(std::string_view name,
                                              engine::Transform* parentRoot);

    static void Reflect(engine::FieldList<AddChar>& f);

    std::vector<engine::Ref<SkinnedPiece>> childSkins;
    engine::Ref<engine::Transform> parent;
    std::string rootBonePath = "Body";  // the figures' pelvis
};
