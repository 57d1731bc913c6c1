// What the power-ups need of the parts of the game that come beside them (the track's flight
// pieces and air coins, the runner's effects, the in-run screens). Each is a function hook that
// its owner installs; an empty hook does nothing and reads as the default named beside it.
#pragma once

#include <functional>
#include <string_view>

#include "engine/Math.h"

struct PowerupHooks {
    // ---- sounds: every sound the power-ups play goes through here (tests listen) ----
    static inline std::function<void(std::string_view)> onSound;

    // ---- track (TrackController, InAirCoinsManager, CoinLineManager) ----
    // Lays the flight's track from z over that distance; answers the length it could lay.
    // None: the whole distance.
    static inline std::function<float(float z, float distance)> layJetpackPieces;
    static inline std::function<void()> forceClearFlyTrackPiece;
    // The track's surface at that x and z; none: (x, 0, z).
    static inline std::function<engine::Vector3(float x, float z)> trackPosition;
    static inline std::function<void(float startZ, float length, float height)> spawnAirCoins;
    static inline std::function<void()> releaseAirCoins;
    static inline std::function<void()> clearTopLevelCoinLines;
    // The track-object bus message of the double coins reaches the coins through the bus.

    // ---- the runner's pickup effects and treasure tips ----
    static inline std::function<void(int cardBagType)> showCardBagTip;
    static inline std::function<void()> hideSlideInPowerups;

    // ---- city transitions (Game.SetTransitionCityOrder, Game.PickupTransition) ----
    static inline std::function<void(int cityTransitionType)> pickupTransition;
    static inline std::function<void()> loadSharkScene;

    // ---- the fly-down clip (the runner's model); none: 3 s ----
    static inline std::function<float()> flyDownClipLength;

    static void ClearAll();
};

// Plays a sound of the power-ups through the run's audio player.
void PlayPowerupSound(std::string_view name);
