// The character card panel's rules without its widgets: which upgrade rows a card at a level
// shows, which buttons it offers, what an upgrade or unlock tap does with the player's symbol
// cards and coins, and how its numbers are written. The panel (CharacterCardPanel) applies
// them to its texts and buttons; the tests read them directly.
#pragma once

#include <string>
#include <vector>

#include "definitions/GlobalDataRecords.h"

namespace cardpanel {

using Rows = std::vector<CharacterTraitSkillUpgradeInfo>;

// The upgrade rows of a card: the character's own (outfit 0) or the outfit's (1 and up); empty
// when the definitions have none.
const Rows& RowsOf(CharacterType character, int outfit);

// The symbol the card's rows ask for (every row names the card's own); None without rows.
SymbolType CardSymbol(CharacterType character, int outfit);

// What a card at level `level` shows of its rows. Row i is what the card has at level i + 1 and
// what reaching it costs.
struct LevelRows {
    CharacterTraitSkillUpgradeInfo current;  // row max(level - 1, 0)
    CharacterTraitSkillUpgradeInfo next;     // row level, the last row at or past the end
    bool hasNext = false;                    // the card can still be upgraded
    bool hasRows = false;                    // false: bad data, both rows are defaults
};
LevelRows RowsAtLevel(const Rows& rows, int level);

// The facts the buttons are chosen from.
struct CardState {
    bool owned = false;
    bool selected = false;  // the card is its character's last selected outfit
    bool inUse = false;     // the card is the current character in the current outfit
    bool hasNext = false;
    int have = 0;  // symbol cards held
    int need = 0;  // symbol cards the next level asks for
};
struct Buttons {
    bool select = false, upgrade = false, getCard = false, unlock = false, locked = false,
         vipGet = false;
    bool operator==(const Buttons&) const = default;
};
Buttons ButtonsFor(const CardState& s);

// The symbol-card bar: have / need while a next level exists, full at the top. A row asking for
// no cards counts as full rather than dividing by zero; the value stays within 0..1.
float Progress(int have, int need, bool hasNext);

// What an upgrade tap does.
enum class UpgradeOutcome {
    AtTop,         // no further level: the panel is shown again, nothing else
    FreeTutorial,  // tutorial step 17: the level and symbols move, no coins are taken
    ShortSymbols,  // only symbol cards are short: that flag and the shop request
    ShortCoins,    // coins are short (with or without symbol cards): that flag and the shop
    Paid,          // level + 1, symbols and coins spent
};
UpgradeOutcome DecideUpgrade(int rowCount, int level, int tutorialStep, int have, int need,
                             int coins, int price);

// What an unlock tap does.
enum class UnlockOutcome {
    AlreadyOwned,  // ignored
    Short,         // symbol cards or coins are short: the coin flag and the shop request
    Buy,           // the purchase runs; coins and the level follow only if it unlocked the card
};
UnlockOutcome DecideUnlock(bool owned, int have, int need, int coins, int price);

// x * 100 in the shortest decimal form followed by "%" (0.05 -> "5%", 0.125 -> "12.5%").
std::string Percent(float fraction);
// An attribute value in the shortest decimal form followed by the seconds unit of the stored
// language (the localisation key "unit_seconds"; " s" when the table has no text).
std::string Seconds(float value);
// The shortest decimal form of a float ("2", "2.5").
std::string Shortest(float value);

}  // namespace cardpanel
