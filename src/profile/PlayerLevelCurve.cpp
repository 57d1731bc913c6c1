/*
 * Turns stored experience into a level and back using two step tables of rates, a current and an
 * older one. Both share the same helpers, which take the table as a function pointer, so the
 * curves differ only in their rates. The player queries read the experience from LocalDB on each
 * call and cache nothing.
 */
#include "profile/PlayerLevelCurve.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "profile/LocalDB.h"

namespace {

// Cost is rate times level plus one: on the current curve level 3 costs 3 * 4 = 12, on the older
// one 2 * 4 = 8.
int OneLevel(int level, int (*rate)(int)) {
    if (level < 2) return 0;
    int64_t exp = static_cast<int64_t>(rate(level)) * (static_cast<int64_t>(level) + 1);
    return static_cast<int>(std::min<int64_t>(exp, std::numeric_limits<int>::max()));
}

int AllLevels(int level, int (*rate)(int)) {
    if (level < 2) return 0;
    // Summed wide and capped, so an absurd level cannot overflow.
    int64_t total = 3;  // level 2 costs 3 on both curves
    // Running from the top level down adds the largest costs first, so a huge level reaches the
    // cap after few steps.
    for (int l = level; l >= 3 && total < std::numeric_limits<int>::max(); --l)
        total += static_cast<int64_t>(rate(l)) * (static_cast<int64_t>(l) + 1);
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

// Ends because each level from 2 up costs more than zero. With exp 14 on the current curve, 14 - 3
// = 11, then 11 - 12 is negative, so it returns 3, and the player is level 2.
int LevelByExp(int exp, int (*rate)(int)) {
    int i = 1;
    // Callers that subtract one get level 0 for negative experience.
    if (exp < 0) return 1;
    while (true) {
        ++i;
        exp -= OneLevel(i, rate);
        if (exp < 0) return i;
    }
}

}  // namespace

int PlayerLevelCurve::GetLevelRateByLevel(int level) {
    if (level <= 2) return 1;
    if (level <= 10) return 3;
    if (level <= 30) return 5;
    if (level <= 50) return 7;
    if (level <= 70) return 10;
    if (level <= 90) return 15;
    if (level <= 99) return 20;
    return 300;
}

int PlayerLevelCurve::GetOlderLeveRateByLevel(int level) {
    if (level <= 2) return 1;
    if (level <= 10) return 2;
    if (level <= 30) return 3;
    if (level <= 50) return 4;
    if (level <= 70) return 5;
    if (level <= 90) return 6;
    if (level <= 99) return 7;
    return 100;
}

int PlayerLevelCurve::CalcExpOneLevel(int level) {
    return OneLevel(level, &GetLevelRateByLevel);
}

int PlayerLevelCurve::CalcExpAllLevl(int level) {
    return AllLevels(level, &GetLevelRateByLevel);
}

int PlayerLevelCurve::CalcOlderExpAllLevel(int level) {
    return AllLevels(level, &GetOlderLeveRateByLevel);
}

int PlayerLevelCurve::CalcLevelByExp(int exp) {
    return LevelByExp(exp, &GetLevelRateByLevel);
}

int PlayerLevelCurve::CalcOlderLevelByExp(int exp) {
    return LevelByExp(exp, &GetOlderLeveRateByLevel);
}

int PlayerLevelCurve::GetPlayerCurLevel() {
    return CalcLevelByExp(LocalDB::GetCharacterExp()) - 1;
}

int PlayerLevelCurve::GetOlderPlayerLevel() {
    return CalcOlderLevelByExp(LocalDB::GetCharacterExp()) - 1;
}

float PlayerLevelCurve::GetPlayerCurLevelUpPercent(int curLevel) {
    int span = CalcExpOneLevel(curLevel + 1);
    if (span <= 0) return 0;  // below level 1 there is no next-level span
    // With 9 experience at level 2 this is (9 - 3) / 12 = 0.5. A curLevel that doesn't match the
    // stored experience can give a result outside 0 to 1.
    return static_cast<float>(LocalDB::GetCharacterExp() - CalcExpAllLevl(curLevel)) /
           static_cast<float>(span);
}

float PlayerLevelCurve::GetPlayerCurLevelUpPercent() {
    return GetPlayerCurLevelUpPercent(GetPlayerCurLevel());
}

int PlayerLevelCurve::GetPlayerScoreBooster() {
    return GetPlayerCurLevel();
}

float PlayerLevelCurve::GetPlayerCoinBooster() {
    return static_cast<float>(GetPlayerCurLevel() + 1);
}

int PlayerLevelCurve::CalcExpOneLevel(int cRate, int level, int a, int b, int levelRate) {
    if (level < 2) return 0;
    return levelRate * cRate * (a * level + b);
}

int PlayerLevelCurve::GetMaxLevelByLevelRate(int levelRate) {
    switch (levelRate) {
        case 1:
            return 30;
        case 2:
            return 50;
        case 3:
            return 70;
        case 4:
            return 80;
        case 5:
            return 90;
        default:
            return 100;
    }
}

// Cost of the last level in a rate's band, by the five-argument CalcExpOneLevel formula.
int PlayerLevelCurve::GetLevelRateMaxExp(int cRate, int levelRate, int a, int b) {
    return levelRate * cRate * (a * GetMaxLevelByLevelRate(levelRate) + b);
}
