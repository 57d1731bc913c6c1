#include "screens/shop/UICardCellItem.h"

#include <algorithm>

#include "definitions/CardData.h"
#include "definitions/GlobalData.h"
#include "definitions/RewardIcons.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "rewards/boxes/UICardItem.h"
#include "screens/shop/ShopScreen.h"

namespace {

// The symbol bags' strips: which card of the table cell i shows (i x step), the background and
// the range of symbols one card gives.
struct SymbolStrip {
    CardBagType type;
    int cells, step, background;
    const char* range;
};
constexpr SymbolStrip kSymbolStrips[] = {
    {CardBagType::CardBagBuleSymbol, 7, 4, 0, "2-5"},
    {CardBagType::CardBagPurpleSymbol, 9, 5, 1, "3-7"},
    {CardBagType::CardBagOrangeSymbol, 6, 7, 2, "2-8"},
};
// The backgrounds of the three symbol bags: blue, purple, orange.
constexpr engine::Color kBackgrounds[] = {
    {0.25f, 0.45f, 0.9f, 1}, {0.55f, 0.3f, 0.85f, 1}, {0.95f, 0.55f, 0.15f, 1}};

const SymbolStrip* SymbolStripOf(CardBagType type) {
    for (const SymbolStrip& s : kSymbolStrips)
        if (s.type == type) return &s;
    return nullptr;
}

const Card* CardAt(const CardBag* bag, int i) {
    if (bag == nullptr || i < 0 || i >= static_cast<int>(bag->cardList.size())) return nullptr;
    return &bag->cardList[static_cast<size_t>(i)];
}

template <class T>
void Resolve(engine::Ref<T>& ref, engine::Transform& root, const char* path) {
    ref = {};
    if (engine::Transform* t = root.Find(path))
        if (T* c = t->gameObject().GetComponent<T>()) ref = engine::Ref<T>(c);
}

}  // namespace

void UICardCellItem::Reflect(engine::FieldList<UICardCellItem>& f) {
    f("iconImg", &UICardCellItem::iconImg)("iconBg", &UICardCellItem::iconBg)(
        "numTxt", &UICardCellItem::numTxt);
}

int UICardCellItem::CellCount(CardBagType type, const CardBag* bag) {
    const int cards = bag != nullptr ? static_cast<int>(bag->cardList.size()) : 0;
    // A symbol bag's strip has a fixed length, but never more cells than its table has cards
    // at the strip's step: a cell without a card would show an empty square.
    if (const SymbolStrip* s = SymbolStripOf(type))
        return std::min(s->cells, (cards + s->step - 1) / s->step);
    return cards;
}

UICardCellItem::Fill UICardCellItem::FillOf(CardBagType type, const CardBag* bag, int idx) {
    Fill fill;
    if (const SymbolStrip* s = SymbolStripOf(type)) {
        fill.card = CardAt(bag, idx * s->step);
        fill.background = s->background;
        fill.num = s->range;
        return fill;
    }
    fill.card = CardAt(bag, idx);
    if (fill.card != nullptr) fill.num = std::to_string(fill.card->rewardNum);
    return fill;
}

std::string UICardCellItem::IconOf(const Card& card) {
    const GlobalData* data = GlobalData::Instance();
    switch (card.type) {
        case CardType::Coin:
            return rewardicons::OrFallback(data != nullptr ? data->cardRewardCoinSprite : "",
                                           "CoinIcon", "coin card");
        case CardType::Gem:
            return rewardicons::OrFallback(data != nullptr ? data->cardRewardGemSprite : "",
                                           "GemIcon", "gem card");
        case CardType::Ingredient: return rewardicons::Ingredient(card.ingredientType);
        case CardType::CharSymbol: return rewardicons::SymbolHead(card.characterSymbolType);
        case CardType::CardBag:
            // A recycled cell shows the bag won, not the picture of the card it showed before.
            return rewardicons::OrFallback(
                data != nullptr ? data->GetCardBagTexture(card.cardbagtype) : "", "CardBagIcon",
                "card-bag card");
    }
    return "";
}

void UICardCellItem::ScrollCellIndex(int idx) {
    itemIdx = idx;
    // The cell finds its own parts by name (a clone must not write its template's).
    Resolve(iconImg, transform(), "Icon");
    Resolve(iconBg, transform(), "Bg");
    Resolve(numTxt, transform(), "Num");
    gameObject().SetName("Cell" + std::to_string(idx));
    // A cell of a card-bag item's list shows that item's bag; the card-tip panel's cells show
    // the bag of the panel.
    const UICardItem* item = nullptr;
    for (engine::Transform* t = transform().parent(); t != nullptr && item == nullptr;
         t = t->parent())
        item = t->gameObject().GetComponent<UICardItem>();
    const ShopScreen* shop = ShopScreen::instance;
    const Fill fill = item != nullptr   ? FillOf(item->cardBagType, item->cardBag(), idx)
                      : shop != nullptr ? FillOf(shop->cardBagType, shop->cardBag, idx)
                                        : Fill{};
    if (engine::Image* bg = iconBg.Get()) {
        bg->gameObject().SetActive(fill.background >= 0);
        if (fill.background >= 0) bg->color = kBackgrounds[fill.background];
    }
    if (engine::Image* icon = iconImg.Get()) {
        const std::string sprite = fill.card != nullptr ? IconOf(*fill.card) : "";
        icon->sprite = sprite;
        icon->gameObject().SetActive(!sprite.empty());
    }
    if (engine::Text* num = numTxt.Get()) num->text = fill.card != nullptr ? fill.num : "";
}
