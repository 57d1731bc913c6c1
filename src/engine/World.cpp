/*
 * Runs a tree of game objects through their frames: Frame advances the clock, then starts, fixed
 * steps, updates, routines, delayed calls and drawing, and EndOfFrame frees what was destroyed.
 * Component callbacks go through CallGuarded and may re-enter nearly any method here, so the walks
 * use indexes instead of iterators and state flags are set before the callback they describe.
 * Removal happens in two stages: an entry is first nulled or marked in place, and its list is
 * compacted later, when no walk depends on its indexes. Enabling and disabling keep three sorted
 * call lists in step with the components, and scene loads build whole trees before waking any of
 * them.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/UnhandledException.h"
#include "engine/ui/RectTransform.h"

namespace engine {

World* World::current_ = nullptr;

// Worlds nest: the previous current world is remembered and becomes current again when this one
// ends. The untitled scene must be pushed first, because UnloadScene falls back to
// scenes_.front().
World::World() : previous_(current_) {
    current_ = this;
    startedAt_ = lastNow_ = clock_->Now();
    auto untitled = std::make_unique<Scene>();
    untitled->handle = ++lastSceneHandle_;
    activeScene_ = untitled.get();
    scenes_.push_back(std::move(untitled));
    auto persistent = std::make_unique<Scene>();
    persistent->name = "DontDestroyOnLoad";
    persistent->handle = ++lastSceneHandle_;
    persistent->persistent = true;
    persistentScene_ = persistent.get();
    scenes_.push_back(std::move(persistent));
}

// The world stays current until the last line, so OnDisable and OnDestroy can still use the static
// helpers. tearingDown_ is set before EndOfFrame so that delayed destroys run whatever their due
// time.
World::~World() {
    // Everything goes as at the end of a frame: OnDisable and OnDestroy run, routines end.
    tearingDown_ = true;
    // Only roots are destroyed here; MarkDestroying and Teardown reach the children from them.
    for (auto& go : objects_)
        if (go && go->transform().parent() == nullptr) Destroy(go.get());
    EndOfFrame();
    // Component teardown has already ended the routines that have an owner; this frees the
    // coroutine frames still left, such as those started without one.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    objects_.clear();
    if (current_ == this) current_ = previous_;
}

// RunFixedSteps tests the pointer itself, so a world that never asks for physics never simulates
// any.
PhysicsScene& World::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsScene>(*this);
    return *physics_;
}

World& World::Current() {
    if (current_ == nullptr) {
        // Game code must never run without a world; make the fault loud instead of undefined.
        Debug::LogError("no world exists: create an engine::World first");
        std::abort();
    }
    return *current_;
}

World* World::CurrentOrNull() {
    return current_;
}

// ---------------------------------------------------------------- frame loop

void World::SetClock(Clock* clock) {
    clock_ = clock ? clock : &manualClock_;
    // Shifts the start so that realtimeSinceStartup carries on across the change: with 12 seconds
    // elapsed and a new clock reading 500, startedAt_ becomes 488. The next line then moves
    // lastNow_ to 500; left at 488, it would give the next frame a delta of 12 seconds.
    startedAt_ = lastNow_ = clock_->Now() - time_.realtimeSinceStartup;
    lastNow_ = clock_->Now();
}

void World::SetTimeScale(float scale) {
    // A negative scale becomes 0. At 0 game time stands still, so delayed calls on game time and
    // delayed destroys wait, while Update still runs with a deltaTime of 0.
    time_.timeScale = std::max(0.0f, scale);
}

void World::SetFixedDeltaTime(float seconds) {
    if (seconds <= 0) {
        Debug::LogWarning("fixed step must be positive; keeping " +
                          std::to_string(time_.fixedDeltaTime));
        return;
    }
    time_.fixedDeltaTime = seconds;
}

void World::Step(double seconds) {
    // Only the manual clock moves. If SetClock installed another clock, the frame takes its delta
    // from that one and `seconds` has no effect on it.
    manualClock_.Advance(seconds);
    Frame();
}

void World::Frame() {
    double now = clock_->Now();
    // A clock that steps backwards gives a delta of 0, so unscaledTime and game time never run
    // back.
    double realDelta = std::max(0.0, now - lastNow_);
    lastNow_ = now;
    time_.frameCount++;
    time_.unscaledDeltaTime = static_cast<float>(realDelta);
    time_.unscaledTime += realDelta;
    time_.realtimeSinceStartup = now - startedAt_;
    // The cap applies to real time before the scale. With a maximumDeltaTime of 0.1 and a scale of
    // 2, a frame of 0.5 real seconds adds 0.2 to game time, while unscaledTime still gains the
    // full 0.5.
    double gameDelta =
        std::min(realDelta, static_cast<double>(time_.maximumDeltaTime)) * time_.timeScale;
    time_.deltaTime = static_cast<float>(gameDelta);
    time_.time += gameDelta;

    Input::BeginFrame(time_.unscaledDeltaTime);
    onFrameStart.Invoke();
    AdvanceSceneLoads();
    RunStarts();
    RunFixedSteps();
    RunFrameList(1);
    RunRoutines();
    RunDelayedCalls();
    RunFrameList(2);
    onDraw.Invoke();
    EndOfFrame();
}

void World::RunStarts() {
    if (pendingStart_.empty()) return;
    // Start may add components; those wait for the next frame.
    size_t n = pendingStart_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = pendingStart_[i].Get();
        // A component enabled, disabled and enabled again before its first frame is queued twice;
        // started_ makes the second entry a no-op.
        if (c == nullptr || c->started_ || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        // Set before the call because ListIn refuses a component that has not started. Being
        // listed now, it gets its FixedUpdate, Update and LateUpdate in this same frame.
        c->started_ = true;
        ListIn(c);
        CallGuarded(c, "Start", [c] { c->Start(); });
    }
    // Those switched off again before their Start leave too; enabling queues them again.
    std::erase_if(pendingStart_, [](const Ref<Component>& r) {
        Component* c = r.Get();
        return c == nullptr || c->started_ || c->IsDestroying() || !c->isActiveAndEnabled();
    });
}

void World::RunFixedSteps() {
    // At most a few steps a frame, so one long frame cannot stall the next ones.
    constexpr int kMaxStepsPerFrame = 8;
    int steps = 0;
    // Time left over carries to the next frame. With a step of 0.02 and game time at 0.05, steps
    // run at 0.02 and 0.04, and 0.01 remains. The small tolerance keeps rounding from postponing a
    // step that is due exactly now.
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-5) {
        time_.fixedTime += time_.fixedDeltaTime;
        if (++steps > kMaxStepsPerFrame) {
            // The ninth step is not run: the backlog is dropped by moving fixedTime up to game
            // time, so the next frame starts level instead of inheriting the debt.
            time_.fixedTime = time_.time;
            break;
        }
        RunFrameList(0);
        if (physics_) physics_->Simulate();
        onFixedStep.Invoke();
    }
}

// The list holds every component that should be called and perhaps a few that just stopped
// qualifying; the check below is the rule itself, the list only spares the walk over the rest.
void World::RunFrameList(int which) {
    FrameList& list = frameLists_[which];
    if (list.cursor != SIZE_MAX) return;  // a frame call ran a frame: not again inside it
    // The size is read again on each pass and the component pointer is copied out before its call,
    // since a callback may insert into entries and move them. ListIn adjusts the cursor when it
    // inserts at or before it.
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        Component* c = list.entries[list.cursor].c;
        if (c == nullptr || !c->started_ || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        if (which == 0)
            CallGuarded(c, "FixedUpdate", [c] { c->FixedUpdate(); });
        else if (which == 1)
            CallGuarded(c, "Update", [c] { c->Update(); });
        else
            CallGuarded(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
    list.cursor = SIZE_MAX;
}

// Adds the component to the list of each frame call it overrides, one bit per list: 1 for
// FixedUpdate, 2 for Update, 4 for LateUpdate. listed_ holds the bits already joined, so repeated
// calls add nothing. Entries must stay sorted by awakeOrder_, as both this and ListOut search by
// it.
void World::ListIn(Component* c) {
    if (!c->started_ || c->IsDestroying()) return;
    for (int which = 0; which < 3; ++which) {
        uint8_t bit = static_cast<uint8_t>(1u << which);
        if ((c->frameCalls_ & bit) == 0 || (c->listed_ & bit) != 0) continue;
        c->listed_ |= bit;
        FrameList& list = frameLists_[which];
        auto& e = list.entries;
        // A component that woke after all those listed goes straight to the end. Holes keep their
        // order value, so this comparison also holds when the last entry is a hole.
        if (e.empty() || e.back().order < c->awakeOrder_) {
            e.push_back({c, c->awakeOrder_});
            continue;
        }
        auto it = std::lower_bound(e.begin(), e.end(), c->awakeOrder_,
                                   [](const FrameEntry& f, uint64_t o) { return f.order < o; });
        if (it != e.end() && it->order == c->awakeOrder_) {  // its own hole, still in place
            it->c = c;
            --list.holes;
            continue;
        }
        size_t at = static_cast<size_t>(it - e.begin());
        e.insert(it, {c, c->awakeOrder_});
        // Joining before the entry being called: the walk's place moves with that entry.
        if (list.cursor != SIZE_MAX && at <= list.cursor) ++list.cursor;
    }
}

void World::ListOut(Component* c) {
    if (c->listed_ == 0) return;
    for (int which = 0; which < 3; ++which) {
        uint8_t bit = static_cast<uint8_t>(1u << which);
        if ((c->listed_ & bit) == 0) continue;
        FrameList& list = frameLists_[which];
        auto& e = list.entries;
        auto it = std::lower_bound(e.begin(), e.end(), c->awakeOrder_,
                                   [](const FrameEntry& f, uint64_t o) { return f.order < o; });
        if (it != e.end() && it->c == c) {
            // Nulled instead of erased, so a walk in progress keeps its place and the component
            // can take the same slot back if enabled again before EndOfFrame compacts the list.
            it->c = nullptr;
            ++list.holes;
        }
    }
    c->listed_ = 0;
}

void World::CallOnEnable(Component* c) {
    // Set before OnEnable runs, so an OnEnable that disables its own component finds the flag set
    // in OnEnabledChanged and gets its matching OnDisable.
    c->enableCalled_ = true;
    // Start waits for the first frame on which the component is enabled: it is queued here,
    // each time it is enabled before it started, so components that stay off (a hidden track
    // piece's parts, a component that disables itself) cost the start pass nothing.
    if (!c->started_) pendingStart_.emplace_back(c);
    ListIn(c);
    CallGuarded(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::CallOnDisable(Component* c) {
    // Cleared first, so that a nested disable during OnDisable does not call it a second time.
    c->enableCalled_ = false;
    ListOut(c);
    CallGuarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::EndOfFrame() {
    for (auto& d : delayedDestroys_) {
        if (d.due <= time_.time || tearingDown_) {
            // Without a delay, Destroy only marks the object and appends to destroyQueue_, so this
            // loop's own list does not change and the object goes in the walk below, within the
            // same frame.
            if (Object* o = d.target.Get()) Destroy(o);
            d.target.Reset();
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });

    // Teardown may destroy more objects; the queue is walked until it is empty.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        Object* o = destroyQueue_[i].Get();
        if (o == nullptr) continue;
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            // Two passes over the tree: every OnDisable and OnDestroy runs while the whole tree
            // still exists, and only then is any of it freed.
            Teardown(go);
            DeleteObject(go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            TeardownComponent(c);
            // The owner is fetched before the erase, which frees the component through its
            // unique_ptr.
            GameObject& owner = c->gameObject();
            std::erase_if(owner.components_,
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            ++owner.componentsVersion_;
        }
    }
    destroyQueue_.clear();

    // Compacting shifts entries, so each one's stored index is rewritten: from [A, null, C] to [A,
    // C], the index of C goes from 2 to 1. TeardownComponent relies on it to null the right slot.
    if (behaviourHoles_ > 0) {
        behaviourHoles_ = 0;
        std::erase(behaviours_, nullptr);
        for (size_t i = 0; i < behaviours_.size(); ++i)
            behaviours_[i]->behaviourIndex_ = i;
    }
    for (FrameList& list : frameLists_) {
        // A list still being walked keeps its holes until a later frame end. That happens when a
        // callback runs a frame of its own, which reaches this point with the outer cursor set.
        if (list.holes == 0 || list.cursor != SIZE_MAX) continue;
        std::erase_if(list.entries, [](const FrameEntry& f) { return f.c == nullptr; });
        list.holes = 0;
    }
    if (delayedCallsDone_ > 0 && routinePhaseDepth_ == 0) {
        std::erase_if(delayedCalls_, [](const DelayedCall& d) { return d.id == 0; });
        delayedCallsDone_ = 0;
    }
    // The counts differ exactly when DeleteObject has left null slots. worldIndex_ must follow the
    // compaction, since DeleteObject uses it to find the slot to reset.
    if (liveObjects_ != objects_.size()) {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
        for (size_t i = 0; i < objects_.size(); ++i)
            objects_[i]->worldIndex_ = i;
    }
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string_view name, Transform* parent, bool building,
                                bool rectTransform) {
    // Objects under a UI object are UI objects too.
    rectTransform = rectTransform || dynamic_cast<RectTransform*>(parent) != nullptr;
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, name, rectTransform));
    GameObject* go = owned.get();
    go->worldIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    ++liveObjects_;
    // A child made under a tree still being built counts as building too, so nothing in it wakes
    // before ActivateBuiltTree.
    go->building_ = building || (parent != nullptr && parent->gameObject().building_);
    if (parent != nullptr) {
        go->transform_->parent_ = parent;
        parent->children_.push_back(go->transform_);
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        // Only a root is given its scene here; scene loads and unloads compare scene_ on roots
        // alone and take the children along.
        go->scene_ = activeScene_;
        ++rootsMade_;
    }
    if (!go->building_ && go->activeInHierarchy()) AwakeAndEnable(go);
    return go;
}

// Registers a component once, before its Awake. The order number only grows and is never given out
// again, so it serves as the sort key of the frame lists for the component's whole life.
void World::AddBehaviour(Component* c) {
    if (c->inBehaviours_) return;
    c->inBehaviours_ = true;
    c->awakeOrder_ = ++lastAwakeOrder_;
    c->behaviourIndex_ = behaviours_.size();
    behaviours_.push_back(c);
}

// Awake (first time) and OnEnable for every component of an active tree, parents first.
void World::AwakeAndEnable(GameObject* go) {
    if (go->IsDestroying() || !go->activeInHierarchy()) return;
    // Indexes, not iterators: Awake may add components to its own object.
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->IsDestroying()) continue;
        if (!c->awoken_) {
            // Marked before the call, so an Awake that leads back here, for example by switching
            // its object off and on, does not run twice.
            c->awoken_ = true;
            AddBehaviour(c);
            CallGuarded(c, "Awake", [c] { c->Awake(); });
        }
        // Tested after Awake because Awake itself may have disabled the component, deactivated the
        // object or destroyed either.
        if (c->enabled_ && !c->enableCalled_ && go->activeInHierarchy() && !c->IsDestroying())
            CallOnEnable(c);
    }
    for (size_t i = 0; i < go->transform_->children_.size(); ++i) {
        GameObject& child = go->transform_->children_[i]->gameObject();
        if (child.activeSelf_) AwakeAndEnable(&child);
    }
}

// OnDisable for every enabled component of a tree going inactive; their routines end.
void World::DisableTree(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // Routines and delayed calls end when the object goes inactive, even for a component that
        // was already disabled. Disabling just the component goes through OnEnabledChanged, which
        // leaves them running.
        StopAllRoutines(c);
        if (c->enableCalled_) CallOnDisable(c);
    }
    for (size_t i = 0; i < go->transform_->children_.size(); ++i)
        DisableTree(&go->transform_->children_[i]->gameObject());
}

void World::OnComponentAttached(Component* c) {
    GameObject& go = c->gameObject();
    // On an object that is inactive or being built, awoken_ stays false and AwakeAndEnable does
    // this work later.
    if (go.building_ || !go.activeInHierarchy()) return;
    c->awoken_ = true;
    AddBehaviour(c);
    CallGuarded(c, "Awake", [c] { c->Awake(); });
    if (c->enabled_ && !c->enableCalled_ && go.activeInHierarchy() && !c->IsDestroying())
        CallOnEnable(c);
}

void World::OnActiveChanged(GameObject* go, bool nowActive) {
    if (nowActive)
        AwakeAndEnable(go);
    else
        DisableTree(go);
}

void World::OnEnabledChanged(Component* c) {
    GameObject& go = c->gameObject();
    if (go.building_ || !c->awoken_ || !go.activeInHierarchy() || c->IsDestroying()) return;
    if (c->enabled_ && !c->enableCalled_)
        CallOnEnable(c);
    else if (!c->enabled_ && c->enableCalled_)
        CallOnDisable(c);
}

void World::ActivateBuiltTree(GameObject* root) {
    // building_ is cleared on the whole tree before the first Awake. Otherwise a component that an
    // Awake adds further down would be taken for one still being built and would not wake at once.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->building_ = false;
        for (Transform* child : go->transform_->children_)
            stack.push_back(&child->gameObject());
    }
    if (root->activeInHierarchy()) AwakeAndEnable(root);
}

void World::Destroy(Object* object, double delay) {
    if (object == nullptr) return;
    if (delay > 0) {
        // The due time is in game time: at time 10 with a delay of 2, the object goes at the end
        // of the first frame whose time reaches 12. Until then it is not marked and keeps working
        // normally.
        delayedDestroys_.push_back({Ref<Object>(object), time_.time + delay});
        return;
    }
    // An object already marked is queued or belongs to a queued tree, so a second request changes
    // nothing.
    if (object->destroying_) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        MarkDestroying(go);
    } else if (dynamic_cast<Transform*>(object) != nullptr) {
        Debug::LogError("a transform cannot be destroyed apart from its game object");
        return;
    } else {
        object->destroying_ = true;
        if (auto* c = dynamic_cast<Component*>(object)) {
            ListOut(c);
            ++c->gameObject().componentsVersion_;
        }
    }
    destroyQueue_.emplace_back(object);
}

// Marks the whole tree at once and takes its components off the frame lists, so they get no
// further frame calls even though the memory stays until the end of the frame. Only the top object
// is queued.
void World::MarkDestroying(GameObject* go) {
    go->destroying_ = true;
    for (auto& c : go->components_) {
        c->destroying_ = true;
        ListOut(c.get());
    }
    for (Transform* child : go->transform_->children_)
        MarkDestroying(&child->gameObject());
}

void World::TeardownComponent(Component* c) {
    StopAllRoutines(c);
    if (c->enableCalled_) CallOnDisable(c);
    ListOut(c);
    // A component that never woke gets no OnDestroy, so the call always pairs with an earlier
    // Awake.
    if (c->awoken_) CallGuarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (c->inBehaviours_) {
        behaviours_[c->behaviourIndex_] = nullptr;
        ++behaviourHoles_;
        c->inBehaviours_ = false;
    }
}

void World::Teardown(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i)
        TeardownComponent(go->components_[i].get());
    for (size_t i = 0; i < go->transform_->children_.size(); ++i)
        Teardown(&go->transform_->children_[i]->gameObject());
}

void World::DeleteObject(GameObject* go) {
    // Children first, then the object itself; the parent forgets it.
    while (!go->transform_->children_.empty())
        DeleteObject(&go->transform_->children_.back()->gameObject());
    // Detaching shortens the parent's child list, which is what lets the loop above end when this
    // runs for a child.
    go->transform_->DetachFromParent();
    size_t index = go->worldIndex_;
    --liveObjects_;
    objects_[index].reset();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    Transform* root = object->transform().root();
    if (root != &object->transform()) {
        Debug::LogWarning("only root objects are kept across scene loads; keeping the root of '" +
                          object->name() + "'");
    }
    root->gameObject().scene_ = persistentScene_;
}

// A plain name matches an active object at any depth; with a slash, the first part must name a
// root. For "Stage/Box", each active root called Stage is asked for "Box", and a root without it
// does not end the search. The earliest created match wins.
GameObject* World::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& go : objects_) {
        if (!go || go->IsDestroying() || !go->activeInHierarchy() || go->name() != head) continue;
        if (slash == std::string_view::npos) return go.get();
        if (go->transform().parent() != nullptr) continue;  // a path starts at a root
        Transform* t = go->transform().Find(nameOrPath.substr(slash + 1));
        if (t != nullptr && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : objects_)
        if (go && !go->IsDestroying() && go->transform().parent() == nullptr)
            out.push_back(go.get());
    return out;
}

template <class F>
void World::ForEachAwake(F&& f) {
    // Disabled components are called too, as long as they are awake and their object is active.
    // Those that wake during the walk lie beyond n and are left out.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c && !c->IsDestroying() && c->gameObject().activeInHierarchy()) f(c);
    }
}

void World::SendApplicationPause(bool paused) {
    ForEachAwake([paused](Component* c) {
        CallGuarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
    });
}
void World::SendApplicationFocus(bool focused) {
    ForEachAwake([focused](Component* c) {
        CallGuarded(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
    });
}
void World::SendApplicationQuit() {
    ForEachAwake(
        [](Component* c) { CallGuarded(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); }); });
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint64_t id = ++lastRoutineId_;
    // Entered as running before its first step, so a routine that stops itself there is only
    // flagged; destroying a coroutine frame while it executes would be undefined. The entry is
    // reached by index afterwards, since the step may grow the vector.
    routines_.push_back({h, id, owner, true, false});
    size_t index = routines_.size() - 1;
    // The step may start other routines; counting it as a routine phase keeps them from
    // compacting the list, so `index` still names this one afterwards.
    ++routinePhaseDepth_;
    bool alive = Routine::Step(h, time_);
    --routinePhaseDepth_;
    routines_[index].running = false;
    if (!alive || routines_[index].stopped) FinishRoutine(index);
    CompactRoutines();
    return RoutineHandle(id);
}

// Frees the coroutine frame but leaves the entry, with a null handle, so that indexes held by
// callers stay right until CompactRoutines removes it.
void World::FinishRoutine(size_t index) {
    ScheduledRoutine& r = routines_[index];
    if (r.handle) r.handle.destroy();
    r.handle = {};
    r.owner = nullptr;
    routinesFinished_ = true;
}

void World::CompactRoutines() {
    // Only when something finished: scanning the whole list on every start made starting many
    // routines quadratic.
    if (routinePhaseDepth_ != 0 || !routinesFinished_) return;
    std::erase_if(routines_, [](const ScheduledRoutine& r) { return !r.handle; });
    routinesFinished_ = false;
}

void World::StopRoutine(RoutineHandle handle) {
    if (handle.Id() == 0) return;
    // Delayed calls and routines draw their ids from one counter, so an id found here cannot also
    // name a routine.
    for (DelayedCall& d : delayedCalls_)
        if (d.id == handle.Id()) {
            d.id = 0;
            d.action = nullptr;
            ++delayedCallsDone_;
            return;
        }
    for (size_t i = 0; i < routines_.size(); ++i) {
        ScheduledRoutine& r = routines_[i];
        if (r.id != handle.Id() || !r.handle) continue;
        if (r.running)
            r.stopped = true;  // it is on the stack right now; freed when its step returns
        else
            FinishRoutine(i);
    }
}

void World::StopAllRoutines(const Component* owner) {
    // Routines and delayed calls without an owner are not matched as a group; they end by
    // themselves or through their handle.
    if (owner == nullptr) return;
    if (delayedCalls_.size() > delayedCallsDone_)
        for (DelayedCall& d : delayedCalls_)
            if (d.owner == owner && d.id != 0) {
                d.id = 0;
                d.action = nullptr;
                ++delayedCallsDone_;
            }
    for (size_t i = 0; i < routines_.size(); ++i) {
        ScheduledRoutine& r = routines_[i];
        if (r.owner != owner || !r.handle) continue;
        if (r.running)
            r.stopped = true;
        else
            FinishRoutine(i);
    }
}

bool World::IsRoutineRunning(uint64_t id) const {
    if (id == 0) return false;
    for (const auto& d : delayedCalls_)
        if (d.id == id) return true;
    for (const auto& r : routines_)
        if (r.id == id) return r.handle && !r.stopped;
    return false;
}

size_t World::RunningRoutineCount() const {
    size_t n = delayedCalls_.size() - delayedCallsDone_;
    for (const auto& r : routines_)
        n += r.handle && !r.stopped;
    return n;
}

RoutineHandle World::StartDelayedCall(InlineAction action, double delay, bool realtime,
                                      const Component* owner) {
    uint64_t id = ++lastRoutineId_;
    if (delay <= 0) {
        // Due at once: it runs inside this call, and the handle reads as finished.
        if (action) CallGuarded(owner, "a delayed call", action);
        return RoutineHandle(id);
    }
    // Both times are the ones set at the start of the current frame, so calls made anywhere in a
    // frame with the same delay fall due together.
    double now = realtime ? time_.realtimeSinceStartup : time_.time;
    delayedCalls_.push_back({id, now + delay, realtime, owner, std::move(action)});
    return RoutineHandle(id);
}

void World::RunDelayedCalls() {
    if (delayedCalls_.size() == delayedCallsDone_) return;
    ++routinePhaseDepth_;             // keeps the list in place while actions start or stop others
    size_t n = delayedCalls_.size();  // calls started by these actions wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        DelayedCall& d = delayedCalls_[i];
        if (d.id == 0 || (d.realtime ? time_.realtimeSinceStartup : time_.time) < d.due) continue;
        // Cleared before the action runs: inside it the handle already reads as finished, and
        // stopping it there cannot count the entry as done twice.
        d.id = 0;
        ++delayedCallsDone_;
        // Moved to a local because the action may start further delayed calls; the vector could
        // then reallocate and destroy the callable while it runs.
        InlineAction action = std::move(delayedCalls_[i].action);
        delayedCalls_[i].action = nullptr;
        if (action) CallGuarded(d.owner, "a delayed call", action);
    }
    --routinePhaseDepth_;
    // Erasing waits until half the entries are done: with 10 entries, 5 done are erased now, while
    // 4 are left for EndOfFrame.
    if (routinePhaseDepth_ == 0 && delayedCallsDone_ * 2 >= delayedCalls_.size()) {
        std::erase_if(delayedCalls_, [](const DelayedCall& dc) { return dc.id == 0; });
        delayedCallsDone_ = 0;
    }
}

void World::RunRoutines() {
    ++routinePhaseDepth_;
    size_t n = routines_.size();  // routines started during this pass step from the next frame
    for (size_t i = 0; i < n; ++i) {
        if (!routines_[i].handle || routines_[i].stopped) continue;
        routines_[i].running = true;
        // Each access goes through the index, since a step may start routines and move the
        // entries. The raised phase depth prevents compaction, so i keeps naming the same routine.
        bool alive = Routine::Step(routines_[i].handle, time_);
        routines_[i].running = false;
        if (!alive || routines_[i].stopped) FinishRoutine(i);
    }
    --routinePhaseDepth_;
    CompactRoutines();
}

// ---------------------------------------------------------------- scenes

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    SceneLoad load;
    load.name = name;
    load.mode = mode;
    load.op = op;
    load.startedAt = time_.realtimeSinceStartup;
    sceneLoads_.push_back(std::move(load));
    return op;
}

void World::AdvanceSceneLoads() {
    // Loads read and parse in parallel, but activate in the order they were asked for: a load
    // held back keeps the later ones waiting too.
    constexpr int kLoadFrames = 3;
    bool mayActivate = true;
    for (size_t i = 0; i < sceneLoads_.size(); ++i) {
        SceneLoad& load = sceneLoads_[i];
        AsyncOperation& op = *load.op;
        if (load.framesLoading == 0) {
            load.content = Resources::LoadJson("Scenes/" + load.name);
            if (!load.content || !load.content->is_object() || !load.content->contains("objects") ||
                !(*load.content)["objects"].is_array()) {
                Debug::LogError("scene '" + load.name + "' could not be loaded");
                // A failed load counts as done and leaves mayActivate alone, so it does not hold
                // back the loads behind it.
                op.failed_ = true;
                op.done_ = true;
                op.progress_ = 1;
                continue;
            }
        }
        if (op.done_) continue;
        ++load.framesLoading;
        // Progress by frames goes 0.3, 0.6, 0.9, so activation can come in the third frame at the
        // earliest. With sceneLoadSeconds_ at 2 and 1 second elapsed, the smaller value of 0.45 is
        // reported instead.
        float byFrames =
            0.9f * std::min(1.0f, static_cast<float>(load.framesLoading) / kLoadFrames);
        float progress = byFrames;
        if (sceneLoadSeconds_ > 0) {
            double elapsed = time_.realtimeSinceStartup - load.startedAt;
            progress = std::min(
                byFrames, 0.9f * static_cast<float>(std::min(1.0, elapsed / sceneLoadSeconds_)));
        }
        op.progress_ = progress;
        bool loaded = progress >= 0.9f;
        if (mayActivate && loaded && op.allowSceneActivation) {
            ActivateScene(load);
            op.progress_ = 1;
            op.done_ = true;
        } else {
            mayActivate = false;
        }
    }
    std::erase_if(sceneLoads_, [](const SceneLoad& l) { return l.op->done_; });
}

bool World::ActivateScene(SceneLoad& load) {
    if (load.mode == LoadSceneMode::Single) {
        // Destroy only queues, so the old roots still exist beside the new scene's objects until
        // this frame ends.
        for (auto& go : objects_)
            if (go && go->transform().parent() == nullptr && go->scene_ != persistentScene_)
                Destroy(go.get());
        for (auto& s : scenes_)
            if (!s->persistent) s->isLoaded = false;
    }
    auto scene = std::make_unique<Scene>();
    scene->name = load.name;
    scene->handle = ++lastSceneHandle_;
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    // An additive load leaves the active scene as it is unless that scene has been unloaded.
    if (load.mode == LoadSceneMode::Single || activeScene_ == nullptr || !activeScene_->isLoaded)
        activeScene_ = raw;

    Scene* previousActive = activeScene_;
    activeScene_ = raw;  // roots built now belong to the loaded scene
    std::vector<GameObject*> roots;
    for (const Json& tree : (*load.content)["objects"])
        if (GameObject* go = Templates::Build(tree, nullptr, "scene " + load.name))
            roots.push_back(go);
    // Restored before any Awake runs, so roots made by game code during activation join the scene
    // that is really active. Waking starts only after every tree is built, so an Awake can find
    // objects from later trees.
    activeScene_ = previousActive;
    for (GameObject* go : roots)
        ActivateBuiltTree(go);
    load.content.reset();
    return true;
}

// Where several loaded scenes share a name, the one loaded first is returned; unloaded scenes stay
// in the list but are skipped.
Scene* World::GetSceneByName(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->isLoaded && s->name == name) return s.get();
    return nullptr;
}

bool World::UnloadScene(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (scene == nullptr || scene->persistent) return false;
    for (auto& go : objects_)
        if (go && go->transform().parent() == nullptr && go->scene_ == scene) Destroy(go.get());
    scene->isLoaded = false;
    // The first scene is the constructor's. If an earlier Single load marked it unloaded, the next
    // scene to activate becomes the active one.
    if (activeScene_ == scene) activeScene_ = scenes_.front().get();
    return true;
}

}  // namespace engine
