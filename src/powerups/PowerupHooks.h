// What the power-ups need of the parts of the game that come beside them (the track's flight
// pieces and air coins, the runner's effects, the in-run screens). Each is a function hook that
// its owner installs; an empty hook does nothing and reads as the default named beside it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/AnimationCurve.h"
#include "engine/Enum.h"
#include "engine/Math.h"

class ICharacterAttachment;
namespace engine {
class Transform;
}

// A lane shift flown by a forced bound jump: two lanes or one to either side, or none.
#define POWERUPS_MULTIPLE_SWIPE_DIR(X) \
    X(DoubleLeft, 0) X(DoubleRight, 1) X(Left, 2) X(Right, 3) X(None, 4)
ENGINE_ENUM(MultipleSwipeDir, POWERUPS_MULTIPLE_SWIPE_DIR)

// What a bound-jump pad hands to its jump (the mine-cart pad adds its landing point).
struct BoundJumpData {
    float jumpHeight = 70;
    float jumpDistance = 400;
    float totalDistance = 400;
    float startY = 0;  // the pad's own height
    bool IsOutCtl = false;
    float curJumpSpeed = 110;
    MultipleSwipeDir EndPos = MultipleSwipeDir::None;
    engine::Transform* EndTrans = nullptr;
};

// What a rope pickup hands to the swing: the current character's arc and clip.
struct SwingData {
    float SwingHeight = 100;
    float SwingDistance = 350;
    const engine::AnimationCurve* curve = nullptr;
    std::string clip;
    float Speed = 180;
    const engine::AnimationCurve* speedcurve = nullptr;
    engine::Transform* sling = nullptr;
};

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
    // Shows or hides the in-run screen's tilt hint (the sling's first-run guide).
    static inline std::function<void(bool show)> showTiltHint;
    // The track-object bus message of the double coins reaches the coins through the bus.

    // ---- the runner's pickup effects and treasure tips ----
    static inline std::function<void(int cardBagType)> showCardBagTip;
    static inline std::function<void()> hideSlideInPowerups;

    // ---- city transitions (Game.SetTransitionCityOrder, Game.PickupTransition) ----
    static inline std::function<void(int cityTransitionType)> pickupTransition;
    static inline std::function<void()> loadSharkScene;

    // ---- the special sections the pickups start (each section's state installs its entry) ----
    // Without an entry the pickup is still taken (and logged): the section is not in the game.
    static inline std::function<void(bool willShowPickup)> pickupPogostick;  // spring jump
    static inline std::function<void(const BoundJumpData&)> pickupBound;
    static inline std::function<void(const BoundJumpData&)> pickupMineBound;
    static inline std::function<void(const SwingData&)> startSwing;
    // The rides that run beside the state as attachments; none: not in the game.
    static inline std::function<ICharacterAttachment*()> raft;
    static inline std::function<ICharacterAttachment*()> mineCar;
    // The follow camera flashes to `color` and back over those seconds.
    static inline std::function<void(engine::Color color, float up, float wait, float down)>
        cameraFlash;

    // A take-off broke through a covered zone's ceiling: the break effect, the open sky.
    static inline std::function<void()> breakCeiling;

    // ---- the fly-down clip (the runner's model); none: 3 s ----
    static inline std::function<float()> flyDownClipLength;

    static void ClearAll();
};

// Plays a sound of the power-ups through the run's audio player.
void PlayPowerupSound(std::string_view name);
