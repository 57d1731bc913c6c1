// The arithmetic of the space ride after the UFO fight, kept apart from the state so that its
// rules can be checked without a world: the climb off the track, the free steering with its
// box, the pull to the end gate, the exit and the first-ride tip.
#pragma once

#include "engine/AnimationCurve.h"
#include "engine/Math.h"

namespace space {

// The box the player may steer the runner in: x in -18..18, then y in -20..30.
constexpr float kMinX = -18, kMaxX = 18, kMinY = -20, kMaxY = 30;
// The drag moves the runner by this share of the finger's travel in the world.
constexpr float kDragShare = 0.8f;
// The lift off the track at the top of the climb.
constexpr float kLiftHeight = 20;
// The hand-over into space happens within this distance of the entry marker.
constexpr float kHandOverDistance = 10;
// The coins begin this far ahead of the runner when the ride enters space.
constexpr float kCoinsAhead = 300;
// The height of the coin line; the spiral is centred 10 above the track.
constexpr float kCoinHeight = 20;
// The first-ride tip shows once the runner is this close to the coins.
constexpr float kTipBeforeCoins = 100;
// The ride ends this far below the end gate's centre.
constexpr float kBelowGate = 10;

// Where a drag puts the runner: the drag base plus 0.8 of the finger's offset, inside the box.
engine::Vector3 SteerTarget(engine::Vector3 dragBase, engine::Vector3 dragOffset);
// The pull to the end gate after the free stretch: one step of a lerp towards 10 below its
// centre (the factor is the frame time, clamped to 0..1).
engine::Vector3 PullToGate(engine::Vector3 target, engine::Vector3 gate, float deltaTime);
// The free stretch is over: the runner is past the coins' start by the free length.
bool PastFreeStretch(float runnerZ, float coinsStartZ, float allCoinDistance);
// The ride leaves space: past the free stretch and at least at the end gate.
bool ReachesEndGate(float runnerZ, float coinsStartZ, float allCoinDistance, float gateZ);
// The boss section is left while in space: from 2000 before the ride's end on.
bool LeavesBossSection(float runnerZ, float rideEndZ);
// The first-ride tip is due: never shown before ("FirstInSpace" is not 1) and the runner is
// within 100 of the coins.
bool TipDue(int firstInSpace, float runnerZ, float coinsStartZ);
// The tip holds the game (time scale 0) for at least `kTipShown` real seconds, then until the
// screen is touched (a mouse click or an arrow key on the desktop is a touch too), but never
// past `kTipTimeOut` in all: a player who never touches would otherwise be frozen for ever.
constexpr float kTipShown = 2;
constexpr float kTipTimeOut = 10;
bool TipOver(float waited, int touches);
// The hand-over into space is due: the runner within 10 of the entry marker (or past it).
bool HandOverDue(float markerZ, float runnerZ);

// The boss city's portal may be drawn: the player has run more than three runs, and a player
// who has met a fight before waits for its cool-down.
bool EntryAllowed(bool enoughRuns, bool metBefore, bool coolingDown);

// The world's bend `t` seconds into its fade-out over `length` seconds: straight down to none,
// and none from the end on (never past it, which would bend the world the other way).
engine::Vector3 FadedBend(engine::Vector3 bend, float t, float length);

// The climb: seconds from the state's start to a frame of the runner's start clip.
float FrameSeconds(float frame, float frameRate);
// The lift at `elapsed` seconds: 0 before the start frame, then the lift curve over the frames
// from start to end, times 20. A curve of no keys lifts nothing.
float Lift(const engine::AnimationCurve& upCurve, float elapsed, float frameRate, float startUpFrame,
           float endUpFrame);
// The forward speed factor during the climb: the speed curve over the speed frames; 1 for a
// curve without keys (the climb keeps the run's speed).
float ClimbSpeedFactor(const engine::AnimationCurve& speedCurve, float elapsed, float frameRate,
                       float endSpeedChangeFrame);


}  // namespace space
