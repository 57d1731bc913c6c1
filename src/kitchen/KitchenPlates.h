// The kitchen's two cooking plates as data: what each plate holds, derived from the stored
// kitchen keys and the device clock, and the operations the kitchen screen, the recipe book and
// the dinner orders run on them: cook a dish (paid once, all or nothing), finish it now for gems
// or a video, uncover it and serve it to the current character.
//
// Cycle of one plate: None -> Cooking (Cook) -> CookFinish (the cook time passed, or finished
// now) -> Open (uncovered) -> None once served. Nothing is kept in memory: every call reads the
// keys again, so a plate counts down in real time across restarts.
//
// The device clock: a start time later than now (the clock was set back) restarts the count
// from now, so the time left is never negative and never more than the dish's cook time; a clock
// set forward counts as time passed, as the cook time is only ever measured on the device clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "definitions/KitchenData.h"
#include "engine/Enum.h"

// The state of one plate (the kitchen screen adds Close, the view of a dish just eaten).
#define PLATE_STATE_MEMBERS(X) X(None, 0) X(Cooking, 1) X(CookFinish, 2) X(Open, 3) X(Close, 4)
ENGINE_ENUM(PlateState, PLATE_STATE_MEMBERS)

namespace kitchen {

// The first plate and the second (gold) plate.
enum class Plate { Normal, Gold };

struct PlateStatus {
    PlateState state = PlateState::None;
    int foodIdx = -1;           // the dish's index in GlobalData::foodList; -1: no dish
    int64_t totalSeconds = 0;   // the dish's cook time
    int64_t remainSeconds = 0;  // left to cook; 0 unless Cooking
};

enum class CookResult {
    Started,
    NoDish,              // the index names no dish of the list
    PlateBusy,           // a dish cooks, waits to be uncovered or to be eaten on that plate
    MissingIngredients,  // the stock lacks some of the recipe (nothing was charged)
    NotEnoughCurrency,   // the price could not be paid (nothing was charged)
    UnsupportedPrice,    // a price the kitchen cannot charge at once (a money price)
};
std::string_view Name(CookResult r);

class Kitchen {
public:
    Kitchen() = delete;

    // ---- dishes ----
    // The dish at that index of GlobalData::foodList; nullptr outside the list (or no list).
    static const Food* Dish(int foodIdx);
    // The first index of that dish in the list; -1 when it has none.
    static int DishIndex(FoodType type);
    static const Ingredient* IngredientOf(IngredientType type);
    // Free dishes always; playerLevel dishes from their unlock level; every other kind never.
    static bool IsUnlocked(const Food& dish, int playerLevel);
    // ---- the kitchen's tutorial ----
    // The tutorial sends a new player into the kitchen at this step and moves on to
    // kTutorialCookedStep once the first dish cooks.
    static constexpr int kTutorialKitchenStep = 2;
    static constexpr int kTutorialCookedStep = 10;
    // The tutorial's own dish: the tutorial order's dish, else the first of the list; -1
    // without dishes.
    static int TutorialDishIndex();
    // The tutorial's dish on the first plate before the tutorial has cooked it: it is given
    // the ingredients it lacks and, when the player cannot pay its price in full, its price,
    // so that a new player's first session can always go on whatever the first run brought.
    static bool IsTutorialGift(Plate plate, int foodIdx);
    // Unlocked, and its ingredients are in the stock (or given, for the tutorial's dish).
    static bool CanCookNow(Plate plate, int foodIdx, int playerLevel);
    // The units one cooking takes of each kind, the recipe's lines of one kind added up, in the
    // order the kinds first appear; lines of no count or of no kind are left out.
    static std::vector<FoodIngredient> Needs(const Food& dish);
    // What the stock lacks for one cooking, per kind.
    static std::vector<FoodIngredient> Missing(const Food& dish);

    // ---- plates ----
    static PlateStatus Status(Plate plate);
    // Cooking, CookFinish or Open: a cook request would overwrite the dish.
    static bool IsBusy(Plate plate);
    // Cooks the dish on the plate: refused on a busy plate (with the eat-first tip, the bus
    // message DinnerNeedEatingTip) and when ingredients or the price are short (nothing is
    // charged then; the tutorial's gift aside, see IsTutorialGift); otherwise the dish's price
    // is paid in full, its ingredients taken and the plate starts counting from now.
    static CookResult Cook(Plate plate, int foodIdx);
    // The same, buying first what the stock lacks at each ingredient's own price: the dish's
    // price and the ingredients' are one price list, paid entry by entry in its own currencies,
    // all or nothing.
    static CookResult CookBuyingMissing(Plate plate, int foodIdx);
    // Finishes a cooking plate now for `price` gems (below 1: free; on the first plate in
    // tutorial step 10 at most the gems held). False when the plate is not cooking or the gems
    // are short.
    static bool FinishNowWithGems(Plate plate, int price);
    // Asks for a rewarded video that finishes the plate when it is watched, if it still cooks
    // then; `finished` runs after such a finish. False when the plate is not cooking (no video
    // is asked for).
    static bool FinishNowWithVideo(Plate plate, std::function<void()> finished = {});
    // Uncovers a finished dish (CookFinish -> Open); false in any other state.
    static bool Open(Plate plate);
    // Serves the uncovered dish to the current character: its experience is granted and the
    // plate is emptied. False unless the plate is Open.
    static bool Serve(Plate plate);
    // A finished cooking: the start time is set back to "0", so the plate reads CookFinish
    // until it is uncovered, also after a restart.
    static void FinishCooking(Plate plate);
};

}  // namespace kitchen
