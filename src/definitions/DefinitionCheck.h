// The data check of the definition tables: after the tables are loaded, walks them and the
// editor-set game data and lists every required row that is missing or unusable — a playable
// character without outfits or trait-skill rows, a bag kind or card position without prizes, a
// weight table that sums to 0, a look whose unlock price and unlock row disagree, a power-up kind
// the run or the character screens look up and the upgrade table lacks. The tests run it on the
// game's real data; an empty list means every table, lookup and draw has rows to work on.
#pragma once

#include <string>
#include <vector>

class GlobalData;

namespace definitions {

// One line per problem, naming the table and the row; empty when the data is complete. Reads
// the static tables as they are loaded now (Characters, CharacterThemes, Upgrades, BoxBags,
// Helmets, Chest) and `data`'s lists; a null `data` is reported as one problem.
std::vector<std::string> CheckDefinitions(const GlobalData* data);

}  // namespace definitions
