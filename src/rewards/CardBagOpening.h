// One card-bag opening as goods, apart from the popup that shows it: every stocked bag of the
// chosen kind (one-card or ten-card) is taken out of stock together, one card is drawn per card
// of every bag, and each drawn card is credited at once, before any animation shows it. The
// popup (OpenCardPopup) only plays the result back; leaving it early loses nothing.
//
// A ten-card opening guarantees one card from the rows that may be the guaranteed card, at one
// index drawn uniformly in 0..9 (one per opening, however many bags it opens). A draw over a
// table with no card to give (no rows, all weights 0, a bag the data does not define) gives
// nothing for that card, with a log line; the other draws still count. An opening in which no
// draw gave a card spends no bag: the stock is put back.
#pragma once

#include <string>
#include <vector>

#include "definitions/CardData.h"
#include "engine/Event.h"
#include "profile/SharedEnums.h"

struct CardBagDraw {
    CardBagType type = CardBagType::None;
    int times = 0;             // cards per bag: 1 or 10
    int bagsOpened = 0;        // stocked bags of the kind opened together
    int guaranteedIndex = -1;  // the draw that took a guaranteed card; -1 for none
    std::vector<const Card*>
        cards;      // credited, in draw order; a draw that gave nothing is left out
    int coins = 0;  // sums of the coin and gem cards
    int gems = 0;
    bool Opened() const { return bagsOpened > 0; }
};

class CardBagOpening {
public:
    CardBagOpening() = delete;

    // The stock of one-card bags (times 1) or ten-card bags (any other times) of the kind.
    static int Stock(CardBagType type, int times);
    // Opens every stocked bag of the kind: the stock goes to 0 (once per bag, not per card),
    // the cards are drawn and credited and the profile is saved. Nothing is opened (logged)
    // for no kind, a times value below 1 or an empty stock: an opening never gives cards
    // for a bag the player does not hold.
    static CardBagDraw Open(CardBagType type, int times);

    // Raised after every opening that spent bags, with what it credited.
    static inline engine::Event<const CardBagDraw&> OnOpened;

    // ---- what a card shows ----
    // Pictures of one card: one for gems and coins, one per unit for the other kinds.
    static int PictureCount(const Card& card);
    // The count text under a stack once `shown` pictures are out: "X " and the units shown
    // (ingredients and symbols), or the whole amount (gems and coins).
    static std::string CountText(const Card& card, int shown);
};
