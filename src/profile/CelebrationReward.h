// One reward waiting in the profile to be celebrated and paid out (a chest, an unlocked
// character or helmet, a new high score), and its record text in the save file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Enum.h"
#include "profile/Helmets.h"
#include "profile/SharedEnums.h"

#define CELEBRATION_REWARD_ORIGIN_MEMBERS(X) \
    X(Notset, 0)                             \
    X(Chest, 1)                              \
    X(SuperChest, 2)                         \
    X(CharacterUnlock, 3)                    \
    X(HelmetUnlock, 4)                       \
    X(NewHighScore, 5)                       \
    X(ChestMini, 6)
ENGINE_ENUM(CelebrationRewardOrigin, CELEBRATION_REWARD_ORIGIN_MEMBERS)

#define CELEBRATION_REWARD_TYPE_MEMBERS(X) \
    X(_notset, 0)                          \
    X(coins, 1)                            \
    X(powerup, 2)                          \
    X(symbol, 3)                           \
    X(trophy, 4)                           \
    X(medal, 5)                            \
    X(keys, 6)                             \
    X(specialHelm, 7)                      \
    X(character, 8)                        \
    X(highscore, 9)                        \
    X(topRun, 10)
ENGINE_ENUM(CelebrationRewardType, CELEBRATION_REWARD_TYPE_MEMBERS)

class CelebrationReward {
public:
    // The record text: eleven fields, each followed by ",": origin, reward type, amount,
    // character, outfit index, helmet, the word "helmPower", power-up, id, rank, score
    // (enumerations by member name).
    std::string ToString() const;
    // The same text appended to `out`.
    void AppendTo(std::string& out) const;
    // Resets to the defaults, then fills the fields from a record text. False when a field is
    // missing or does not parse; the fields are then left as far as they were read.
    bool PopulateFromString(std::string_view text);
    void ResetToDefaultValues();

    bool operator==(const CelebrationReward&) const = default;

    ::CelebrationRewardOrigin CelebrationRewardOrigin = ::CelebrationRewardOrigin::Notset;
    CelebrationRewardType rewardType = CelebrationRewardType::_notset;
    int amount = 0;
    CharacterType characterType = CharacterType::Tabbo;
    int characterThemeIndex = 0;
    Helmets::HelmType helmType = Helmets::HelmType::notset;  // normal after a reset
    PropType powerupType = PropType::none;
    int64_t Uid = 0;
    int rank = 1;
    int score = 0;
};
