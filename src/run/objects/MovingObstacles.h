// Obstacles that move toward the runner: trains and cars coming down a lane, animals that start
// running when the runner comes near.
//
// A mover is a track object: a root and a moving part (the root's first child). The moving
// part's offset along the root's forward axis is a closed formula of the runner's distance to
// the root, evaluated once per frame, so the motion keeps step with the level speed, pauses and
// slow motion and no mover keeps a clock of its own. A train with speed factor s sits
// s x (distance to the root) beyond its root and meets the root exactly when the runner does;
// its solid box stays on the root, shrunk to the length the runner crosses while the train runs
// at it, so the contact comes where the moving part is met.
//
// When the runner takes a fatal hit the run controller freezes the movers that begin less than
// `autoPilotActivationDistance` ahead of it (ActivateAutoPilot), so nothing drives into the
// crash.
#pragma once

#include <string>
#include <vector>

#include "engine/Enum.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "run/track/TrackObject.h"

class Game;

namespace engine {
class AudioSource;
class BoxCollider;
class Transform;
class Animation;
}  // namespace engine

class MovingO : public BaseO {
public:
    void Awake() override;
    void Start() override {}  // stays as its activation leaves it
    void Update() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

    // Runner-to-root distance along the track and the moving part's speed factor; the base
    // class has neither (0).
    virtual float Distance() const { return 0; }
    virtual float Speed() { return 0; }

    // Freezes every listed mover whose box begins less than autoPilotActivationDistance ahead of
    // the runner (or behind it).
    static void ActivateAutoPilot();
    static const std::vector<MovingO*>& ActiveMovings() { return activeMovings; }
    // The runner's world z (0 without a runner).
    static float RunnerZ();

    bool AutoPilot() const { return autoPilot; }
    engine::Transform* Child() const { return child; }

    static inline float autoPilotActivationDistance = 200;

    float speed = 1;  // units the moving part covers per unit the runner advances
    engine::Vector3 offset;
    engine::Vector3 position;  // last local position given to the moving part

protected:
    // The mover's place along the track from its root.
    float RootZ() const;
    // Logs a mover that cannot move (no moving part, no speed, no length), once.
    void LogStill(const std::string& why);

    static inline std::vector<MovingO*> activeMovings;
    bool autoPilot = false;
    engine::BoxCollider* Collider = nullptr;
    engine::Transform* child = nullptr;

private:
    bool loggedStill_ = false;
};

#define MOVING_TRAIN_TYPE(X) X(Across, 0) X(Along, 1)
ENGINE_ENUM(MovingTrainType, MOVING_TRAIN_TYPE)

// A train or car running down its lane: the moving part at `speed` x the distance beyond the
// root; a stopping train (`willStop`) brakes over its last 500 units and stands when the runner
// is `distanceWhenStop` before the root.
class MovingTrain : public MovingO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // The run was paused (the pass sound pauses) or resumed (it plays again from its start).
    // Subscribed to the run controller's pause event while the train is active.
    void HandleOnPauseChange(bool paused);
    // Fetches the root's audio source as the pass sound when there is none yet.
    void RangeTrainPassClip();

    float Distance() const override;
    float Speed() override;
    bool HasStopped() const { return hasStopped; }

    static void Reflect(engine::FieldList<MovingTrain>& f);

    MovingTrainType type = MovingTrainType::Along;
    int halfLengthOfEachSection = 30;
    float trainCount = 3;
    bool willStop = false;
    int distanceWhenStop = 0;
    engine::Ref<engine::GameObject> childFollow;
    // The sound of the train going by: played once at each activation (when the sound is on)
    // at a random pitch and volume; none without an audio source on the root.
    engine::Ref<engine::AudioSource> trainPassSource;

private:
    // Gives the root's box the stretch the runner crosses while the train runs at it.
    void FitCollider();
    bool fitted_ = false;
    bool hasStopped = false;
    float curSpeed = 1;
    bool startSound = false;  // the pass sound is due at the next step
    bool isPaused = false;    // the run's pause paused the pass sound
    engine::Ref<Game> pauseSource_;  // the run controller whose pause event is bound
};

// An animal that waits at its place until the runner is `originLPosZForChild` / `speed` before
// the root, then runs at the runner like a train.
class MovingAnimal : public MovingO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;
    float Distance() const override { return RootZ() - RunnerZ(); }
    float Speed() override { return speed; }
    bool Running() const { return !moveFirstUpdate; }

    static void Reflect(engine::FieldList<MovingAnimal>& f);

    std::string runClip;
    float originLPosZForChild = 0;

private:
    bool moveFirstUpdate = true;
};

// A crocodile that runs at the runner like an animal from activation and snaps once when the
// runner comes within `trigger` of its root.
class MovingOCrocodile : public MovingO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;
    float Distance() const override { return RootZ() - RunnerZ(); }
    float Speed() override { return speed; }
    // Snaps since creation (one per activation at most).
    int Snaps() const { return snaps_; }

    static void Reflect(engine::FieldList<MovingOCrocodile>& f);

    float trigger = 60;  // snap distance
    engine::Ref<engine::Animation> anim;
    std::string runClip;
    std::string attackClip;
    std::string audioClip;  // sound name
    bool firstPlayAttackClip = false;
    float temp = 0;  // the last distance

private:
    int snaps_ = 0;
};

// A fish that leaps across the track: put `AniTime` x `speedFish` beyond its root at activation,
// it reaches the root when the runner does, its clip paced to the runner's progress. Not a
// MovingO: a fatal hit does not freeze it, the dying run's pause does.
class MovingFish : public BaseO {
public:
    void Awake() override;
    void Start() override {}  // stays as its activation leaves it
    void OnActivate() override;
    void OnDeactivate() override;
    void Update() override;

    static void Reflect(engine::FieldList<MovingFish>& f);

    engine::Ref<engine::Animation> Ani;
    std::string animationClip;
    engine::Ref<engine::Transform> child;  // the fish; the root's first child when unset
    float speedFish = 200;
    float aniSpeed = 1.4f;
    float DistanceChar = 0;
    float ActiveCharZ = 0;
    float AniTime = 0;
    float factor = 0;
    float factor1 = 0;
    float factor2 = 0;
    bool isActive = false;

private:
    bool logged_ = false;
};
