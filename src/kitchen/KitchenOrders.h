// The kitchen's two dinner orders as data. Each order slot names one dish (its FoodType member
// name under "DinnerMissionItem1"/"2") and the time its last order was made (the slot name and
// "Time"). Making an order cooks its dish on a free plate at once, ready to eat, and gives the
// slot a new dish, which waits out its own cook time counted from that order; the wait can be
// skipped for the dish's skip price (the stored time then reads 90000 s back).
//
// The wait is derived from the stored time and the dish's cook time, so an order still waiting
// when the game closes is still waiting after a restart (and over when its time has come).
//
// New dishes come from the player's newest unlock levels and avoid the recently given ones; the
// recent lists live only while the game runs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kitchen/KitchenPlates.h"

namespace kitchen {

inline constexpr std::array<std::string_view, 2> kOrderSlots = {"DinnerMissionItem1",
                                                                "DinnerMissionItem2"};

struct OrderCard {
    int foodIdx = -1;          // the order's dish in GlobalData::foodList; -1: no order yet
    int64_t waitSeconds = 0;   // left before it can be made; 0 unless waiting
    bool waiting = false;      // the slot's last order is younger than this dish's cook time
    bool canCook = false;      // the stock holds the whole recipe
    std::vector<FoodIngredient> missing;  // what the stock lacks, per kind
};

enum class OrderResult {
    Made,
    NoOrder,             // the slot names no dish
    Waiting,             // the slot waits for its next dish
    MissingIngredients,  // nothing charged
    PlateBusy,           // no free plate: the dish waiting there is to be eaten first
    NotEnoughCurrency,   // nothing charged
    UnsupportedPrice,
};
std::string_view Name(OrderResult r);

class DinnerOrders {
public:
    DinnerOrders() = delete;

    // The dish choice's draw: a uniform integer in 0..n-1; empty: the game's random source.
    static void SetPick(std::function<int(int)> pick);

    // The orders are offered outside the kitchen's tutorial: before it starts (a player who
    // never met it) and once it has served its first dish.
    static constexpr int kTutorialFirstStep = 2;
    static constexpr int kTutorialServedStep = 12;
    static bool Available();
    // Gives both slots their first dishes once (while the orders are offered); a slot that
    // already holds a dish keeps it.
    static void EnsureInitialised();
    // The dish chosen for the slot (0 or 1), `refresh` for a refresh; -1 without dishes.
    // Updates the recent lists.
    static int GetDinnerMission(int slot, bool refresh);
    // Gives the slot a newly chosen dish (`isreFresh` for a refresh) and stores it; false
    // without dishes.
    static bool ResetMissionInfo(int slot, bool isreFresh);
    // Gives the slot the given dish (the recipe book's choice) and stores it.
    static void ResetMissionSelectFood(int slot, int foodIdx);
    // The first dish of a slot: a stored one is kept (and counts as recent), else one chosen.
    static void InitCurMissionFood(int slot);
    // Stores the dish's name under the slot's key; an index outside the list stores nothing.
    static void RestCurMissionFood(int slot, int foodIdx);
    static OrderCard Card(int slot);
    // Makes the slot's order: refused while it waits, when ingredients or the price are short,
    // or when no plate is free (then the eat-first tip). Otherwise the dish's price is paid in
    // its own currency (the missing ingredients too with `buyMissing`: one price list, each
    // entry in its own currency, all or nothing), its ingredients taken, the dish put on the
    // first free plate (the gold plate only when owned) and finished at once, and the slot gets
    // its next dish. `madeOn` gets the plate used.
    static OrderResult Make(int slot, bool buyMissing = false, Plate* madeOn = nullptr);
    // Skips the slot's wait for the dish's skip price (below 1: free). False when not waiting or
    // the price is short.
    static bool SkipWaitWithGems(int slot);
    // A watched video's skip of the wait; false when not waiting.
    static bool SkipWaitForVideo(int slot);
    // Another dish for the slot, at no cost; the slot's time stays.
    static bool Refresh(int slot);
    // The recipe book puts a dish on an order: unless it already is one of the two, it replaces
    // the right order when both or neither can be made now (the left one instead when the left
    // dish is worth more experience), the right when only the left can be made, the left when
    // only the right can. The slot's stored time stays. The slot replaced, or -1.
    static int PutOnOrder(int foodIdx);

    // The recent lists, oldest first (dish indices).
    static const std::vector<int>& UsingFoods();
    static const std::vector<int>& UsingRefreshFoods();
    static void ResetForTests();

    static std::string SlotKey(int slot) { return std::string(kOrderSlots[slot & 1]); }
    static int GetCurItemFood(int slot);  // the slot's stored dish, -1 for none
};

}  // namespace kitchen
