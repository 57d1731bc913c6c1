/*
 * Handles the touch of a food basket: it closes the basket to further touches, then tells the
 * game, the hook, the character view and the sound before the inherited effect and closing step.
 */
#include "powerups/pickups/FoodBasketPickUp.h"

#include "character/view/CharacterRendering.h"
#include "core/AudioPlayer.h"
#include "powerups/PowerupHooks.h"
#include "run/Game.h"
#include "run/RunHooks.h"

void FoodBasketPickUp::Collect(PickupParticles* p) {
    if (!canPickup) return;
    // Taken first: nothing the steps below start can collect it a second time.
    canPickup = false;
    if (Game* g = Game::Instance()) {
        // Only this credit depends on a running game; the basket is spent either way.
        if (isTurialBasket)
            g->PickTurialFoodBasket();
        else
            g->PickFoodBasket();
    }
    if (RunHooks::onPickFoodBasket) RunHooks::onPickFoodBasket();
    if (CharacterRendering* view = CharacterRendering::Instance()) view->OnGetFoodBasketAnim();
    if (PowerupHooks::onSound) PowerupHooks::onSound(kPickSound);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(kPickSound, false);
    Effect(p, true, true);
    BaseStep();
}
