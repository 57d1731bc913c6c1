/*
 * Works out what a dish lacks, charges for it and cooks, and keeps the bag's grid in step with the
 * stock. RecipeRows takes a snapshot of need against stock; PriceOfMissing sums that into one
 * price per currency; BuyMissingAndCook checks the price, pays, adds the units and only then calls
 * Kitchen::Cook. BagGrid matches cells by kind and takes its counts from LocalDB, so it shows
 * changes only after a refresh or an add.
 */
#include "kitchen/KitchenBook.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "definitions/GlobalData.h"
#include "definitions/XGlobal.h"
#include "engine/Enum.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"

namespace kitchen {

std::string RecipeRow::Text() const {
    std::string s = Enough() ? "<color=#865E42FF>" : "<color=#ff3401>";
    s += std::to_string(have);
    s += "</color>/";
    s += std::to_string(need);
    return s;
}

PriceType RecipeRow::GetNeedPriceType() const {
    const Ingredient* ing = Kitchen::IngredientOf(type);
    // A kind without a record reports free here, so this value alone does not prove that it can be
    // had for nothing; PriceOfMissing checks the record itself.
    return ing != nullptr ? ing->priceType : PriceType::free;
}

int RecipeRow::GetNeedPriceNum() const {
    const Ingredient* ing = Kitchen::IngredientOf(type);
    // With 5 needed, 2 in stock and a unit price of 10 this gives 30. A surplus makes the miss
    // count negative, hence the test.
    return ing != nullptr && GetMissCount() > 0 ? GetMissCount() * ing->priceNum : 0;
}

void RecipeRow::BuyMissCount() const {
    if (GetMissCount() > 0) LocalDB::UpdateIngredientCount(type, GetMissCount());
}

void RecipeRow::UseNeededCount() const {
    if (need > 0) LocalDB::UpdateIngredientCount(type, -need);
}

std::vector<RecipeRow> RecipeRows(const Food& dish) {
    std::vector<RecipeRow> out;
    for (const FoodIngredient& n : Kitchen::Needs(dish))
        out.push_back(
            {n.ingredientType, LocalDB::GetIngredientCount(n.ingredientType), n.needCount});
    return out;
}

int MissingPurchase::Amount(PriceType t) const {
    // The first match is enough because PriceOfMissing keeps one entry per currency.
    for (const PriceInfo& p : price)
        if (p.priceType == t) return p.priceNum;
    return 0;
}

MissingPurchase PriceOfMissing(const Food& dish) {
    MissingPurchase out;
    for (const RecipeRow& row : RecipeRows(dish)) {
        if (row.GetMissCount() <= 0) continue;
        out.missing.push_back({row.type, row.GetMissCount()});
        const Ingredient* ing = Kitchen::IngredientOf(row.type);
        // An ingredient without a record, sold for money or with a negative price blocks the whole
        // purchase. The loop goes on so that missing still lists every short ingredient.
        if (ing == nullptr || ing->priceType == PriceType::money || ing->priceNum < 0) {
            out.Chargeable = false;
            continue;
        }
        const PriceType kind = row.GetNeedPriceType();
        const int amount = row.GetNeedPriceNum();
        // Free units add no price entry, so a dish lacking only those is filled up without any
        // charge.
        if (kind == PriceType::free || amount <= 0) continue;
        // Amounts in the same currency are merged: 30 and then 20 become one entry of 50.
        auto it = std::find_if(out.price.begin(), out.price.end(),
                               [&](const PriceInfo& p) { return p.priceType == kind; });
        if (it == out.price.end())
            out.price.push_back({kind, amount});
        else
            it->priceNum += amount;
    }
    return out;
}

// Returning before the cooking step leaves the caller's cook result unwritten, so it is meaningful
// only for the two Bought results.
BuyMissingResult BuyMissingAndCook(Plate plate, int foodIdx, CookResult* cook) {
    const Food* dish = Kitchen::Dish(foodIdx);
    if (dish == nullptr) return BuyMissingResult::NoDish;
    // Taken before anything is bought, so the units added later are the shortage found here.
    const std::vector<RecipeRow> rows = RecipeRows(*dish);
    const MissingPurchase buy = PriceOfMissing(*dish);
    if (!buy.Chargeable) {
        GlobalInit::LogError("Kitchen: a missing ingredient of " +
                             std::string(engine::EnumName(dish->type)) +
                             " has no price the kitchen can charge");
        return BuyMissingResult::UnsupportedPrice;
    }
    if (!buy.price.empty()) {
        XGlobal* global = XGlobal::instance();
        if (global == nullptr) return BuyMissingResult::NotEnoughCurrency;
        PlayerInfo::Instance().curSpend_itemName = "BuyingredientItem";
        bool paid = false;
        // The callback writes to a local variable by reference and the flag is read straight
        // after, so it has to run before DoBuyUpgrade returns.
        global->DoBuyUpgrade(buy.price, [&paid] { paid = true; }, {});
        if (!paid) return BuyMissingResult::NotEnoughCurrency;
    }
    // Units are added only after payment, and before Cook so that it finds them in stock.
    for (const RecipeRow& row : rows) row.BuyMissCount();
    const CookResult r = Kitchen::Cook(plate, foodIdx);
    if (cook != nullptr) *cook = r;
    return r == CookResult::Started ? BuyMissingResult::BoughtAndCooked
                                    : BuyMissingResult::BoughtNotCooked;
}

// Kinds absent from the list keep their cells; to remove one, it has to be listed with a count
// below 1.
void BagGrid::Refresh(const std::vector<BagItem>& owned) {
    for (const BagItem& kind : owned) {
        if (kind.count < 1)
            ClearItem(kind);
        else
            AddItem(kind);
    }
    Tidy();
}

void BagGrid::AddItem(const BagItem& kind) {
    // Equality ignores the count, so a kind is found again whatever number its cell shows.
    auto it = std::find_if(cells_.begin(), cells_.end(),
                           [&](const std::optional<BagItem>& c) { return c && *c == kind; });
    if (it != cells_.end()) {
        (*it)->count = kind.count;
        return;
    }
    auto empty = std::find_if(cells_.begin(), cells_.end(),
                              [](const std::optional<BagItem>& c) { return !c; });
    if (empty != cells_.end()) *empty = kind;
}

void BagGrid::ClearItem(const BagItem& kind) {
    auto it = std::find_if(cells_.begin(), cells_.end(),
                           [&](const std::optional<BagItem>& c) { return c && *c == kind; });
    if (it != cells_.end()) it->reset();
}

void BagGrid::Tidy() {
    std::array<std::optional<BagItem>, kBagCells> packed{};
    size_t n = 0;
    for (const auto& c : cells_)
        if (c) packed[n++] = c;
    cells_ = packed;
}

void BagGrid::ShowIngredientItem() {
    Refresh(OwnedIngredients());
}

void BagGrid::ShowSymbolItem() {
    Refresh(OwnedSymbols());
}

void BagGrid::AddIngredientItem(IngredientType kind) {
    AddItem({kind, SymbolType::None, LocalDB::GetIngredientCount(kind)});
}

void BagGrid::ClearIngredientItem(IngredientType kind) {
    // The 0 only fills the field, since matching looks at the kind alone.
    ClearItem({kind, SymbolType::None, 0});
}

void BagGrid::AddSymbolItem(SymbolType kind) {
    AddItem({IngredientType::None, kind, LocalDB::GetSymbolCount(kind)});
}

void BagGrid::ClearSymbolItem(SymbolType kind) {
    ClearItem({IngredientType::None, kind, 0});
}

void BagGrid::ModifyIngredientCount(std::string& text, IngredientType kind) {
    text = std::to_string(LocalDB::GetIngredientCount(kind));
}

void BagGrid::ModifySymbolCount(std::string& text, SymbolType kind) {
    text = std::to_string(LocalDB::GetSymbolCount(kind));
}

int BagGrid::Filled() const {
    return static_cast<int>(
        std::count_if(cells_.begin(), cells_.end(), [](const auto& c) { return c.has_value(); }));
}

std::vector<BagItem> OwnedIngredients() {
    std::vector<BagItem> out;
    // Without global data the list is empty. Kinds with no stock are included on purpose: Refresh
    // needs them to clear their cells.
    if (GlobalData* d = GlobalData::Instance())
        for (const Ingredient& i : d->ingredientList)
            out.push_back({i.type, SymbolType::None, LocalDB::GetIngredientCount(i.type)});
    return out;
}

std::vector<BagItem> OwnedSymbols() {
    std::vector<BagItem> out;
    if (GlobalData* d = GlobalData::Instance())
        for (const Symbol& s : d->symbolList)
            out.push_back({IngredientType::None, s.type, LocalDB::GetSymbolCount(s.type)});
    return out;
}

float HomeGridScrollRows(int k) {
    if (k < 9) return 0;
    // The division drops the remainder: places 9 to 14 still give 0, 15 gives 0.5 and 20 gives
    // 1.5.
    return std::max(0.0f, static_cast<float>(k / 3) - 4.5f);
}

int FirstLockedPlace(const std::vector<Food>& dishes, int playerLevel) {
    // If the third dish is the first locked one the result is 3. With none locked it is the size,
    // the same as when only the last is locked, and 0 for an empty list.
    for (size_t i = 0; i < dishes.size(); ++i)
        if (!Kitchen::IsUnlocked(dishes[i], playerLevel)) return static_cast<int>(i) + 1;
    return static_cast<int>(dishes.size());
}

}  // namespace kitchen
