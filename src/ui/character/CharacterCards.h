// What the character screen shows, computed without widgets: the list of cards (every character
// and every outfit, owned ones first), what one card shows (level, symbol progress, the arrow
// of an affordable step, its nickname), the attribute rows of a card (level bar, current value,
// the gain of the next level, the attribute worth upgrading next) and the list's scroll stops.
// The screen, its cells and its popup only copy these results into their widgets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "definitions/Characters.h"
#include "definitions/GlobalDataRecords.h"
#include "profile/SharedEnums.h"

namespace charscreen {

// The symbol card that belongs to a character (outfit 0) or one of its outfits; None for an
// outfit past the character's row and for other characters.
SymbolType CardSymbol(CharacterType character, int outfit);

// True when the player owns the card: the character itself for outfit 0, else the outfit.
bool CardOwned(CharacterType character, int outfit);

struct CardList {
    std::vector<CharacterSymbolData> cards;  // card order: each character, then its outfits
    std::vector<int> unlockOrders;           // indexes of owned cards, in card order
    std::vector<int> displayOrder;           // card indexes as listed: owned first
    int ownedCount() const { return static_cast<int>(unlockOrders.size()); }
};

// Every card of the character and outfit tables with what the profile owns.
CardList BuildCardList();

// How the arrow of a card looks.
enum class CardArrow { Lock, Lack, Complete };

struct CardView {
    bool selected = false;   // the profile's current character and outfit
    bool owned = false;
    int level = 0;           // the stored upgrade count (an owned card is at least 1)
    bool topLevel = false;   // no further upgrade row
    int have = 0;            // symbols owned
    int need = 0;            // symbols the next step needs (0 at the top level)
    float fill = 0;          // have / need, in 0..1 (full at the top level)
    bool affordable = false; // the next step can be paid with the symbols owned
    CardArrow arrow = CardArrow::Lock;
    std::string symbolText;  // "have/need", or the count alone at the top level
    std::string nickname;    // in the stored language; "" when the tables have none
};

// What a card shows. An owned card whose stored upgrade count reads 0 gets 1 written (the first
// level comes with the card).
CardView DescribeCard(const CharacterSymbolData& card);

// The card list's vertical scroll stop for the card at list position `p` (-1 none found); no
// value when the list is not to move.
std::optional<float> ScrollStopFor(int p);

// Previous / next card: position `from` (-1 when the shown card is not in the list) moved by
// `step`, wrapping at both ends of a list of `count` cards.
int StepCard(int from, int step, int count);

// ---- attribute rows ----

// The top level of an attribute of `min` .. `max`, at most 10.
int AttributeTopLevel(int min, int max);

struct AttributeRowView {
    bool shown = false;   // the card has this attribute
    int level = 0;        // stored level L
    int top = 0;          // top level T
    float slider = 0;     // L / T in 0..1 (full when T is 0)
    std::string current;  // value at the current level ("" at level 0)
    std::string next;     // gain of the next level ("" at the top level)
    bool arrow = false;   // the next value is shown
    bool maxed = false;   // the top level is reached
    std::vector<PriceInfo> price;  // what the next level costs (empty at the top level)
};

// One row of an attribute of the card (character, outfit). Table gaps are logged.
AttributeRowView DescribeAttribute(AttributeType type, CharacterType character, int outfit);

// The attribute with the most levels left (the first listed wins a tie); None when none has a
// level left.
AttributeType RecommendedAttribute(CharacterType character, int outfit);

// The attributes of a card in table order; empty (logged) when the tables lack the card.
std::vector<CharacterAttribute> CardAttributes(CharacterType character, int outfit);

// The text of a float as the game writes numbers: seven significant digits without trailing
// zeros ("9", "0.05", "1.4" for 1.4000001).
std::string NumberText(float v);

}  // namespace charscreen
