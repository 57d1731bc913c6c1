/*
 * Holds the reset of the static hooks and the one path for power-up sounds. A hook added to the
 * struct needs its own line in ClearAll, or its old target stays installed.
 */
#include "powerups/PowerupHooks.h"

#include "core/AudioPlayer.h"

void PowerupHooks::ClearAll() {
    onSound = {};
    layJetpackPieces = {};
    forceClearFlyTrackPiece = {};
    showTiltHint = {};
    trackPosition = {};
    spawnAirCoins = {};
    releaseAirCoins = {};
    clearTopLevelCoinLines = {};
    showCardBagTip = {};
    hideSlideInPowerups = {};
    flyDownClipLength = {};
    pickupTransition = {};
    loadSharkScene = {};
    pickupPogostick = {};
    pickupBound = {};
    pickupMineBound = {};
    startSwing = {};
    raft = {};
    mineCar = {};
    cameraFlash = {};
    breakCeiling = {};
}

void PlayPowerupSound(std::string_view name) {
    // Calling an empty std::function throws, hence the test.
    if (PowerupHooks::onSound) PowerupHooks::onSound(name);
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound(name, true);
}
