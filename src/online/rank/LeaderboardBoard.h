// The weekly board's entries: built on the device (the player and 99 made-up rivals drawn around
// the player's weekly best) or read from a back-end rank list, with the player placed in it.
// The board is ordered best first and every entry carries its rank (1 = best).
//
// The player's own entry is the one marked `isMe`; a rival is never taken for the player, also
// before the first login (when the cloud user id is still empty).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/QuelmPlayer.h"

namespace rank {

using Board = std::vector<std::shared_ptr<QuelmPlayer>>;

struct OwnFigures {
    int weekBest = 0;       // the player's best score of this week
    int character = 0;      // the current character
    int level = 1;          // the player level
    std::string name;       // the shown name
    std::string uid;        // the cloud user id ("" before the first login)
    std::string avatarUrl;  // the player's own picture address ("" none)
};

// An integer in [min, maxExclusive) (the game's random source in play, a fixed one in tests).
using Draw = std::function<int(int min, int maxExclusive)>;

constexpr int kBoardSize = 100;

std::shared_ptr<QuelmPlayer> OwnEntry(const OwnFigures& me);
// A rival of the board made on the device: score `point`, a drawn character (0 to 2) and level
// (1 to 49).
std::shared_ptr<QuelmPlayer> SetPlayer(int rankid, int point, std::string name, const Draw& draw);

// The player plus 99 rivals named "玩家" + i, scores from weekBest / 2 (inclusive) to
// weekBest * 2 (exclusive), characters 0 to 2 and levels 1 to 49; sorted, ranked 1 to 100.
Board BuildLocalBoard(const OwnFigures& me, const Draw& draw);

// The entries of a rank-list reply text (nullopt when it holds none), best first, at most
// kBoardSize of them, with the player placed: the player's listed entry (by user id) is marked
// as the player's and takes the weekly best when that is higher; an unlisted player comes in at
// the place the weekly best earns (after the last entry on a full board it is left out).
std::optional<Board> BoardFromReply(const std::optional<std::string>& reply, const OwnFigures& me);

// Sorts best first (equal scores keep their order) and numbers the ranks from 1.
void Rank(Board& board);

// The player's rank on the board, -1 when the player is not on it.
int OwnRank(const Board& board);

// A full board leaves out a player whose weekly best is below its last entry: the player's own
// place comes from a score-window query (the table's players scoring 1 to the weekly best, the
// best of them first, one row: the player's own row, whose "level" is its rank). The rank of
// such a reply: status 1 and a "data" object whose first member with a non-empty key is an
// object with an integer "level" of at least 1; nullopt for anything else.
std::optional<int> OwnRankFromWindowReply(const std::optional<std::string>& reply);

// The board's week and the time left in it at the server time `serverSeconds`, in the back
// end's reference zone (the zone of the week tables): the week number of its Monday, the whole
// days after today up to the week's end on Sunday, and the hours left of today.
struct WeekLabels {
    int week = 0;
    int daysLeft = 0;
    int hoursLeft = 0;
};
WeekLabels WeekLabelsAt(int64_t serverSeconds);

}  // namespace rank
