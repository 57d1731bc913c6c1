// What the local store's character, experience, kitchen and card state needs from the libraries
// above it: the definition tables (dishes, characters, outfits, upgrades, card bags), the global
// controller, the profile's currencies and outfits, the run's task events and the cloud upload.
// Each is a function object installed by the library that owns it (the definitions library
// installs the table rules at start-up); while one is empty a call does nothing and a query gives
// the answer stated beside it.
#pragma once

#include <functional>
#include <optional>

#include "profile/SharedEnums.h"

struct Card;
struct Price;

struct CharacterStateServices {
    CharacterStateServices() = delete;

    // The upgrade range of an attribute of a character (outfit 0) or outfit.
    struct AttributeRange {
        int min = 0;
        int max = 0;
    };

    // ---- global controller, back end, run, cloud ----
    // XGlobal.playerScoreBooster = XGlobal.GetPlayerScoreBooster().
    static inline std::function<void()> refreshScoreBooster;
    // QuelmPlayer.SaveUserLevel on the own back-end record, when it exists.
    static inline std::function<void(int level)> saveUserLevel;
    // TasksManager.PlayerDidThis(type, value, extra).
    static inline std::function<void(MissionType, int value, int extra)> playerDidThis;
    // GameCloudDataManager.SendLocalGameData(false).
    static inline std::function<void()> sendLocalGameData;

    // ---- profile ----
    static inline std::function<CharacterType()> currentCharacter;  // Tabbo
    static inline std::function<int()> currentThemeIndex;           // 0

    // ---- definition tables ----
    // Upgrades: the kind's duration at `level`; nullopt without an entry or past its durations.
    static inline std::function<std::optional<float>(PropType, int level)> propDuration;
    // The kind's price-ladder step at `level`; null without an entry or past the ladder.
    static inline std::function<const Price*(PropType, int level)> upgradeLadderStep;
    // Characters / CharacterThemes: the range of the attribute that `PropType` upgrades;
    // nullopt when the kind has no attribute or the character or outfit has no such row.
    static inline std::function<std::optional<AttributeRange>(CharacterType, int themeIdx,
                                                              PropType)>
        attributeRange;
    // GlobalData.foodList: the dish's addExp at `foodIdx`; nullopt for no dish there.
    static inline std::function<std::optional<int>(int foodIdx)> dishExp;
    // Whether some dish has unlockNum equal to `level` (false).
    static inline std::function<bool(int level)> dishUnlocksAtLevel;
    // The trait value of the outfit's trait-skill row `traitLevel` when its trait is
    // FeedExpAdd; nullopt otherwise or without a row.
    static inline std::function<std::optional<float>(CharacterType, int themeIdx, int traitLevel)>
        feedExpTrait;
    // The red-dot tests of the menus (false).
    static inline std::function<bool()> isHasAnyFoodToCook;
    static inline std::function<bool(const Card&)> isHasFoodToCook;
    static inline std::function<bool(const Card&)> isHasCharacterToUnlocked;
    static inline std::function<bool()> isHasAnyCharacterToUnlock;
    static inline std::function<bool()> isHasAnySkillToUpgrade;
    static inline std::function<bool()> isHasAnyCardToOpen;

    // Empties every service (tests).
    static void ClearAll();
};
