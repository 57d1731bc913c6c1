/*
 * Forwards a pickup's own object to the effect cache in GameLogic.
 */
#include "core/IPickup.h"

#include "core/GameLogic.h"

void IPickup::PickupCache() {
    GameLogic::EffectCache(&gameObject(), false);
}
