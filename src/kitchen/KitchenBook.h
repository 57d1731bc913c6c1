// What the recipe book and the ingredient bag show, without widgets: a recipe's ingredient rows
// ("have/need", red while short), the price of the units a recipe lacks (per currency, each
// ingredient at its own price), buying them and then cooking, and the bag's 24-cell grid of
// owned kinds packed to the front.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "definitions/Goods.h"
#include "definitions/KitchenData.h"
#include "kitchen/KitchenPlates.h"
#include "profile/SharedEnums.h"

namespace kitchen {

// One ingredient line of a recipe page.
struct RecipeRow {
    IngredientType type = IngredientType::None;
    int have = 0;
    int need = 0;
    bool Enough() const { return have >= need; }
    int GetMissCount() const { return need - have; }
    // What the missing units cost: the ingredient's currency, and its price times the units
    // missing (0 when nothing is missing or the kind has no record).
    PriceType GetNeedPriceType() const;
    int GetNeedPriceNum() const;
    // Adds the missing units to the stock (nothing when none are missing).
    void BuyMissCount() const;
    // Takes the needed units from the stock (nothing when none are needed).
    void UseNeededCount() const;
    // The stock in brown when it suffices, else in red, then "/" and the need.
    std::string Text() const;
};

// The recipe's lines (one per kind, added up) against the stock.
std::vector<RecipeRow> RecipeRows(const Food& dish);

// The units the stock lacks for one cooking and their price: one entry per currency, in the
// order the currencies first appear, each the sum of its ingredients' prices.
struct MissingPurchase {
    std::vector<FoodIngredient> missing;
    std::vector<PriceInfo> price;
    bool Chargeable = true;  // false when an ingredient has a price the kitchen cannot charge
    int Amount(PriceType t) const;
};
MissingPurchase PriceOfMissing(const Food& dish);

enum class BuyMissingResult {
    BoughtAndCooked,    // the units were bought and the dish started on the plate
    BoughtNotCooked,    // the units were bought; the plate or the dish's own price refused it
    NotEnoughCurrency,  // nothing was bought
    UnsupportedPrice,   // nothing was bought
    NoDish,
};
// Buys what the stock lacks (every currency charged once, all or nothing), then cooks the dish
// on the plate when its own price can be paid; the bought units stay otherwise.
BuyMissingResult BuyMissingAndCook(Plate plate, int foodIdx, CookResult* cook = nullptr);

// ---- the recipe book's home page ----

// The home grid's scroll: k is the place (counted from 1) of the first locked dish, the number
// of dishes when none is locked. Up to the eighth dish the grid sits at its top; from the ninth
// it is scrolled so that the row of that dish shows (three cells a row), by (k div 3 - 4.5)
// rows, never above the top. In rows: multiply by the cell's height and spacing.
float HomeGridScrollRows(int k);
// The place counted from 1 of the first dish of `dishes` locked at `playerLevel`.
int FirstLockedPlace(const std::vector<Food>& dishes, int playerLevel);

// ---- the bag ----
constexpr int kBagCells = 24;

// One owned kind in a cell of the bag.
struct BagItem {
    IngredientType ingredient = IngredientType::None;  // None: a symbol item
    SymbolType symbol = SymbolType::None;
    int count = 0;
    bool operator==(const BagItem& o) const {
        return ingredient == o.ingredient && symbol == o.symbol;
    }
};

// The bag's grid. An owned kind keeps its place; a kind owned again comes after the others; a
// kind no longer owned leaves; the grid is then packed to the front. Kinds past the 24th get no
// cell.
class BagGrid {
public:
    // `owned`: every kind of the tab in list order with its owned count.
    void Refresh(const std::vector<BagItem>& owned);
    // The tabs refilled from the stored counts (stock "Ingredt<kind>", symbol counts).
    void ShowIngredientItem();
    void ShowSymbolItem();
    // A kind's item with its stored count: updated in its cell, else put in the first free
    // cell (none when the grid is full). Clear takes the kind's item out.
    void AddIngredientItem(IngredientType kind);
    void ClearIngredientItem(IngredientType kind);
    void AddSymbolItem(SymbolType kind);
    void ClearSymbolItem(SymbolType kind);
    // Packs the items to the front, keeping their order.
    void Tidy();
    // Writes the owned count of the kind as decimal text.
    static void ModifyIngredientCount(std::string& text, IngredientType kind);
    static void ModifySymbolCount(std::string& text, SymbolType kind);
    const std::array<std::optional<BagItem>, kBagCells>& Cells() const { return cells_; }
    int Filled() const;

private:
    void AddItem(const BagItem& kind);
    void ClearItem(const BagItem& kind);
    std::array<std::optional<BagItem>, kBagCells> cells_{};
};

// Every ingredient kind of the list with its stock; every symbol of the list with its count.
std::vector<BagItem> OwnedIngredients();
std::vector<BagItem> OwnedSymbols();

}  // namespace kitchen
