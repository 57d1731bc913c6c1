// What the runner's body needs of the parts of the game beside it that come later (the track's
// lane geometry and checkpoints, the power-ups and special runs, the camera, the rendering).
// Each is a function hook its owner installs at start-up; an empty hook reads as the documented
// default, so the runner works on a plain floor with three lanes 20 apart.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {
class Animation;
class Collider;
class GameObject;
}  // namespace engine

struct CharacterHooks {
    // ---- track (TrackController) ----
    // The lane count; a lane's lateral offset on the track; the world point at a lateral
    // offset and a distance. The offsets are the track's own (the track answers 0, 20, 40 and
    // puts offset 20 at world x = 0); only trackPosition turns them into world x.
    static inline std::function<int()> numberOfTracks;    // 3
    static inline std::function<float(int lane)> trackX;  // (lane - 1) * 20
    static inline std::function<engine::Vector3(float x, float z)> trackPosition;  // (x, 0, z)
    // The checkpoint at or behind z (tutorial track); none: the runner stays where it is.
    static inline std::function<std::optional<float>(float z)> lastCheckPoint;
    // The next checkpoint ahead of z: its z and its height; none: nothing happens.
    struct CheckPoint {
        float z = 0;
        float y = 0;
    };
    static inline std::function<std::optional<CheckPoint>(float z)> nextCheckPoint;

    // ---- power-ups and special runs (false / nothing when empty) ----
    static inline std::function<bool()> helmetActive;      // Helmet.IsActive
    static inline std::function<bool()> flypackActive;     // Flypack.isActive
    static inline std::function<bool()> flypackInLanding;  // Flypack.IsInLanding
    static inline std::function<void()> flypackResetLanding;
    static inline std::function<void()> flypackEndFly;
    static inline std::function<bool()> mineCarRiding;   // MineCar.InMinCar
    static inline std::function<bool()> sharkRunActive;  // SharkRun.isActive
    static inline std::function<bool()> bossStarted;     // BossCtl.Instance.IsStart
    static inline std::function<bool()> bossIntoSpace;   // BossCtl.Instance.IntoSpace
    static inline std::function<bool()> superShoesActive;  // Game.HasSuperShoes
    // A double tap while running: the protective board goes on (when one can).
    static inline std::function<void()> doubleTapBoard;
    static inline std::function<void()> startSpeedUp;    // Game.StartSpeedUp

    // ---- track sections the runner enters (false / nothing when empty) ----
    // A curved runway's entry (a spline and a curved-camera configuration on the collider).
    static inline std::function<bool(engine::Collider&)> isCurvedRunway;
    static inline std::function<void(engine::Collider&)> startCurvedRunway;
    // Whether a curved runway is running (leaving a speed-change section inside one keeps it).
    static inline std::function<bool()> curvedRunwayActive;

    // ---- rendering ----
    // True while a rendering ends the roll with its clip; otherwise the roll lasts
    // Character::rollDuration.
    static inline std::function<bool()> renderingEndsRoll;
    // Ties a raft model's clips (its RaftRendering) to a runner figure's animation and the
    // raft's own, recording the figure's clips it registers in `addedClips`. Nothing when empty.
    static inline std::function<void(engine::GameObject& raft, engine::Animation* avatar,
                                     engine::Animation* raftAnimation,
                                     std::vector<std::string>& addedClips)>
        initializeRaftRendering;

    // ---- camera and rendering (nothing when empty) ----
    // Told when the speed lines show or hide (the camera's particles are switched by the runner).
    static inline std::function<void(bool show)> speedLines;
    static inline std::function<void(engine::Vector3 at)> cameraReset;
    static inline std::function<void(bool on)> dizzyEffect;  // the dizzy stars
    static inline std::function<void(bool on)> fireEffect;
    static inline std::function<void()> stopSpeedUpEffect;
    // The screen effects' bursts at the runner's feet: a lane change, a jump, a roll, the
    // splash of a fall into water.
    enum class RunnerEffect { Dodge, Jump, Slide, FallInWater };
    static inline std::function<void(RunnerEffect)> runnerEffect;

    // ---- online record (nothing when empty) ----
    // The runner's character changed: the player's own online record keeps its index.
    static inline std::function<void(int characterIndex)> saveCharacterIndex;

    // Empties every hook (tests).
    static void ClearAll();
};
