/*
 * Moves a menu figure along its waypoints, one fixed step at a time. `Play` initialises the
 * points, sets the list to index 0 and starts that point. Each `FixedUpdate` then lets the current
 * point ask for a turn, a displacement or the next point, and applies the displacement afterwards.
 * Points change the path only through the driver, whose `SetPointStart` reads the index
 * `PointList` has just chosen, so the index must move first. A path that runs out, or a break
 * without a point to continue at, ends in `OnStop`, which clears up and disables the driver.
 */
#include "character/menu/MenuPoints.h"

#include <cmath>

#include "engine/CharacterController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/RunHooks.h"

namespace character {
float PointStep() {
    return engine::Time::fixedDeltaTime();
}

std::mt19937& StageRandom() {
    // The fixed seed gives the same sequence in every process. Both `StageRange` overloads draw
    // from this one generator, so adding or reordering a draw shifts all later ones.
    static std::mt19937 generator(20261231u);
    return generator;
}

int StageRange(int min, int maxExclusive) {
    // `uniform_int_distribution` needs min <= max, so an empty range must not reach it. (0, 3)
    // draws 0, 1 or 2; (0, 0) gives 0, which is no valid index into an empty list, so callers
    // picking an element must check for that themselves.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(StageRandom());
}

float StageRange(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(StageRandom());
}
}  // namespace character

namespace {
engine::Quaternion FacingAlong(engine::Vector3 dir) {
    // `atan2(x, z)` measures the yaw from +z towards +x: (0, 0, 1) gives 0 degrees and (1, 0, 0)
    // gives 90. A zero direction would also give 0, so the caller tests the length first.
    const float yaw = std::atan2(dir.x, dir.z) * 180.0f / 3.14159265f;
    return engine::Quaternion::Euler({0, yaw, 0});
}
engine::Quaternion Blend(engine::Quaternion a, engine::Quaternion b, float t) {
    return engine::Slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}
}  // namespace

// --------------------------------------------------------------- animation wrapper

void PointAnimationCtrl::AddClip(const engine::AnimationClip& clip) {
    // Each animation is tested by itself, so a clip that only one of the two has is still added to
    // the other.
    for (engine::Animation* a : {anim.Get(), follow.Get()})
        if (a != nullptr && a->GetState(clip.name()) == nullptr) a->AddClip(clip, clip.name());
}

void PointAnimationCtrl::RemoveClip(std::string_view name) {
    for (engine::Animation* a : {anim.Get(), follow.Get()})
        if (a != nullptr && a->GetState(name) != nullptr) a->RemoveClip(name);
}

void PointAnimationCtrl::SetSpeed(std::string_view name, float speed) {
    for (engine::Animation* a : {anim.Get(), follow.Get()})
        if (a != nullptr)
            if (engine::AnimationState* s = a->GetState(name)) s->speed = speed;
}

bool PointAnimationCtrl::Play(std::string_view name) {
    bool played = false;
    // Only the main animation decides the result; the follower plays along and its failure goes
    // unreported.
    if (engine::Animation* a = anim.Get()) played = a->Play(name);
    if (engine::Animation* f = follow.Get()) f->Play(name);
    return played;
}

void PointAnimationCtrl::CrossFade(std::string_view name, float time) {
    for (engine::Animation* a : {anim.Get(), follow.Get()})
        if (a != nullptr && a->GetState(name) != nullptr) a->CrossFade(name, time);
}

void PointAnimationCtrl::CrossFadeQueued(std::string_view name, float time) {
    for (engine::Animation* a : {anim.Get(), follow.Get()})
        if (a != nullptr && a->GetState(name) != nullptr) a->CrossFadeQueued(name, time);
}

void PointAnimationCtrl::Stop() {
    // The follower is not stopped here, unlike the play calls, which reach both.
    if (engine::Animation* a = anim.Get()) a->Stop();
}

engine::AnimationState* PointAnimationCtrl::Item(std::string_view name) {
    engine::Animation* a = anim.Get();
    return a != nullptr ? a->GetState(name) : nullptr;
}

bool PointAnimationCtrl::IsEnable(std::string_view name) {
    engine::AnimationState* s = Item(name);
    return s != nullptr && s->enabled;
}

// --------------------------------------------------------------- path order

Point* PointList::Item(int index) const {
    // An index of -1, the stopped state, gives null here, which is how `CurrentPoint` reports that
    // no point is active.
    if (index < 0 || index >= Count()) return nullptr;
    return wayPoints[static_cast<size_t>(index)].Get();
}

int PointList::CalcNext() const {
    const int c = currentPointId;
    Point* p = Item(c);
    if (p == nullptr) return -1;
    const int g = p->group;
    const int n = Count();
    if (g == 0) return c + 1 < n ? c + 1 : -1;
    // In C++ -1 % 2 is -1, so comparing with 0 rather than 1 lets group -1 count as odd.
    if (g % 2 != 0) {
        for (int i = c + 1; i < n; ++i)
            if (Point* q = Item(i); q != nullptr && q->group == g) return i;
        return -1;
    }
    // The search wraps round and ends on the point itself, so a lone even-group point repeats
    // itself. With 5 points, group 2 at indices 1 and 3, and the current index 3, it tries 4, 0, 1
    // and returns 1.
    for (int step = 1; step <= n; ++step) {
        const int i = (c + step) % n;
        if (Point* q = Item(i); q != nullptr && q->group == g) return i;
    }
    return c;
}

int PointList::OnBreak() {
    if (currentPointId < 0) return -1;
    // The search includes the current point, so a break while already on a -1 point starts that
    // point again.
    for (int i = currentPointId; i < Count(); ++i)
        if (Point* q = Item(i); q != nullptr && q->group == -1) return currentPointId = i;
    return currentPointId = -1;
}

// Applies the end state of each point from the current one up to the next `Wait`, then makes the
// point after that `Wait` current. With the current index 1 and a `Wait` at 3, points 1 and 2 get
// `OnImility` and the index becomes 4. The caller still has to start the new point.
int PointList::WaitNext(PointsManager& manager) {
    if (currentPointId < 0) return -1;
    int i = currentPointId;
    for (; i < Count(); ++i) {
        Point* q = Item(i);
        if (q == nullptr) continue;
        if (dynamic_cast<::Wait*>(q) != nullptr) break;
        q->OnImility(manager);
    }
    if (i < Count() - 1) return currentPointId = i + 1;
    return -1;
}

// --------------------------------------------------------------- the driver

void PointsManager::Awake() {
    if (target.Get() == nullptr)
        if (engine::World* w = engine::World::CurrentOrNull())
            target = &w->CreateObject("Points Target")->transform();
    hasShowedModels.clear();
}

void PointsManager::Start() {
    if (targetAnim.Get() == nullptr) targetAnim = GetComponent<PointAnimationCtrl>();
    isApplicationPaused = false;
}

void PointsManager::SetPointStart() {
    PointList* l = list.Get();
    currentPoint = l != nullptr ? l->CurrentPoint() : nullptr;
    Point* p = currentPoint.Get();
    if (p == nullptr) return;
    engine::Transform* mark = target.Get();
    engine::Transform* figure = trans.Get();
    if (mark != nullptr) {
        engine::Vector3 at = p->transform().position();
        at.y = 0;
        mark->SetPosition(at);
        // The direction is taken before the figure may be put on the point below; afterwards it
        // would be almost zero and the mark would lose the way of approach. `Check` relies on this
        // facing to tell when the figure has passed the mark.
        engine::Vector3 dir = figure != nullptr ? at - figure->position() : engine::Vector3{};
        dir.y = 0;
        mark->SetRotation(dir.Magnitude() > 1e-5f ? FacingAlong(dir) : p->transform().rotation());
    }
    // Walking kinds set `move` in `OnInit`, so they start from where the figure stands.
    if (!p->move && figure != nullptr) SetTranformPQ(*figure, p->transform());
    OnPointStarted.Invoke(*this, *p);
    p->OnStart(*this);
}

void PointsManager::FixedUpdate() {
    Point* p = currentPoint.Get();
    if (isApplicationPaused || p == nullptr) return;
    if (p->OnUpdate(*this)) {
        // Fetched after `OnUpdate`, since a point may have changed what the driver moves.
        engine::Transform* figure = trans.Get();
        auto* cc = figure != nullptr ? figure->gameObject().GetComponent<engine::CharacterController>()
                                     : nullptr;
        if (cc != nullptr && cc->isActiveAndEnabled()) {
            // `velocity` is already a displacement for one step, not a rate, so it is not
            // multiplied by the step again. The downward part keeps the controller on the ground:
            // 0.2 units for a step of 0.02 s.
            cc->Move({velocity.x, -10 * character::PointStep(), velocity.z});
        } else if (figure != nullptr) {
            figure->SetPosition(figure->position() + engine::Vector3{velocity.x, 0, velocity.z});
        }
    }
    // Cleared each step, so a request lasts one step and one made by a point returning false is
    // dropped.
    velocity = {};
}

void PointsManager::Move(float delta) {
    if (engine::Transform* mark = target.Get()) velocity = mark->forward() * delta;
}

void PointsManager::RotatoToTarget() {
    engine::Transform* figure = trans.Get();
    engine::Transform* mark = target.Get();
    if (figure == nullptr || mark == nullptr) return;
    // Each step covers a share of the remaining turn, so it eases out: at 0.02 s the share is 0.2,
    // leaving about a third after five steps. `Blend` clamps the share for steps longer than 0.1
    // s.
    figure->SetRotation(Blend(figure->rotation(), mark->rotation(), 10 * character::PointStep()));
}

void PointsManager::RotatoToPoint() {
    engine::Transform* figure = trans.Get();
    Point* p = currentPoint.Get();
    if (figure == nullptr || p == nullptr) return;
    figure->SetRotation(
        Blend(figure->rotation(), p->transform().rotation(), 10 * character::PointStep()));
}

void PointsManager::Check() {
    engine::Transform* figure = trans.Get();
    engine::Transform* mark = target.Get();
    if (figure == nullptr || mark == nullptr) return;
    engine::Vector3 off = mark->position() - figure->position();
    off.y = 0;
    // The second test catches a figure that steps over the mark. With a threshold of 0.1, a mark
    // at z 10 facing +z and a step from 9.7 to 10.2, the distance 0.2 is too large, but the offset
    // -0.2 points against the mark's forward.
    if (off.Magnitude() < pointToPointThreshold || engine::Vector3::Dot(off, mark->forward()) < 0)
        GoToNextPoint();
}

float PointsManager::GetDistanceToTarget() const {
    engine::Transform* figure = trans.Get();
    engine::Transform* mark = target.Get();
    if (figure == nullptr || mark == nullptr) return 0;
    return engine::Vector3::Distance(figure->position(), mark->position());
}

void PointsManager::SetTransformTo(const engine::Transform* to) {
    if (trans.Get() != nullptr && to != nullptr) SetTranformPQ(*trans, *to);
}

void PointsManager::SetTransformToTarget() {
    SetTransformTo(target.Get());
}

void PointsManager::SetTranformPQ(engine::Transform& t, const engine::Transform& to) {
    t.SetPosition(to.position());
    t.SetRotation(to.rotation());
}

void PointsManager::GoToNextPoint() {
    // `OnEnd` must run before `Next` changes the index, while this point is still current.
    if (Point* p = currentPoint.Get()) p->OnEnd(*this);
    PointList* l = list.Get();
    if (l == nullptr || l->Next() == -1) {
        OnStop();
        return;
    }
    SetPointStart();
}

void PointsManager::OnStop() {
    // Runs before the animation reference is dropped below, because points remove their clips
    // through it.
    if (PointList* l = list.Get())
        for (const auto& ref : l->wayPoints)
            if (Point* p = ref.Get()) p->OnWholeEnd(*this);
    // The figures the path built go with it (a moment later, so this step's callers still
    // find them).
    if (transform().childCount() > 0) {
        for (engine::Transform* child : transform().children())
            engine::Destroy(&child->gameObject(), 0.1);
        thing = nullptr;
        refrence = nullptr;
        if (PointAnimationCtrl* a = targetAnim.Get()) a->anim = nullptr;
    }
    currentPoint = nullptr;
    SetEnabled(false);
    // Invoked last, so a listener that calls `Play` again is not undone by the disabling above.
    onStop.Invoke();
}

void PointsManager::Play() {
    isApplicationPaused = false;
    // The list is static, so starting one driver clears the shown names for all of them.
    hasShowedModels.clear();
    wait_ = false;
    if (!model.empty() && thing.Get() != nullptr) {
        engine::Destroy(&thing->gameObject(), 0.1);
        thing = nullptr;
    }
    SetEnabled(true);
    PointList* l = list.Get();
    if (l == nullptr || l->Count() == 0) {
        // A path without points has nothing to play: it stops at once.
        engine::Debug::LogWarning("PointsManager '" + gameObject().name() +
                                  "': no path to play; it stops");
        OnStop();
        return;
    }
    PointAnimationCtrl* a = targetAnim.Get();
    // Without an animation the points are not initialised here; a figure built later by the path
    // brings its own initialisation.
    if (a != nullptr && a->anim.Get() != nullptr)
        for (const auto& ref : l->wayPoints)
            if (Point* p = ref.Get()) p->OnInit(*this);
    l->Play();
    SetPointStart();
}

void PointsManager::BreakLoop() {
    if (Point* p = currentPoint.Get()) p->OnEnd(*this);
    PointList* l = list.Get();
    if (l == nullptr || l->OnBreak() == -1) {
        OnStop();
        return;
    }
    SetPointStart();
}

void PointsManager::SetWait(bool value) {
    if (value) {
        wait_ = true;
        return;
    }
    // Clearing the wait has three outcomes: a path without a current point stops; a driver held on
    // a `Wait` goes on to the next point; one that has not reached its `Wait` skips there through
    // the end states in between.
    PointList* l = list.Get();
    if (l == nullptr || l->CurrentId() == -1) {
        wait_ = false;
        OnStop();
    } else if (wait_) {
        wait_ = false;
        GoToNextPoint();
    } else {
        l->WaitNext(*this);
        SetPointStart();
    }
}

// --------------------------------------------------------------- kinds

void Move::OnInit(PointsManager&) {
    move = true;
}

void Move::OnStart(PointsManager& m) {
    if (PointAnimationCtrl* a = m.TargetAnim(); a != nullptr && !animClip.empty()) {
        a->SetSpeed(animClip, animSpeed);
        a->Play(animClip);
    }
}

bool Move::OnUpdate(PointsManager& m) {
    m.RotatoToTarget();
    m.Move(character::PointStep() * moveSpeed * (onStop ? 2.0f : 1.0f));
    m.Check();
    return true;
}

void Move::OnImility(PointsManager& m) {
    // Uses the point's own transform, since the mark still belongs to the point the driver was on
    // when the skip began.
    m.SetTransformTo(&transform());
}

void Move::OnWholeEnd(PointsManager& m) {
    if (removeClipAtLast && !animClip.empty())
        if (PointAnimationCtrl* a = m.TargetAnim()) a->RemoveClip(animClip);
}

void MoveTo::OnStart(PointsManager& m) {
    // `SetPointStart` has already put the figure on the point; this replaces that with the mark's
    // height 0 and its facing along the approach.
    m.SetTransformToTarget();
}

bool MoveTo::OnUpdate(PointsManager& m) {
    // Going on here rather than in `OnStart` leaves one point start per fixed step instead of
    // nesting them.
    m.GoToNextPoint();
    return false;
}

void MoveTo::OnImility(PointsManager& m) {
    if (engine::Transform* t = m.Trans()) PointsManager::SetTranformPQ(*t, transform());
}

void VariableMove::OnInit(PointsManager&) {
    move = true;
}

void VariableMove::OnStart(PointsManager& m) {
    speed = initialSpeed;
    if (PointAnimationCtrl* a = m.TargetAnim(); a != nullptr && !animClip.empty()) {
        a->SetSpeed(animClip, animSpeed);
        a->Play(animClip);
    }
}

bool VariableMove::OnUpdate(PointsManager& m) {
    const float dt = character::PointStep();
    m.RotatoToTarget();
    speed += acc * dt;
    // Comparing distances from the initial speed makes the limit work for slowing down too: from 4
    // towards 1, a speed of 0.9 is 3.1 away, more than 3, and is set to 1.
    if (std::fabs(speed - initialSpeed) > std::fabs(maxSpeed - initialSpeed)) speed = maxSpeed;
    // The clip's speed follows the walk's; a zero initial speed would divide by zero, so the
    // clip then keeps its own speed.
    if (!animClip.empty() && initialSpeed != 0)
        if (PointAnimationCtrl* a = m.TargetAnim())
            a->SetSpeed(animClip, speed * animSpeed / initialSpeed);
    m.Move(speed * dt);
    m.Check();
    return true;
}

void VariableMove::OnImility(PointsManager& m) {
    m.SetTransformToTarget();
}

void VariableMove::OnWholeEnd(PointsManager& m) {
    if (removeClipAtLast && !animClip.empty())
        if (PointAnimationCtrl* a = m.TargetAnim()) a->RemoveClip(animClip);
}

// `move` is left alone, so by default the figure is placed on the point when it starts.
void Idel::OnInit(PointsManager&) {}

void Idel::OnStart(PointsManager& m) {
    time = character::StageRange(minInterval, maxInterval);
    if (PointAnimationCtrl* a = m.TargetAnim(); a != nullptr && !idelClip.empty())
        a->Play(idelClip);
}

bool Idel::OnUpdate(PointsManager& m) {
    time -= character::PointStep();
    // The time is counted in whole steps: 0.05 s at a step of 0.02 s ends on the third.
    if (time <= 0) m.GoToNextPoint();
    return false;
}

void Idel::OnWholeEnd(PointsManager& m) {
    if (removeClipAtLast && !idelClip.empty())
        if (PointAnimationCtrl* a = m.TargetAnim()) a->RemoveClip(idelClip);
}

bool WaitUntil::OnUpdate(PointsManager& m) {
    // Polled each step; while the hook is unset, the figure stays at this point.
    if (RunHooks::topScreenName && RunHooks::topScreenName() == "FrontUI") m.GoToNextPoint();
    return false;
}

void Wait::OnStart(PointsManager& m) {
    // `OnUpdate` keeps its default, so nothing advances the path from here until `SetWait(false)`.
    m.SetWait(true);
    if (PointAnimationCtrl* a = m.TargetAnim()) a->Stop();
}
