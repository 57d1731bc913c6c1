// The board shown with a character model over the menus: the chosen board's model goes onto the
// model (`CharacterModel::SetNewHelmet`) with the kind's board model inside it, and the model
// plays the board's menu clips (the hang-time clip, then the run clip).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflect.h"
#include "character/model/CharacterModel.h"
#include "profile/Helmets.h"

namespace engine {
class Animation;
}

// The board model template of one board kind.
struct HelmetSelection {
    Helmets::HelmType helmType = Helmets::HelmType::notset;
    std::string helmetPrefab;
    static void Reflect(engine::FieldList<HelmetSelection>& f);
};

// The menu set-up of one board, by the board table's name.
struct HelmetModelMenuData {
    std::string name;
    engine::Vector3 eulerAngles;
    float menuYPos = 0;
    std::string hangtimeClip;
    std::string runClip;
    std::string helmetPrefab;
    std::string helmetPrefabInScroll;
    static void Reflect(engine::FieldList<HelmetModelMenuData>& f);
};

class HelmetModelPreviewFactory : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::FieldList<HelmetModelPreviewFactory>& f);
    // The stored factory, else the first in the loaded scenes; null when there is none.
    static HelmetModelPreviewFactory* Instance();

    const HelmetSelection* GetHelmetSelection(Helmets::HelmType helm) const;
    const HelmetSelection* GetHelmetSelection(int index) const;
    // Puts the board of `helmType` onto the character model that is the parent of `helmetGO`
    // and, with `updateAnimation`, plays its menu clips on `characterAnimation`.
    void ChangeHelmet(Helmets::HelmType helmType, engine::GameObject* helmetGO,
                      engine::Animation* characterAnimation, bool updateAnimation);
    // A stand-alone board model for a scrolling list (its menu data's scroll template, else the
    // kind's board model); null when there is neither.
    engine::GameObject* GetHelmetModelForScroll(std::string_view name, Helmets::HelmType helmType);
    engine::Vector3 GetHelmetDefaultRotation(std::string_view name) const;
    // A child model of `root` at its origin, unturned, at unit scale.
    engine::GameObject* AddCustomModel(std::string_view templatePath, engine::Transform* root);
    // False when the set-up found two entries for one kind or one name (logged).
    bool setUp() const { return setUp_; }

    std::vector<HelmetSelection> HelmetSelector;
    std::vector<HelmetModelMenuData> helmets;
    // Copied from the board; the factory reads none of them.
    float pullSpeed = 200;
    float cooldownDistance = 50;
    float slowMotionDistance = 90;
    float slowDownToScale = 0.3f;
    float WaitForParticlesDelay = 0.5f;
    float RemoveObstaclesDistance = 250;

    engine::Ref<CharacterModel> characterModel;
    engine::Vector3 intialScale{-1, -1, -1};

private:
    bool SetUp();

    std::map<std::string, HelmetModelMenuData, std::less<>> name2setup;
    std::map<Helmets::HelmType, std::string> helmetThatMatchHelmType;
    bool setUp_ = false;
    static engine::Ref<HelmetModelPreviewFactory> instance_;
};
