#include "run/objects/CoinPatterns.h"

#include <algorithm>

#include "character/Runner.h"
#include "core/GlobalInit.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "run/Game.h"
#include "run/objects/Coin.h"

namespace {
constexpr float kRunnerMiddle = 6;  // where the coins meet the runner, above its feet
}  // namespace

void CoinRing::Awake() {
    flights_.reserve(32);
    coinsScratch_.reserve(32);
    BaseO::Awake();
}

void CoinRing::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    StartPickRingCion();
}

void CoinRing::StartPickRingCion() {
    IRunner* runner = IRunner::Current();
    if (runner == nullptr) return;
    const engine::Vector3 r = runner->RunnerTransform().position();
    float norm = 1;
    if (Game* game = Game::Instance()) norm = game->NormalizedGameSpeed();
    const float speed = pullSpeed * norm;
    coinsScratch_.clear();
    gameObject().GetComponentsInChildren<Coin>(coinsScratch_);
    for (Coin* c : coinsScratch_) {
        if (!c->canPickup()) continue;
        // A coin already flying keeps its flight.
        if (std::any_of(flights_.begin(), flights_.end(),
                        [c](const Flight& f) { return f.coin == c; }))
            continue;
        Flight f;
        f.coin = c;
        f.activation = c->Activation();
        f.start = c->transform().position();
        const float d = (f.start - r).Magnitude();
        // A ring of no pull speed would never arrive: its coins are collected at once.
        f.duration = speed > 0 ? d / speed : 0;
        flights_.push_back(f);
    }
}

void CoinRing::Update() {
    if (flights_.empty()) return;
    IRunner* runner = IRunner::Current();
    if (runner == nullptr) {
        flights_.clear();
        return;
    }
    const engine::Vector3 target =
        runner->RunnerTransform().position() + engine::Vector3{0, kRunnerMiddle, 0};
    const float dt = engine::Time::deltaTime();
    size_t kept = 0;
    for (size_t i = 0; i < flights_.size(); ++i) {
        Flight f = flights_[i];
        Coin* c = f.coin;
        // Recycled or collected since the flight began: let go.
        if (c->Activation() != f.activation || !c->canPickup()) continue;
        f.t = f.duration > 0 ? std::min(1.0f, f.t + dt / f.duration) : 1;
        c->transform().SetPosition(engine::Vector3::Lerp(f.start, target, f.t * f.t));
        if (f.t >= 1) {
            c->IsNosound = true;
            c->NotifyPickup();
            continue;
        }
        flights_[kept++] = f;
    }
    flights_.resize(kept);
}

void CoinRing::OnDeactivate() {
    // The ring's coins go with their spots; nothing of the ring is left flying.
    flights_.clear();
}

// ---------------------------------------------------------------- JumpCoinsManager

JumpCoinsManager& JumpCoinsManager::Instance() {
    static JumpCoinsManager instance;
    return instance;
}

void JumpCoinsManager::placeRow(float z, float height) {
    // The lane offsets from the track's left edge: the lanes lie at x = -20, 0, 20.
    for (float x : {0.0f, 20.0f, 40.0f})
        MoveCoin(x - 20, height, z);
}

void JumpCoinsManager::MoveCoin(float x, float y, float z) {
    CoinPool* pool = CoinPool::Instance();
    TrackObject* c = pool ? pool->GetCoin("JumpCoinsManage") : nullptr;
    if (c == nullptr) return;
    c->transform().SetPosition({x, y, z});
    c->Activate();
}
