// The box-bag table: per bag kind, the price of one bag, the display ranges of what it gives,
// and for each card position the weighted prize rows to draw from. Read once at start-up from
// "Text/BoxBags" and read-only afterwards; the draw is CardDraws::OpenSymbolBoxBag.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "definitions/CardData.h"
#include "definitions/Goods.h"
#include "engine/Reflect.h"
#include "profile/SharedEnums.h"

// One prize row.
struct BoxBag {
    CardType cardType = CardType::Coin;
    IngredientType ingredientType = IngredientType::None;
    SymbolType characterSymbolType = SymbolType::None;
    CardBagType cardbagtype = CardBagType::None;
    int percentNum = 10;  // weight in the draw
    int getLevel = 0;     // lowest player level at which it can be drawn
    int getMin = 20;      // smallest amount given
    int getMax = 30;      // largest amount given

    static BoxBag Parse(std::string_view text);
    std::string ToJson() const;

    static void Reflect(engine::FieldList<BoxBag>& f);
};

// The prizes of one card position.
struct BagData {
    std::vector<BoxBag> bags;  // "boxBagData" in the text

    static BagData Parse(std::string_view text);
    std::string ToJson() const;
};

// One bag kind.
struct BagCountData {
    std::string coinRange = "0-100";
    std::string allSymbolRange = "0-100";
    std::string buleSymbolRange = "0-100";
    std::string purpleSymbolRange = "0-100";  // empty hides the line on the tip popup
    std::string goldSymbolRange = "0-100";    // empty hides the line on the tip popup
    PriceType buyOnePriceType = PriceType::free;
    int buyOnePriceNum = 0;
    std::string name = "null";      // localisation key of the title
    std::vector<BagData> bagDatas;  // "boxCountData" in the text; entry 0 is the first card

    static BagCountData Parse(std::string_view text);
    std::string ToJson() const;

    static void Reflect(engine::FieldList<BagCountData>& f);  // every field but bagDatas
};

class BoxBags {
public:
    BoxBags() = delete;

    static constexpr std::string_view path = "Text/BoxBags";

    // False (logged) for a missing or empty asset or an empty top level (the map stays as it
    // was), and for a bad entry (kinds before it stay).
    static bool LoadFile();
    // The kind's entry, or null.
    static const BagCountData* Get(CardBagType kind);
    // The prize rows of one card position; null when the kind or the position is missing.
    static const std::vector<BoxBag>* GetBags(CardBagType kind, int cardPosition);

    // ---- authoring aids: nothing in the game calls them ----
    // Replaces the map with one blank BoxBagNormal entry (Blank) and saves it.
    static bool Init();
    // Adds a blank entry for `kind` and saves; a kind already listed keeps its entry (logged,
    // nothing saved).
    static bool AddBoxBag(CardBagType kind);
    // Writes the map in its file form to "Resources/Text/BoxBags.txt" under the data folder
    // (atomically); false, logged, when it cannot be written.
    static bool SaveFile();
    // One card position holding one prize row, all at their initial values.
    static BagCountData Blank();

    static std::map<CardBagType, BagCountData> boxBagDict;
};
