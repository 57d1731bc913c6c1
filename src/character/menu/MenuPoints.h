// The menu stage's scripted figures: a path of waypoints (`PointList` of `Point`s) walked by a
// driver (`PointsManager`) on the fixed step, each waypoint a small action with a start, a step
// and an end, and the animation wrapper (`PointAnimationCtrl`) the waypoints play clips through.
//
// Path order by a point's `group`: 0 goes on to the next point; an odd group jumps to the next
// point of the same group; an even non-zero group repeats its points forever. -1 (odd) also
// marks the points `BreakLoop` continues at (the walk into the run).
#pragma once

#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Reflect.h"

class PointsManager;

class PointAnimationCtrl : public engine::Component {
public:
    // Registers a clip of the figure's own set under its name (nothing when it has it already).
    void AddClip(const engine::AnimationClip& clip);
    void RemoveClip(std::string_view name);
    void SetSpeed(std::string_view name, float speed);
    bool Play(std::string_view name);
    void CrossFade(std::string_view name, float time);
    void CrossFadeQueued(std::string_view name, float time);
    void Stop();
    engine::AnimationState* Item(std::string_view name);
    bool IsEnable(std::string_view name);
    // The kitten's mirror and Christmas props of the runner's model for a clip (only while the
    // player plays the kitten): the clip's prop shown and played, the others hidden.
    void PlayKittriMirror(std::string_view clipName);
    static void KittriMirrorOn(engine::Transform* model, int character, std::string_view clipName);

    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::Animation> follow;  // optional: receives every play call too
};

class Point : public engine::Component {
public:
    virtual void OnStart(PointsManager&) {}
    virtual void OnEnd(PointsManager&) {}
    // True: the driver applies the movement the point asked for in this step.
    virtual bool OnUpdate(PointsManager&) { return false; }
    // The point's end state at once (points skipped over).
    virtual void OnImility(PointsManager&) {}
    virtual void OnInit(PointsManager&) {}
    virtual void OnWholeEnd(PointsManager&) {}
    // The kind's name, for the report ("VariableMove", "Idel", ...).
    virtual std::string_view Kind() const = 0;

    bool move = false;  // false: starting the point puts the figure on it
    int group = 0;
};

class PointList : public engine::Component {
public:
    void Play() { currentPointId = 0; }
    int CalcNext() const;
    int Next() { return currentPointId = CalcNext(); }
    int OnBreak();
    int WaitNext(PointsManager& manager);
    int Count() const { return static_cast<int>(wayPoints.size()); }
    int CurrentId() const { return currentPointId; }
    Point* CurrentPoint() const { return Item(currentPointId); }
    Point* Item(int index) const;

    std::vector<engine::Ref<Point>> wayPoints;
    int currentPointId = -1;
};

class PointsManager : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnApplicationPause(bool paused) override { isApplicationPaused = paused; }

    void Play();
    void BreakLoop();
    void GoToNextPoint();
    void OnStop();
    bool Wait() const { return wait_; }
    void SetWait(bool value);
    PointAnimationCtrl* TargetAnim() const { return targetAnim.Get(); }

    void Move(float delta);
    void Check();
    void RotatoToTarget();
    void RotatoToPoint();
    float GetDistanceToTarget() const;
    // Puts the moved transform at `to`'s position and rotation (nothing when either is unset).
    void SetTransformTo(const engine::Transform* to);
    void SetTransformToTarget();
    static void SetTranformPQ(engine::Transform& trans, const engine::Transform& target);
    // The figure stands still at the moved transform (the path's figure).
    engine::Transform* Trans() const { return trans.Get(); }
    Point* CurrentPoint() const { return currentPoint.Get(); }
    bool Walking() const { return enabled() && currentPoint.Get() != nullptr; }

    engine::Ref<PointList> list;
    engine::Ref<engine::Transform> target;  // the mark: the current point at height 0
    engine::Ref<PointAnimationCtrl> targetAnim;
    engine::Ref<engine::Transform> trans;  // what is moved and turned
    float pointToPointThreshold = 2;
    engine::Ref<Point> currentPoint;
    engine::Vector3 velocity{};
    engine::Event<> onStop;

    // Every point that starts, with its driver (the report listens).
    static inline engine::Event<PointsManager&, Point&> OnPointStarted;
    static inline bool isApplicationPaused = false;
    static inline std::vector<std::string> hasShowedModels;

    // Figures the path builds for itself (the stage's extra figures). The built figure is a
    // child of the driver; the driver's own transform is then what moves.
    engine::TemplateRef model;                // what `InitializedModel` instantiates
    engine::Ref<engine::Transform> thing;     // the figure built (or held)
    engine::Ref<engine::Transform> refrence;  // the built figure's root: its clip's placement
    engine::Transform* Refrence() const { return refrence.Get(); }
    // `trans` at `refrence`'s local position plus `pos`; `refrence` turns with `trans`.
    void SetPositionAccordingRefrence(engine::Vector3 pos);
    // A sample figure of the named character in outfit `themeId` at `point` (nothing when the
    // driver holds a figure already); every point is initialised again.
    void InitializeCharacterModel(engine::Transform& point, std::string_view name, int themeId);
    // `model` instantiated as a child at the given local place; every point initialised again.
    void InitializedModel(engine::Vector3 localPos, engine::Vector3 localEuler);

private:
    void SetPointStart();
    bool wait_ = false;
};

// --------------------------------------------------------------- waypoint kinds

// Walks to the mark at a fixed speed (twice it with `onStop`).
class Move : public Point {
public:
    void OnInit(PointsManager& m) override;
    void OnStart(PointsManager& m) override;
    bool OnUpdate(PointsManager& m) override;
    void OnImility(PointsManager& m) override;
    void OnWholeEnd(PointsManager& m) override;
    std::string_view Kind() const override { return "Move"; }

    std::string animClip;
    float animSpeed = 1;
    float moveSpeed = 0;
    bool removeClipAtLast = false;
    bool onStop = false;
};

// Puts the figure on the mark and goes on at once.
class MoveTo : public Point {
public:
    void OnStart(PointsManager& m) override;
    bool OnUpdate(PointsManager& m) override;
    void OnImility(PointsManager& m) override;
    std::string_view Kind() const override { return "MoveTo"; }
};

// Walks to the mark at a speed changing by `acc`, held at `maxSpeed`.
class VariableMove : public Point {
public:
    void OnInit(PointsManager& m) override;
    void OnStart(PointsManager& m) override;
    bool OnUpdate(PointsManager& m) override;
    void OnImility(PointsManager& m) override;
    void OnWholeEnd(PointsManager& m) override;
    std::string_view Kind() const override { return "VariableMove"; }

    std::string animClip;
    float animSpeed = 1;
    float initialSpeed = 1;
    float acc = 0;
    float maxSpeed = 1;
    bool removeClipAtLast = false;
    float speed = 0;
};

// Stands in an idle clip for a time drawn in [minInterval, maxInterval].
class Idel : public Point {
public:
    void OnInit(PointsManager& m) override;
    void OnStart(PointsManager& m) override;
    bool OnUpdate(PointsManager& m) override;
    void OnWholeEnd(PointsManager& m) override;
    std::string_view Kind() const override { return "Idel"; }

    std::string idelClip;
    float minInterval = 0;
    float maxInterval = 0;
    bool removeClipAtLast = false;
    float time = 0;
};

// Goes on once the main menu is on top.
class WaitUntil : public Point {
public:
    bool OnUpdate(PointsManager& m) override;
    std::string_view Kind() const override { return "WaitUntil"; }
};

// Holds the driver until its `Wait` is cleared.
class Wait : public Point {
public:
    void OnStart(PointsManager& m) override;
    std::string_view Kind() const override { return "Wait"; }
};

namespace character {
// The fixed step length the points count with.
float PointStep();
// The stage's own draws (idle picks, waiting times): apart from the game's generator, so how
// long a player looks at the menu changes nothing of a seeded run.
std::mt19937& StageRandom();
// An integer in [min, maxExclusive) (min when the range is empty); a float in [min, max].
int StageRange(int min, int maxExclusive);
float StageRange(float min, float max);
// The figure's clip of that name from its own set (the figure carries every clip it can play).
const engine::AnimationClip* FigureClip(PointsManager& m, std::string_view name);
}  // namespace character
