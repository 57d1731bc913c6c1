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

std::vector<RecipeRow> RecipeRows(const Food& dish) {
    std::vector<RecipeRow> out;
    for (const FoodIngredient& n : Kitchen::Needs(dish))
        out.push_back(
            {n.ingredientType, LocalDB::GetIngredientCount(n.ingredientType), n.needCount});
    return out;
}

int MissingPurchase::Amount(PriceType t) const {
    for (const PriceInfo& p : price)
        if (p.priceType == t) return p.priceNum;
    return 0;
}

MissingPurchase PriceOfMissing(const Food& dish) {
    MissingPurchase out;
    out.missing = Kitchen::Missing(dish);
    for (const FoodIngredient& m : out.missing) {
        const Ingredient* ing = Kitchen::IngredientOf(m.ingredientType);
        if (ing == nullptr || ing->priceType == PriceType::money || ing->priceNum < 0) {
            out.Chargeable = false;
            continue;
        }
        const int amount = ing->priceNum * m.needCount;
        if (ing->priceType == PriceType::free || amount <= 0) continue;
        auto it = std::find_if(out.price.begin(), out.price.end(),
                               [&](const PriceInfo& p) { return p.priceType == ing->priceType; });
        if (it == out.price.end())
            out.price.push_back({ing->priceType, amount});
        else
            it->priceNum += amount;
    }
    return out;
}

BuyMissingResult BuyMissingAndCook(Plate plate, int foodIdx, CookResult* cook) {
    const Food* dish = Kitchen::Dish(foodIdx);
    if (dish == nullptr) return BuyMissingResult::NoDish;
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
        global->DoBuyUpgrade(buy.price, [&paid] { paid = true; }, {});
        if (!paid) return BuyMissingResult::NotEnoughCurrency;
    }
    for (const FoodIngredient& m : buy.missing)
        LocalDB::UpdateIngredientCount(m.ingredientType, m.needCount);
    const CookResult r = Kitchen::Cook(plate, foodIdx);
    if (cook != nullptr) *cook = r;
    return r == CookResult::Started ? BuyMissingResult::BoughtAndCooked
                                    : BuyMissingResult::BoughtNotCooked;
}

void BagGrid::Refresh(const std::vector<BagItem>& owned) {
    for (const BagItem& kind : owned) {
        auto it = std::find_if(cells_.begin(), cells_.end(),
                               [&](const std::optional<BagItem>& c) { return c && *c == kind; });
        if (kind.count < 1) {
            if (it != cells_.end()) it->reset();
            continue;
        }
        if (it != cells_.end()) {
            (*it)->count = kind.count;
            continue;
        }
        auto empty = std::find_if(cells_.begin(), cells_.end(),
                                  [](const std::optional<BagItem>& c) { return !c; });
        if (empty != cells_.end()) *empty = kind;
    }
    // Pack to the front, keeping the order.
    std::array<std::optional<BagItem>, kBagCells> packed{};
    size_t n = 0;
    for (const auto& c : cells_)
        if (c) packed[n++] = c;
    cells_ = packed;
}

int BagGrid::Filled() const {
    return static_cast<int>(
        std::count_if(cells_.begin(), cells_.end(), [](const auto& c) { return c.has_value(); }));
}

std::vector<BagItem> OwnedIngredients() {
    std::vector<BagItem> out;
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
    return std::max(0.0f, static_cast<float>(k / 3) - 4.5f);
}

int FirstLockedPlace(const std::vector<Food>& dishes, int playerLevel) {
    for (size_t i = 0; i < dishes.size(); ++i)
        if (!Kitchen::IsUnlocked(dishes[i], playerLevel)) return static_cast<int>(i) + 1;
    return static_cast<int>(dishes.size());
}

}  // namespace kitchen
