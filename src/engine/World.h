// The world: owns every game object, runs the frame loop, the routines and the scene loads.
//
// One frame, in order (World::Frame):
//   1. onFrameStart: the host's input, the native layer's queued callbacks, and HTTP transfers
//      advance (engine::Http::Poll; a finished request is seen by routines in step 6)
//   2. scene loads advance; a load whose activation is released creates its objects
//   3. Start on every component that is awake and enabled but not yet started
//   4. fixed steps (as many as the elapsed game time holds): FixedUpdate, then the physics'
//      trigger pass (OnTriggerExit, OnTriggerEnter, OnTriggerStay; engine/Physics.h), then
//      onFixedStep
//   5. Update on every active, enabled, started component
//   6. step routines resume (due waits, next-frame awaits, finished operations), then the due
//      delayed calls run
//   7. LateUpdate on every active, enabled, started component
// Steps 4, 5 and 7 walk one list per call: the started, active and enabled components whose type
// overrides that call (Component::frameCalls), in the order they woke up. The lists change when a
// component starts, is enabled or disabled (itself or through its object), or is destroyed; a
// component that joins a list during its walk is called in that walk if it comes later in the
// order, as it would be in a walk over every component.
//   8. onDraw: the host draws the frame
//   9. end of frame: due delayed destroys, then destroyed objects go; their Refs read null
// Components created after step 3 start in the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/InlineAction.h"
#include "engine/Json.h"
#include "engine/Routine.h"
#include "engine/Time.h"

namespace engine {

class PhysicsScene;

struct Scene {
    std::string name;
    int handle = 0;
    bool isLoaded = true;
    bool persistent = false;  // the scene of objects kept across scene loads
};

enum class LoadSceneMode { Single, Additive };

// A scene load in progress. Progress climbs to 0.9 while the scene loads; it stops there while
// activation is held back, and reaches 1 (done) when the scene's objects exist.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation = true;

private:
    friend class World;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the static helpers act on: the newest one alive.
    static World& Current();
    static World* CurrentOrNull();

    // --- frame loop ---
    void Frame();
    // Advances the built-in manual clock by `seconds` and runs one frame.
    void Step(double seconds = 1.0 / 60.0);
    void SetClock(Clock* clock);  // nullptr: the built-in manual clock
    ManualClock& manualClock() { return manualClock_; }
    const TimeState& time() const { return time_; }
    void SetTimeScale(float scale);
    void SetTargetFrameRate(int fps) { time_.targetFrameRate = fps; }
    void SetFixedDeltaTime(float seconds);
    Event<> onFrameStart;
    Event<> onFixedStep;
    Event<> onDraw;
    // The colliders, character controllers and trigger contacts of this world (made on first
    // use).
    PhysicsScene& physics();
    PhysicsScene* physicsIfAny() const { return physics_.get(); }

    // --- objects ---
    // `building`: the template loader fills the object before any lifecycle call runs; it then
    // calls ActivateBuiltTree on the tree's root. `rectTransform`: the object gets a UI
    // RectTransform instead of a plain Transform (always so under a RectTransform parent).
    GameObject* CreateObject(std::string_view name, Transform* parent = nullptr,
                             bool building = false, bool rectTransform = false);
    // Takes effect at the end of the frame (or at the end of the frame in which `delay` seconds
    // of game time have passed). Destroying a game object destroys its children.
    void Destroy(Object* object, double delay = 0);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Find(std::string_view nameOrPath) const;
    // Every root object of every loaded scene, in creation order.
    std::vector<GameObject*> RootObjects() const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    size_t ObjectCount() const { return liveObjects_; }
    // Counts the objects that became roots (made without a parent, or unparented): a watcher of
    // the roots looks at them again only when it has moved.
    uint64_t RootsMade() const { return rootsMade_; }

    // --- application events ---
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // --- routines ---
    RoutineHandle StartRoutine(Routine routine, Component* owner);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines(const Component* owner);
    bool IsRoutineRunning(uint64_t id) const;
    size_t RunningRoutineCount() const;
    // Runs `action` once in the routine step of the first frame whose clock (game time, or real
    // time when `realtime`) has reached now + delay; at once when delay <= 0. All delayed calls
    // wait in one list; the handle stops them like a routine's (StopRoutine), and they end with
    // `owner` as its routines do. They count as running routines.
    // The action keeps a capture of up to InlineAction::kRoom bytes without a heap block.
    RoutineHandle StartDelayedCall(InlineAction action, double delay, bool realtime,
                                   const Component* owner);

    // --- scenes ---
    // Loads "Scenes/<name>" from the resource folder over several frames.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Additive);
    // Destroys the scene's objects at the end of this frame.
    bool UnloadScene(std::string_view name);
    Scene* GetSceneByName(std::string_view name) const;
    Scene* activeScene() const { return activeScene_; }
    Scene* persistentScene() const { return persistentScene_; }
    // Real seconds a load takes before it may activate (0: a few frames). Tests and the loading
    // screen use it to stand in for slow devices.
    void SetSceneLoadSeconds(double seconds) { sceneLoadSeconds_ = seconds; }

    // --- used by GameObject, Component and the template loader ---
    void OnComponentAttached(Component* c);
    void OnActiveChanged(GameObject* go, bool nowActive);
    void OnEnabledChanged(Component* c);
    // Runs Awake/OnEnable for a tree that finished building.
    void ActivateBuiltTree(GameObject* root);
    Scene* SceneForNewRoot() const { return activeScene_; }
    void OnBecameRoot() { ++rootsMade_; }

private:
    struct ScheduledRoutine {
        Routine::Handle handle;
        uint64_t id = 0;
        const Component* owner = nullptr;
        bool running = false;
        bool stopped = false;
    };
    struct DelayedCall {
        uint64_t id = 0;  // 0 once run or stopped
        double due = 0;
        bool realtime = false;
        const Component* owner = nullptr;
        InlineAction action;
    };
    // One per-frame call's list, sorted by Component::awakeOrder_; a removed entry keeps its
    // place (c null) until the end of the frame. `cursor` is the entry being called during a walk.
    struct FrameEntry {
        Component* c;
        uint64_t order;
    };
    struct FrameList {
        std::vector<FrameEntry> entries;
        size_t holes = 0;
        size_t cursor = SIZE_MAX;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    struct SceneLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        std::optional<Json> content;
        int framesLoading = 0;
        double startedAt = 0;
    };

    void RunStarts();
    void RunFixedSteps();
    void RunFrameList(int which);
    void RunRoutines();
    void RunDelayedCalls();
    void CallOnEnable(Component* c);
    void CallOnDisable(Component* c);
    void ListIn(Component* c);
    void ListOut(Component* c);
    void EndOfFrame();
    void AdvanceSceneLoads();
    bool ActivateScene(SceneLoad& load);
    void AwakeAndEnable(GameObject* go);
    void DisableTree(GameObject* go);
    void AddBehaviour(Component* c);
    void MarkDestroying(GameObject* go);
    void Teardown(GameObject* go);
    void TeardownComponent(Component* c);
    void DeleteObject(GameObject* go);
    void FinishRoutine(size_t index);
    void CompactRoutines();  // drops finished entries once no routine step is on the stack
    template <class F>
    void ForEachAwake(F&& f);

    static World* current_;
    World* previous_ = nullptr;

    ManualClock manualClock_;
    Clock* clock_ = &manualClock_;
    double startedAt_ = 0;
    double lastNow_ = 0;
    TimeState time_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // null where deleted until compacted
    size_t liveObjects_ = 0;
    uint64_t rootsMade_ = 0;
    std::vector<Component*> behaviours_;  // awake components; null where deleted
    size_t behaviourHoles_ = 0;
    uint64_t lastAwakeOrder_ = 0;
    FrameList frameLists_[3];  // FixedUpdate, Update, LateUpdate
    std::vector<DelayedCall> delayedCalls_;
    size_t delayedCallsDone_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<ScheduledRoutine> routines_;
    uint64_t lastRoutineId_ = 0;
    int routinePhaseDepth_ = 0;
    bool routinesFinished_ = false;  // some entry of routines_ has finished and awaits removal

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    int lastSceneHandle_ = 0;
    std::vector<SceneLoad> sceneLoads_;
    double sceneLoadSeconds_ = 0;
    bool tearingDown_ = false;
    std::unique_ptr<PhysicsScene> physics_;
};

// Static helpers on the current world, the way game code calls them.
inline void Destroy(Object* object, double delay = 0) {
    World::Current().Destroy(object, delay);
}
inline void DontDestroyOnLoad(GameObject* object) {
    World::Current().DontDestroyOnLoad(object);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    World* w = World::CurrentOrNull();
    return w ? w->FindObjectOfType<T>(includeInactive) : nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    if (World* w = World::CurrentOrNull()) w->FindObjectsOfType<T>(out, includeInactive);
    return out;
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (!go || go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& go : objects_) {
        if (!go || go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        go->GetComponents<T>(out);
    }
}

}  // namespace engine
