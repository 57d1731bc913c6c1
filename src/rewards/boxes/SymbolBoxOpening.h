// One symbol-box opening as goods, apart from the popup that shows it: one prize is drawn for
// each item of the box (the box-bag table's prize rows for that item, by weight, among the rows
// the player's level allows), its amount drawn in the row's range, and each prize credited at
// once (gems, coins or character symbols) before anything is shown. The popup
// (OpenSymbolCardPopUp) only plays the items back, so leaving it early loses nothing.
//
// A slot's box is opened from its slot: its goods are drawn and credited first, and only then
// is the slot emptied and everything saved, so a save never shows an empty slot without the
// goods of its box. An item whose rows give nothing (no rows, all weights 0, a kind the table
// lacks) gives nothing, logged; a box in which nothing came out stays in its slot.
#pragma once

#include <vector>

#include "definitions/CardData.h"
#include "engine/Event.h"
#include "profile/SharedEnums.h"

struct SymbolBoxItem {
    CardType type = CardType::Coin;
    SymbolType symbol = SymbolType::None;
    int amount = 0;
    int symbolBefore = 0;  // the symbol's stored count before this item (symbols only)
};

struct SymbolBoxDraw {
    CardBagType type = CardBagType::None;
    int slot = -1;                     // the slot it came from; -1 for a box from elsewhere
    int itemCount = 0;                 // items the box holds
    std::vector<SymbolBoxItem> items;  // credited, in draw order
    int coins = 0, gems = 0, symbols = 0;
    bool Opened() const { return !items.empty(); }
};

class SymbolBoxOpening {
public:
    SymbolBoxOpening() = delete;

    // Items of a box kind: the table's item count (0 for a kind it lacks).
    static int ItemCount(CardBagType type);
    // Draws and credits every item of a box of `type`; a stocked box bag of the kind leaves the
    // stock once per opening. Saves.
    static SymbolBoxDraw Open(CardBagType type);
    // Opens the ready box of `slot` as its kind's box bag; then empties the slot and saves.
    // Nothing (logged) for a slot without a ready box.
    static SymbolBoxDraw OpenSlot(int slot);
    // Credits every item of `draw` once more (the summary's doubling video). Saves.
    static void GrantAgain(const SymbolBoxDraw& draw);

    // Raised after every opening that gave something.
    static inline engine::Event<const SymbolBoxDraw&> OnOpened;

private:
    static SymbolBoxDraw DrawAndCredit(CardBagType type);
    static void Credit(const SymbolBoxItem& item, CardBagType type, bool track);
};
