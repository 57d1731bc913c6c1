// One cell of the card-tip panel's contents strip: a card the shown bag may hold, with its
// picture and its amount. Symbol bags list every n-th card of their table on a coloured
// background with the range of symbols a card gives; other bags list each card with its amount.
#pragma once

#include <string>

#include "core/ScrollCellCallBack.h"
#include "engine/Reflect.h"
#include "engine/ui/Graphic.h"
#include "profile/SharedEnums.h"

struct Card;
struct CardBag;

class UICardCellItem : public ScrollCellCallBack {
public:
    // What cell `idx` of a bag's strip shows.
    struct Fill {
        const Card* card = nullptr;  // none past the end of the bag's table
        int background = -1;         // the background's colour index, -1 none
        std::string num;             // the amount or the range text
    };
    // The number of cells of a bag's strip: for the symbol bags a fixed length (7, 9, 6) cut to
    // the cards their table holds at the strip's step, else one per card.
    static int CellCount(CardBagType type, const CardBag* bag);
    static Fill FillOf(CardBagType type, const CardBag* bag, int idx);
    // The sprite of a card's picture (empty for a card without one).
    static std::string IconOf(const Card& card);

    void ScrollCellIndex(int idx) override;
    void ScrollCellReturn() override { itemIdx = -1; }

    static void Reflect(engine::FieldList<UICardCellItem>& f);

    // Its parts "Icon", "Bg" and "Num", found at each fill.
    engine::Ref<engine::Image> iconImg, iconBg;
    engine::Ref<engine::Text> numTxt;
    int itemIdx = -1;
};
