/*
 * Walks the listed pieces, skips empty references, and gives each piece a new bone list built by
 * one tree search per bone name.
 */
#include "character/model/AddChar.h"

void SkinnedPiece::Reflect(engine::FieldList<SkinnedPiece>& f) {
    f("boneNames", &SkinnedPiece::boneNames);
}

void AddChar::Reflect(engine::FieldList<AddChar>& f) {
    f("childSkins", &AddChar::childSkins)("parent", &AddChar::parent)("rootBonePath",
                                                                      &AddChar::rootBonePath);
}

engine::Transform* AddChar::FindNameInChild(std::string_view name,
                                            engine::Transform* parentRoot) {
    if (parentRoot == nullptr) return nullptr;
    if (parentRoot->gameObject().name() == name) return parentRoot;
    for (engine::Transform* child : parentRoot->children())
        if (engine::Transform* hit = FindNameInChild(name, child)) return hit;
    return nullptr;
}

void AddChar::ResetSkinnedMeshBones(SkinnedPiece& childSkin) {
    engine::Transform* root = parent.Get();
    std::vector<engine::Ref<engine::Transform>> bones;
    bones.reserve(childSkin.boneNames.size());
    // A name with no match still adds an empty entry, so bone i stays paired with name i: of three
    // names with the second unknown, the list holds found, empty, found. Without a `parent` every
    // entry is empty and the list keeps its full length.
    for (const std::string& name : childSkin.boneNames)
        bones.emplace_back(FindNameInChild(name, root));
    childSkin.rootBone = root != nullptr ? root->Find(rootBonePath) : nullptr;
    childSkin.bones = std::move(bones);
}

void AddChar::ResetBonesForAllchild() {
    for (const auto& ref : childSkins)
        if (SkinnedPiece* piece = ref.Get()) ResetSkinnedMeshBones(*piece);
}
