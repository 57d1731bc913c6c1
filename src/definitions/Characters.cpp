/*
 * Reads the character and outfit tables from their JSON assets into static maps that are queried
 * by CharacterType. Both LoadFile methods check the top level, clear the old table and then add
 * entry after entry, stopping at the first one they reject. The lookup methods return pointers
 * into these maps, so a reload invalidates pointers handed out earlier. Before a load, lookups
 * find nothing and return null.
 */
#include "definitions/Characters.h"

#include "core/GlobalInit.h"
#include "definitions/DefinitionText.h"

std::map<CharacterType, Characters::Model> Characters::characterData;
// Kept beside characterData because a map sorts by enum value and loses the order of the file.
std::vector<CharacterType> Characters::characterOrder;
std::map<CharacterType, std::vector<CharacterTheme>> CharacterThemes::characterCustomThemes;

// The quoted names are the keys of the record text, so renaming one cuts the link to existing
// table data.
void CharacterAttribute::Reflect(engine::FieldList<CharacterAttribute>& f) {
    f("type", &CharacterAttribute::type)("min", &CharacterAttribute::min)(
        "max", &CharacterAttribute::max)("description", &CharacterAttribute::description);
}

void Characters::Model::Reflect(engine::FieldList<Model>& f) {
    f("name", &Model::name)("modelName", &Model::modelName)("symbolName", &Model::symbolName)(
        "taskTargetKey", &Model::taskTargetKey)("attributes", &Model::attributes)(
        "ability", &Model::ability)("reviveCount", &Model::reviveCount)(
        "abilityDescription", &Model::abilityDescription)("expRate", &Model::expRate);
}

// A failed mapping is only logged: the caller gets this same model back and no sign of the error.
Characters::Model& Characters::Model::Parse(std::string_view text) {
    std::string error;
    if (!definitions::MapRecordText(text, *this, "character record", error))
        GlobalInit::LogError(error);
    return *this;
}

std::string Characters::Model::ToJson() const {
    return engine::ToJson(*this).dump();
}

void CharacterTheme::Reflect(engine::FieldList<CharacterTheme>& f) {
    f("title", &CharacterTheme::title)("description", &CharacterTheme::description)(
        "attributes", &CharacterTheme::attributes)("ability", &CharacterTheme::ability)(
        "reviveCount", &CharacterTheme::reviveCount)("abilityDescription",
                                                     &CharacterTheme::abilityDescription);
}

CharacterTheme& CharacterTheme::Parse(std::string_view text) {
    std::string error;
    if (!definitions::MapRecordText(text, *this, "outfit record", error))
        GlobalInit::LogError(error);
    return *this;
}

std::string CharacterTheme::ToJson() const {
    return engine::ToJson(*this).dump();
}

bool Characters::LoadFile() {
    auto doc = definitions::LoadTableMembers(path);
    if (!doc) return false;
    if (!doc->isObject || doc->members.empty()) {
        definitions::LogTableError(path, "the top level is not a non-empty object");
        return false;
    }
    characterData.clear();
    characterOrder.clear();
    for (const auto& [key, value] : doc->members) {
        auto character = engine::EnumParse<CharacterType>(key);
        if (!character) {
            definitions::LogTableError(path, "'" + key + "' is no character");
            return false;
        }
        // Without this test emplace would keep the first model, but characterOrder would gain the
        // character a second time.
        if (characterData.contains(*character)) {
            definitions::LogTableError(path, key + " is listed twice");
            return false;
        }
        Model model;
        std::string error;
        if (!definitions::MapRecordValue(value, model, std::string(path) + " " + key, error)) {
            definitions::LogTableError(path, error);
            return false;
        }
        // Both containers grow together, and only after the record has mapped, so each character
        // in the order has a model.
        characterData.emplace(*character, std::move(model));
        characterOrder.push_back(*character);
    }
    return true;
}

// Uses find because operator[] would insert a blank model for an unknown character.
const Characters::Model* Characters::Get(CharacterType character) {
    auto it = characterData.find(character);
    return it == characterData.end() ? nullptr : &it->second;
}

bool CharacterThemes::LoadFile() {
    auto doc = definitions::LoadTableMembers(path);
    if (!doc) return false;
    if (!doc->isObject) {
        definitions::LogTableError(path, "the top level is not an object");
        return false;
    }
    characterCustomThemes.clear();
    for (const auto& [key, value] : doc->members) {
        auto character = engine::EnumParse<CharacterType>(key);
        if (!character) {
            definitions::LogTableError(path, "'" + key + "' is no character");
            return false;
        }
        // Each outfit list is JSON text held inside a JSON string, so the value has to be parsed a
        // second time below.
        if (!value.is_string()) {
            definitions::LogTableError(path, key + ": the value is not a JSON string");
            return false;
        }
        if (characterCustomThemes.contains(*character)) {
            definitions::LogTableError(path, key + " is listed twice");
            return false;
        }
        std::vector<CharacterTheme> themes;
        auto list = engine::ParseJson(value.get<std::string>(), std::string(path) + " " + key);
        // Text that does not parse to an array leaves this character with an empty list and the
        // load goes on. An outfit that fails to map inside an array ends the load.
        if (list && list->is_array()) {
            for (const auto& element : *list) {
                CharacterTheme theme;
                std::string error;
                if (!definitions::MapRecordValue(element, theme, std::string(path) + " " + key,
                                                 error)) {
                    definitions::LogTableError(path, error);
                    return false;
                }
                themes.push_back(std::move(theme));
            }
        }
        characterCustomThemes.emplace(*character, std::move(themes));
    }
    return true;
}

const std::vector<CharacterTheme>* CharacterThemes::TryGetCustomThemesForChar(
    CharacterType character) {
    auto it = characterCustomThemes.find(character);
    return it == characterCustomThemes.end() ? nullptr : &it->second;
}

// The lower bound is tested first, so the subtraction below cannot wrap around. With two outfits,
// index 1 reads element 0, index 2 reads element 1 and index 3 gives null.
const CharacterTheme* CharacterThemes::GetThemeForCharacter(CharacterType character, int index) {
    const auto* list = TryGetCustomThemesForChar(character);
    if (list == nullptr || index < 1 || static_cast<size_t>(index) > list->size()) return nullptr;
    return &(*list)[static_cast<size_t>(index) - 1];
}
