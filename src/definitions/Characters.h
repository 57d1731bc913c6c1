// The character and outfit tables, read once at start-up from "Characters/character" and
// "Characters/theme" and read-only afterwards. Outfit 0 is a character's own look (Characters);
// outfits 1, 2, ... are the entries of its list in CharacterThemes. Prices, names and trait-skill
// levels are in the editor-set data (GlobalData), not here.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Enum.h"
#include "engine/Reflect.h"
#include "profile/SharedEnums.h"

#define CHARACTER_ABILITY_MEMBERS(X) X(AutoRevive, 0) X(None, 1)
ENGINE_ENUM(CharacterAbility, CHARACTER_ABILITY_MEMBERS)

// One upgradeable attribute: upgrades start at `min` and are offered while the level is below
// `max`.
struct CharacterAttribute {
    AttributeType type = AttributeType::None;
    int min = 0;
    int max = 0;
    std::string description;

    static void Reflect(engine::FieldList<CharacterAttribute>& f);
};

class Characters {
public:
    struct Model {
        std::string name;
        std::string modelName;  // the 3-D model shown, loaded with the outfit index
        std::string symbolName;
        int taskTargetKey = 0;  // a TaskTarget value, stored as its integer
        std::vector<CharacterAttribute> attributes;
        CharacterAbility ability = CharacterAbility::AutoRevive;
        int reviveCount = 0;
        std::string abilityDescription;
        int expRate = 1;

        // Maps record text onto this model (unknown keys ignored) and returns it.
        Model& Parse(std::string_view text);
        std::string ToJson() const;

        static void Reflect(engine::FieldList<Model>& f);
    };

    Characters() = delete;

    static constexpr std::string_view path = "Characters/character";

    // False (logged with the path) for a missing or empty asset or a top level that is not a
    // non-empty object (the tables stay as they were), and for a bad entry (the entries read
    // before it stay).
    static bool LoadFile();
    // The character's model, or null.
    static const Model* Get(CharacterType character);

    static std::map<CharacterType, Model> characterData;
    static std::vector<CharacterType> characterOrder;  // in the file's order
};

// One outfit.
struct CharacterTheme {
    std::string title;
    std::string description;
    std::vector<CharacterAttribute> attributes;
    CharacterAbility ability = CharacterAbility::AutoRevive;
    int reviveCount = 0;
    std::string abilityDescription;

    CharacterTheme& Parse(std::string_view text);
    std::string ToJson() const;

    static void Reflect(engine::FieldList<CharacterTheme>& f);
};

class CharacterThemes {
public:
    CharacterThemes() = delete;

    static constexpr std::string_view path = "Characters/theme";

    // False (logged with the path) for a missing or empty asset or a top level that is not an
    // object; an empty object gives an empty table and true.
    static bool LoadFile();
    // The character's outfit list, or null when it has none.
    static const std::vector<CharacterTheme>* TryGetCustomThemesForChar(CharacterType character);
    // Outfit `index` (1-based); null for 0, for a character without outfits, or past the end.
    static const CharacterTheme* GetThemeForCharacter(CharacterType character, int index);

    static std::map<CharacterType, std::vector<CharacterTheme>> characterCustomThemes;
};
