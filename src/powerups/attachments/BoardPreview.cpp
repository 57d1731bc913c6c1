/*
 * Dresses a character model with a chosen board, using two lists: board templates by kind and menu
 * set-ups by name. Awake indexes both lists into maps, and ChangeHelmet goes from the kind to its
 * table row, from the row's name to the set-up, and from there to the model, the paint and the
 * clips. The scroll list's stand-alone models and the default rotations come from the same maps.
 */
#include "powerups/attachments/BoardPreview.h"

#include <set>

#include "character/model/CharacterModel.h"
#include "core/GlobalInit.h"
#include "definitions/HelmetManager.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "powerups/attachments/BoardLook.h"

engine::Ref<HelmetModelPreviewFactory> HelmetModelPreviewFactory::instance_;

void HelmetSelection::Reflect(engine::FieldList<HelmetSelection>& f) {
    f("helmType", &HelmetSelection::helmType)("helmetPrefab", &HelmetSelection::helmetPrefab);
}

void HelmetModelMenuData::Reflect(engine::FieldList<HelmetModelMenuData>& f) {
    f("name", &HelmetModelMenuData::name)("eulerAngles", &HelmetModelMenuData::eulerAngles)(
        "menuYPos", &HelmetModelMenuData::menuYPos)("hangtimeClip",
                                                    &HelmetModelMenuData::hangtimeClip)(
        "runClip", &HelmetModelMenuData::runClip)("helmetPrefab",
                                                  &HelmetModelMenuData::helmetPrefab)(
        "helmetPrefabInScroll", &HelmetModelMenuData::helmetPrefabInScroll);
}

void HelmetModelPreviewFactory::Reflect(engine::FieldList<HelmetModelPreviewFactory>& f) {
    f("HelmetSelector", &HelmetModelPreviewFactory::HelmetSelector)(
        "helmets", &HelmetModelPreviewFactory::helmets)("pullSpeed",
                                                        &HelmetModelPreviewFactory::pullSpeed)(
        "cooldownDistance", &HelmetModelPreviewFactory::cooldownDistance)(
        "slowMotionDistance", &HelmetModelPreviewFactory::slowMotionDistance)(
        "slowDownToScale", &HelmetModelPreviewFactory::slowDownToScale)(
        "WaitForParticlesDelay", &HelmetModelPreviewFactory::WaitForParticlesDelay)(
        "RemoveObstaclesDistance", &HelmetModelPreviewFactory::RemoveObstaclesDistance);
}

HelmetModelPreviewFactory* HelmetModelPreviewFactory::Instance() {
    if (HelmetModelPreviewFactory* f = instance_.Get()) return f;
    return engine::FindObjectOfType<HelmetModelPreviewFactory>();
}

void HelmetModelPreviewFactory::Awake() {
    // The first factory to wake keeps the place; a later one sets up its own maps but does not
    // replace it.
    if (!instance_) instance_ = engine::Ref<HelmetModelPreviewFactory>(this);
    setUp_ = SetUp();
    HelmetManager::Instance();
}

void HelmetModelPreviewFactory::OnDestroy() {
    // Only the stored factory clears the reference, so destroying a second one leaves the first in
    // use.
    if (instance_.Get() == this) instance_.Reset();
}

bool HelmetModelPreviewFactory::SetUp() {
    // Clearing first lets the set-up run again without taking its own earlier entries for
    // duplicates. The maps hold copies, so later edits to the two lists do not reach them until
    // then.
    name2setup.clear();
    helmetThatMatchHelmType.clear();
    for (const HelmetSelection& s : HelmetSelector) {
        if (!helmetThatMatchHelmType.emplace(s.helmType, s.helmetPrefab).second) {
            GlobalInit::LogError("There are more helmets assigned to the helmet selection");
            // Stopping here leaves `name2setup` empty, so after a duplicate kind ChangeHelmet
            // finds no menu set-up for any board.
            return false;
        }
    }
    for (const HelmetModelMenuData& d : helmets) {
        if (!name2setup.emplace(d.name, d).second) {
            GlobalInit::LogError("HelmetModelPreviewFactory: two menu set-ups are named '" +
                                 d.name + "'");
            return false;
        }
    }
    return true;
}

const HelmetSelection* HelmetModelPreviewFactory::GetHelmetSelection(Helmets::HelmType helm) const {
    // Scans the list itself, not the map, so it also answers after a failed set-up, and the first
    // entry of a kind wins. The pointer goes into the vector and does not survive its growth.
    for (const HelmetSelection& s : HelmetSelector)
        if (s.helmType == helm) return &s;
    return nullptr;
}

const HelmetSelection* HelmetModelPreviewFactory::GetHelmetSelection(int index) const {
    // The negative test comes before the cast to an unsigned type; an empty list gives null for
    // every index.
    if (index < 0 || static_cast<size_t>(index) >= HelmetSelector.size()) return nullptr;
    return &HelmetSelector[static_cast<size_t>(index)];
}

void HelmetModelPreviewFactory::ChangeHelmet(Helmets::HelmType helmType,
                                             engine::GameObject* helmetGO,
                                             engine::Animation* characterAnimation,
                                             bool updateAnimation) {
    // The table row supplies the name that `name2setup` is searched by, so a set-up whose name
    // differs from the row's is not found.
    const Helmets::Helm* row = Helmets::Get(helmType);
    if (row == nullptr) {
        GlobalInit::LogError("HelmetModelPreviewFactory: no board of kind '" +
                             std::string(engine::EnumName(helmType)) + "'");
        return;
    }
    if (helmetGO == nullptr) return;
    engine::Transform* parent = helmetGO->transform().parent();
    CharacterModel* model =
        parent != nullptr ? parent->gameObject().GetComponent<CharacterModel>() : nullptr;
    if (model == nullptr) {
        GlobalInit::LogError("HelmetModelPreviewFactory: the board's object is on no character model");
        return;
    }
    characterModel = engine::Ref<CharacterModel>(model);
    // A negative x means no scale has been taken yet. The first model's scale is kept from then
    // on, and later calls leave it alone, even for another model.
    if (intialScale.x < 0) intialScale = model->transform().localScale();
    auto it = name2setup.find(row->name);
    if (it == name2setup.end()) {
        GlobalInit::LogError("could not find sample character model for '" + row->name + "'.");
        return;
    }
    const HelmetModelMenuData& data = it->second;
    // A set-up without a template of its own passes an empty path together with the fallback name
    // "helmet".
    engine::GameObject* board = model->SetNewHelmet(
        &helmetGO->transform(), data.helmetPrefab,
        data.helmetPrefab.empty() ? std::string_view("helmet") : data.helmetPrefab);
    // Without a board object the module and the paint are skipped, but the menu clips below still
    // play.
    if (board != nullptr) {
        if (const HelmetSelection* s = GetHelmetSelection(helmType))
            model->AddModuleHelmetModel(s->helmetPrefab, true, &board->transform());
        BoardLook::Paint(*board, helmType);  // the module's parts too
    }
    if (!updateAnimation || characterAnimation == nullptr) return;
    // The hang-time clip once, then the run clip, cross-faded.
    if (characterAnimation->GetClip(data.hangtimeClip) == nullptr) {
        GlobalInit::LogError("HelmetModelPreviewFactory: the model has no clip '" +
                             data.hangtimeClip + "'");
        return;
    }
    // Play has to come first, because the run clip is queued behind it with a 0.2 second fade. If
    // the model lacks the run clip, the hang-time clip plays alone.
    characterAnimation->Play(data.hangtimeClip);
    if (characterAnimation->GetClip(data.runClip) != nullptr)
        characterAnimation->CrossFadeQueued(data.runClip, 0.2f);
}

engine::GameObject* HelmetModelPreviewFactory::GetHelmetModelForScroll(std::string_view name,
                                                                       Helmets::HelmType helmType) {
    std::string path;
    // The map's transparent comparison allows a lookup by string_view without building a string. A
    // set-up with an empty scroll template falls through to the kind's template, just like an
    // unknown name.
    if (auto it = name2setup.find(name); it != name2setup.end())
        path = it->second.helmetPrefabInScroll;
    if (path.empty())
        if (auto k = helmetThatMatchHelmType.find(helmType); k != helmetThatMatchHelmType.end())
            path = k->second;
    if (path.empty()) return nullptr;
    // Each call makes a new object and nothing here keeps hold of it, so removing it is up to the
    // caller.
    return engine::Instantiate(path);
}

engine::Vector3 HelmetModelPreviewFactory::GetHelmetDefaultRotation(std::string_view name) const {
    auto it = name2setup.find(name);
    // An unknown name gives a zero rotation, which a caller cannot tell from a set-up that holds
    // zeros.
    return it != name2setup.end() ? it->second.eulerAngles : engine::Vector3();
}

engine::GameObject* HelmetModelPreviewFactory::AddCustomModel(std::string_view templatePath,
                                                              engine::Transform* root) {
    engine::GameObject* made = engine::Instantiate(templatePath, root);
    if (made == nullptr) return nullptr;
    // Position, rotation and scale are all overwritten, so any offset, turn or size on the
    // template's root is lost and the model sits exactly on `root`.
    made->transform().SetLocalPosition({0, 0, 0});
    made->transform().SetLocalRotation(engine::Quaternion::Identity());
    made->transform().SetLocalScale({1, 1, 1});
    return made;
}
