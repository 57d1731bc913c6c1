#include "run/objects/MovingObstacles.h"

#include <algorithm>

#include "character/Runner.h"
#include "core/GlobalInit.h"
#include "engine/Animation.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"

namespace {
constexpr engine::Vector3 kBelowTrack{0, -200, 0};
}  // namespace

// ---------------------------------------------------------------- MovingO

float MovingO::RunnerZ() {
    IRunner* runner = IRunner::Current();
    return runner != nullptr ? runner->RunnerTransform().position().z : 0;
}

float MovingO::RootZ() const {
    return transform().position().z;
}

void MovingO::LogStill(const std::string& why) {
    if (loggedStill_) return;
    loggedStill_ = true;
    GlobalInit::LogError("Mover " + gameObject().name() + ": " + why + "; it stays still");
}

void MovingO::Awake() {
    if (transform().childCount() == 0)
        LogStill("No train child");
    else
        child = transform().GetChild(0);
    Collider = GetComponent<engine::BoxCollider>();
    BaseO::Awake();
    SetEnabled(false);
}

void MovingO::OnActivate() {
    SetEnabled(true);
    if (std::find(activeMovings.begin(), activeMovings.end(), this) == activeMovings.end())
        activeMovings.push_back(this);
    autoPilot = false;
    if (child != nullptr) child->SetLocalPosition({0, 0, Distance() * speed});
}

void MovingO::OnDeactivate() {
    std::erase(activeMovings, this);
    SetEnabled(false);
    if (child != nullptr) child->SetLocalPosition(kBelowTrack);
}

void MovingO::OnDestroy() {
    std::erase(activeMovings, this);
    BaseO::OnDestroy();
}

void MovingO::Update() {
    if (autoPilot) return;  // frozen where it stood
    position = {0, 0, Distance() * Speed()};
    if (child != nullptr) child->SetLocalPosition(position);
}

void MovingO::ActivateAutoPilot() {
    const float r = RunnerZ();
    for (MovingO* m : activeMovings) {
        const float nearZ = m->Collider != nullptr ? m->Collider->bounds().min().z : m->RootZ();
        if (nearZ - r < autoPilotActivationDistance) m->autoPilot = true;
    }
}

// ---------------------------------------------------------------- MovingTrain

void MovingTrain::Reflect(engine::FieldList<MovingTrain>& f) {
    f("speed", &MovingTrain::speed)("offset", &MovingTrain::offset)("type", &MovingTrain::type)(
        "halfLengthOfEachSection", &MovingTrain::halfLengthOfEachSection)(
        "trainCount", &MovingTrain::trainCount)("willStop", &MovingTrain::willStop)(
        "distanceWhenStop", &MovingTrain::distanceWhenStop)("childFollow",
                                                            &MovingTrain::childFollow);
}

float MovingTrain::Distance() const {
    return (RootZ() - RunnerZ()) - static_cast<float>(distanceWhenStop);
}

float MovingTrain::Speed() {
    if (willStop) curSpeed = speed * std::clamp(Distance() / 500.0f, 0.0f, 1.0f);
    curSpeed = std::clamp(curSpeed, 0.0f, std::max(speed, 0.0f));
    return curSpeed;
}

void MovingTrain::FitCollider() {
    if (fitted_) return;
    if (Collider == nullptr) Collider = GetComponent<engine::BoxCollider>();
    if (Collider == nullptr || type != MovingTrainType::Along) return;
    fitted_ = true;
    const float length = static_cast<float>(halfLengthOfEachSection) * trainCount;
    if (!(length > 0)) {
        LogStill("a train of no length");
        return;
    }
    // speed + 1 of 0 or less would divide by zero or turn the box inside out.
    const float k = speed > 0 ? speed + 1 : 1;
    Collider->size.z = Collider->size.z / k;
    Collider->center = {0, Collider->center.y, (length + 1) / k};
}

void MovingTrain::Awake() {
    MovingO::Awake();
    if (!(speed > 0)) LogStill("a train of no speed");
    FitCollider();
    curSpeed = speed;
}

void MovingTrain::OnActivate() {
    FitCollider();
    hasStopped = false;
    curSpeed = speed;
    MovingO::OnActivate();
}

void MovingTrain::OnDeactivate() {
    MovingO::OnDeactivate();
    if (engine::GameObject* f = childFollow.Get(); f != nullptr && child != nullptr)
        f->transform().SetLocalPosition(child->localPosition() + offset);
    hasStopped = false;
    curSpeed = speed;
}

void MovingTrain::Update() {
    if (hasStopped) return;  // a stopped train no longer moves
    MovingO::Update();
    if (!autoPilot && willStop && RootZ() - RunnerZ() <= static_cast<float>(distanceWhenStop))
        hasStopped = true;
}

void MovingTrain::LateUpdate() {
    if (engine::GameObject* f = childFollow.Get(); f != nullptr && child != nullptr)
        f->transform().SetLocalPosition(child->localPosition() + offset);
}

// ---------------------------------------------------------------- MovingAnimal

void MovingAnimal::Reflect(engine::FieldList<MovingAnimal>& f) {
    f("speed", &MovingAnimal::speed)("runClip", &MovingAnimal::runClip);
}

void MovingAnimal::Awake() {
    MovingO::Awake();
    if (child != nullptr) originLPosZForChild = child->localPosition().z;
    if (!(speed > 0)) LogStill("an animal of no speed");
}

void MovingAnimal::OnActivate() {
    MovingO::OnActivate();
    if (child != nullptr) child->SetLocalPosition({0, 0, originLPosZForChild});
    moveFirstUpdate = true;
}

void MovingAnimal::OnDeactivate() {
    MovingO::OnDeactivate();
    if (engine::Animation* a =
            child ? child->gameObject().GetComponent<engine::Animation>() : nullptr)
        a->Stop();
    if (child != nullptr) child->SetLocalPosition({0, 0, originLPosZForChild});
}

void MovingAnimal::Update() {
    if (!(speed > 0)) return;  // logged at creation: waits where it stands
    if (Distance() * Speed() > originLPosZForChild) return;  // waits at its place
    if (moveFirstUpdate) {
        moveFirstUpdate = false;
        if (engine::Animation* a =
                child ? child->gameObject().GetComponent<engine::Animation>() : nullptr;
            a != nullptr && !runClip.empty())
            a->Play(runClip);
    }
    MovingO::Update();
}
