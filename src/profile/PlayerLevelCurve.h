// The player level curve. The level is not stored: it is derived from the experience points the
// local store keeps ("PExp"). Pure integer arithmetic, plus the older curve that converts the
// experience of profiles from earlier versions. The global controller's level operations of the
// same names forward here.
#pragma once

class PlayerLevelCurve {
public:
    PlayerLevelCurve() = delete;

    static int GetLevelRateByLevel(int level);
    static int GetOlderLeveRateByLevel(int level);
    // Experience to go from level - 1 to level; 0 below level 2.
    static int CalcExpOneLevel(int level);
    // Total experience of a level; 0 below level 2.
    static int CalcExpAllLevl(int level);
    static int CalcOlderExpAllLevel(int level);
    // One above the player level: the first level whose total experience exceeds `exp`.
    static int CalcLevelByExp(int exp);
    static int CalcOlderLevelByExp(int exp);
    // The player level of the stored experience (1 for a new player).
    static int GetPlayerCurLevel();
    static int GetOlderPlayerLevel();
    // Progress from curLevel towards the next level, 0 at the start of the level.
    static float GetPlayerCurLevelUpPercent(int curLevel);
    static float GetPlayerCurLevelUpPercent();
    static int GetPlayerScoreBooster();
    static float GetPlayerCoinBooster();
    static int CalcExpOneLevel(int cRate, int level, int a, int b, int levelRate);
    static int GetMaxLevelByLevelRate(int levelRate);
    static int GetLevelRateMaxExp(int cRate, int levelRate, int a, int b);
};
