// The running-medal season: what the back end announces (number, picture, end time and a ladder
// of reward levels, each with the season meters it needs), the progress of the player's season
// meters on that ladder, the claims of the free and the medal rewards, and the medal pass.
//
// The claim keys and the pass flag live in the preference store ("GetBattlePassNormal" and
// "GetBattlePassMedal" followed by the level, "IsMedalPlayer", "MedalSeason"); the meters live in
// the profile (PlayerInfo::BattlePassMeter).
//
// Rules that keep goods from being lost or paid twice:
// - a claim credits its goods and saves the profile before it marks the level claimed, so a
//   crash in between leaves the reward claimable instead of lost;
// - a reward of an unknown kind grants nothing and is not marked claimed (logged once per id);
// - the medal pass takes its gems only when a season is known and the pass is not owned yet,
//   and gives them back when the pass flag could not be stored.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/Goods.h"

namespace battlepass {

// One level of the ladder.
struct LadderRow {
    int level = 0;
    int distance = 0;
    int freeId = 0;
    int freeNum = 0;
    int payId = 0;
    int payNum = 0;
};

struct Season {
    std::string pic;
    std::optional<double> endTimeMs;  // "end_time": ms since 1970-01-01 UTC
    std::optional<std::string> season;
    std::vector<LadderRow> rows;
    bool hasData = false;
};

enum class ParseFailure { None, Missing, NotJson, NotSuccess };

// Reads a season reply: {"msg":"success","data":{"pic","end_time","season","rewards"}} where
// "rewards" is a text holding a JSON array of rows. Values of the wrong form are skipped.
std::optional<Season> ParseSeason(std::string_view text, ParseFailure* failure = nullptr);

// Where the meters stand on the ladder.
struct Progress {
    int levelShown = 0;    // the level the header shows
    int toNext = 0;        // meters to the next level (0 at the maximum)
    bool atMax = false;    // the last level is reached (or the ladder has one row)
    float fill = 0;        // the progress bar, 0..1
    int scrollRow = 0;     // the ladder row (0-based) the list scrolls to
};
Progress ProgressOf(const std::vector<LadderRow>& rows, int meters);

// The good a reward id grants; none outside the table (1 to 32).
std::optional<GoodsData> RewardGoods(int id, int amount);

// Whole days and hours left of `remainingSeconds` (truncated).
struct DaysHours {
    int days = 0;
    int hours = 0;
};
DaysHours RemainingDaysHours(double remainingSeconds);

enum class Side { Free, Medal };
std::string ClaimKey(Side side, int level);
bool IsClaimed(Side side, int level);
bool IsMedalPlayer();

enum class ClaimResult { Claimed, Locked, AlreadyClaimed, NeedsMedalPass, UnknownReward };

// Claims one side of a row: checks the meters, the claim key and (medal side) the pass; credits
// the good through `credit` (which must save), then marks the level claimed and flushes the
// store. `goods` receives what was granted.
using Credit = std::function<void(const std::vector<GoodsData>&)>;
ClaimResult Claim(Side side, const LadderRow& row, int meters, const Credit& credit,
                  std::vector<GoodsData>* goods = nullptr);

enum class BuyResult { Bought, NotEnoughGems, NoSeason, AlreadyOwned, NotStored };
// Buys the medal pass for `price` gems. `seasonKnown`: a season reply with a future end time.
BuyResult BuyMedalPass(int price, bool seasonKnown);

// Resets the season: every claim key from 0 to `rowCount` inclusive, the meters and the pass.
void ResetSeasonClaims(int rowCount);

}  // namespace battlepass
