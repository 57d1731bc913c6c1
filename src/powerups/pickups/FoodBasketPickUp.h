// The kitchen's ingredient basket on the track. Touching it adds one ingredient to the run's
// catch (Game::PickFoodBasket: the kind drawn for the player's level; the tutorial's basket
// always gives Cereal) and one basket to the run's count, which the in-run counter, the results'
// count-up and the box award read. The kitchen stock changes only when the results count the
// catch up. A basket counts once: once taken it can no longer be collected, whatever touches it
// again (a second contact in the frame, the flight's or a revive's contacts) until its place is
// laid again.
#pragma once

#include <string_view>

#include "engine/Reflect.h"
#include "powerups/pickups/TrackPickup.h"

class FoodBasketPickUp : public TrackPickup {
public:
    std::string_view PickupName() const override { return "basket"; }
    static void Reflect(engine::FieldList<FoodBasketPickUp>& f) {
        f("isTurialBasket", &FoodBasketPickUp::isTurialBasket);
    }

    bool isTurialBasket = false;

    static constexpr std::string_view kPickSound = "sfx_ui_gemfly_get";

protected:
    void Collect(PickupParticles* p) override;
};
