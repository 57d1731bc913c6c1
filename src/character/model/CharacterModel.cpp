#include "character/model/CharacterModel.h"

#include <array>

#include "definitions/Characters.h"
#include "engine/Log.h"
#include "profile/PlayerInfo.h"

void CharacterModel::Reflect(engine::FieldList<CharacterModel>& f) {
    f("characterAnimation", &CharacterModel::characterAnimation);
}

void CharacterModel::Awake() {
    CollectSets();
}

void CharacterModel::CollectSets() {
    sets_.clear();
    for (engine::Transform* child : transform().children())
        if (child->gameObject().GetComponent<engine::Animation>() != nullptr)
            sets_.emplace_back(&child->gameObject());
}

bool CharacterModel::ChangeCharacterModel(std::string_view name, int /*themeIndex*/) {
    if (sets_.empty()) CollectSets();
    bool found = false;
    for (const auto& ref : sets_) {
        engine::GameObject* set = ref.Get();
        if (set == nullptr) continue;
        bool show = !found && set->name() == name;
        set->SetActive(show);
        if (!show) continue;
        found = true;
        characterAnimation = set->GetComponent<engine::Animation>();
    }
    if (!found) {
        engine::Debug::LogWarning("CharacterModel on '" + gameObject().name() +
                                  "' has no figure '" + std::string(name) + "'");
        currentModelName_.clear();
        return false;
    }
    currentModelName_ = std::string(name);
    return true;
}

std::string CharacterModel::ModelNameOf(int characterType) {
    if (const Characters::Model* m = Characters::Get(static_cast<CharacterType>(characterType)))
        if (!m->modelName.empty()) return m->modelName;
    static constexpr std::array<const char*, 3> kBuiltIn = {"Tabbo", "Wuffel", "Kittri"};
    if (characterType >= 0 && characterType < static_cast<int>(kBuiltIn.size()))
        return kBuiltIn[static_cast<size_t>(characterType)];
    return kBuiltIn[0];
}

void CharacterModel::ChangeCharacterOfPlayByPlayerInfo() {
    PlayerInfo& p = PlayerInfo::Instance();
    ChangeCharacterModel(ModelNameOf(p.currentCharacter()), p.currentThemeIndex());
}
