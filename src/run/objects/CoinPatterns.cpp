/*
 * Lays coins in patterns along the track and moves them towards the runner when a pattern is
 * collected. The layers take coins from CoinPool, place them in world space and activate them:
 * rows and jump arcs in one go, in-air trails one point per frame from a routine. Pooled coins can
 * be recalled and handed out again at any time, so code that holds one across frames stores its
 * Activation() number beside it and lets the coin go once the numbers differ. CoinRing and CoinBag
 * animate theirs in Update. Missing runner, track, pool or game objects are tolerated by skipping
 * work or using fallback values.
 */
#include "run/objects/CoinPatterns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "character/Character.h"
#include "character/Runner.h"
#include "core/GlobalInit.h"
#include "engine/Collider.h"
#include "core/GameLogic.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/objects/Coin.h"
#include "run/track/TrackController.h"
#include "run/track/TrackRandom.h"

namespace {
constexpr float kRunnerMiddle = 6;  // where the coins meet the runner, above its feet
}  // namespace

void CoinRing::Awake() {
    flights_.reserve(32);
    coinsScratch_.reserve(32);
    particleSystems.clear();
    gameObject().GetComponentsInChildren<engine::ParticleSystem>(particleSystems, true);
    PlayParticleSystems(false);
    BaseO::Awake();
}

// Switches both kinds of effect together: the referenced objects by their active flag, the child
// particle systems by Play and Stop. MoveRingCoinToChar turns them on; Awake, OnDeactivate and the
// end of the last flight turn them off.
void CoinRing::PlayParticleSystems(bool show) {
    for (auto& ref : particleObjs)
        if (engine::GameObject* o = ref.Get()) o->SetActive(show);
    for (engine::ParticleSystem* ps : particleSystems) {
        if (show)
            ps->Play();
        else
            ps->Stop();
    }
}

void CoinRing::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    StartPickRingCion();
}

// Collects the ring's coins afresh at each trigger, since the coins under the ring can change
// between one laying and the next. The scratch list is only valid for the MoveRingCoinToChar call
// that follows.
void CoinRing::StartPickRingCion() {
    coinsScratch_.clear();
    gameObject().GetComponentsInChildren<Coin>(coinsScratch_);
    MoveRingCoinToChar();
}

// Starts one flight per collectable coin; Update does the moving. The flight time is fixed here
// from the distance at the start: a coin 60 away with a pull speed of 120 takes half a second,
// however far the runner moves meanwhile. A faster game shortens it through the normalized speed.
void CoinRing::MoveRingCoinToChar() {
    IRunner* runner = IRunner::Current();
    if (runner == nullptr) return;
    const engine::Vector3 r = runner->RunnerTransform().position();
    float norm = 1;
    if (Game* game = Game::Instance()) norm = game->NormalizedGameSpeed();
    const float speed = pullSpeed * norm;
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
    if (!flights_.empty()) PlayParticleSystems(true);
}

// Advances the flights and compacts the list in the same pass. Survivors are written back at kept,
// which never passes i, so no unread flight is overwritten; finished or stale ones are simply not
// written.
void CoinRing::Update() {
    if (flights_.empty()) return;
    IRunner* runner = IRunner::Current();
    if (runner == nullptr) {
        flights_.clear();
        PlayParticleSystems(false);
        return;
    }
    // Read again each frame, so the end point follows the runner while the start point stays
    // fixed.
    const engine::Vector3 target =
        runner->RunnerTransform().position() + engine::Vector3{0, kRunnerMiddle, 0};
    const float dt = engine::Time::deltaTime();
    size_t kept = 0;
    for (size_t i = 0; i < flights_.size(); ++i) {
        Flight f = flights_[i];
        Coin* c = f.coin;
        // Recycled or collected since the flight began: let go.
        if (c->Activation() != f.activation || !c->canPickup()) continue;
        // The clamp to 1 makes the last step land exactly on the target even after a long frame.
        // Squaring t eases the coin in: at half its time it has covered a quarter of the way.
        f.t = f.duration > 0 ? std::min(1.0f, f.t + dt / f.duration) : 1;
        c->transform().SetPosition(engine::Vector3::Lerp(f.start, target, f.t * f.t));
        if (f.t >= 1) {
            // Must be set before NotifyPickup, so that the flag is already in place when the
            // pickup runs.
            c->IsNosound = true;
            c->NotifyPickup();
            continue;
        }
        flights_[kept++] = f;
    }
    flights_.resize(kept);
    if (flights_.empty()) PlayParticleSystems(false);  // the last coin arrived
}

void CoinRing::OnDeactivate() {
    // The ring's coins go with their spots; nothing of the ring is left flying.
    flights_.clear();
    PlayParticleSystems(false);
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

// Takes one pooled coin to a world position. With no pool or no coin to be had, that place in the
// row stays empty and the other lanes are still tried.
void JumpCoinsManager::MoveCoin(float x, float y, float z) {
    CoinPool* pool = CoinPool::Instance();
    TrackObject* c = pool ? pool->GetCoin("JumpCoinsManage") : nullptr;
    if (c == nullptr) return;
    c->transform().SetPosition({x, y, z});
    c->Activate();
}

// Lays rows - 1 rows along a parabola centred on this object; the two ends, where the height would
// be zero, get none. With 4 rows, length 100 and height 20, t is 0.25, 0.5 and 0.75: the rows lie
// at z -25, 0 and +25 from the centre, 15, 20 and 15 high.
void JumpCoinRows::OnActivate() {
    // Fewer than 2 rows leaves nothing between the ends. The negated test also turns away a NaN
    // length. The error is logged once per object, not at each laying.
    if (rows < 2 || !(length > 0)) {
        if (!logged_)
            GlobalInit::LogError("JumpCoinRows " + gameObject().name() + ": " +
                                 std::to_string(rows) + " rows over " + std::to_string(length) +
                                 "; no coins");
        logged_ = true;
        return;
    }
    const engine::Vector3 at = transform().position();
    for (int i = 1; i < rows; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rows);
        JumpCoinsManager::Instance().placeRow(at.z + length * (t - 0.5f),
                                              at.y + 4 * t * (1 - t) * height);
    }
}

// ---------------------------------------------------------------- InAirCoinsManager

void InAirCoinsManager::Reflect(engine::FieldList<InAirCoinsManager>& f) {
    f("stayInTrackDistance", &InAirCoinsManager::stayInTrackDistance)(
        "coinDistance", &InAirCoinsManager::coinDistance);
}

// Looks in order for the registered manager, one already in the world, and last creates one on the
// coin pool's object. Returns null without a world or a pool, so callers have to check.
InAirCoinsManager* InAirCoinsManager::Instance() {
    if (InAirCoinsManager* m = instance_.Get()) return m;
    if (engine::World::CurrentOrNull() == nullptr) return nullptr;
    if (auto* found = engine::FindObjectOfType<InAirCoinsManager>()) return found;
    CoinPool* pool = CoinPool::Instance();
    return pool != nullptr ? pool->gameObject().AddComponent<InAirCoinsManager>() : nullptr;
}

void InAirCoinsManager::Awake() {
    keys_.reserve(256);
    bags_.reserve(32);
    // The first manager to awake keeps the registration; a later one leaves it alone, and
    // OnDestroy clears it only for the manager that holds it.
    if (!instance_) instance_ = engine::Ref<InAirCoinsManager>(this);
}

void InAirCoinsManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

// A key is stored as a Vector2 with the distance z in x and the sideways position in y. CurveX
// walks the keys in order, so they have to be added by rising z. The first key at a distance wins.
void InAirCoinsManager::AddKey(float z, float x) {
    for (const engine::Vector2& k : keys_)
        if (k.x == z) return;  // a key at that distance already
    keys_.push_back({z, x});
}

// Evaluates the trail's sideways position. Before the first key and after the last it holds that
// key's value; between two keys it blends smoothly. From 0 to 20, a quarter of the way gives
// 0.15625 * 20 = 3.125 and half way gives 10.
float InAirCoinsManager::CurveX(float z) const {
    if (keys_.empty()) return 0;
    if (z <= keys_.front().x) return keys_.front().y;
    for (size_t i = 1; i < keys_.size(); ++i) {
        const engine::Vector2 a = keys_[i - 1], b = keys_[i];
        if (z > b.x) continue;
        const float t = b.x > a.x ? (z - a.x) / (b.x - a.x) : 1;
        return a.y + (b.y - a.y) * t * t * (3 - 2 * t);  // flat tangents at both keys
    }
    return keys_.back().y;
}

// Fills keys_ with a random walk over the lanes: hold a lane for stayInTrackDistance, then cross
// to the next over changeTrackLength. Returns false, with the keys cleared, when the settings
// would keep this loop or the laying loop from advancing.
bool InAirCoinsManager::BuildCurve(float startZ, float length) {
    TrackController* track = TrackController::Instance();
    const int lanes = track != nullptr ? track->NumberOfTracks() : 3;
    const auto laneX = [&](int lane) {
        return track != nullptr ? track->GetTrackX(lane) : 20.0f * static_cast<float>(lane - 1);
    };
    keys_.clear();
    // A stretch of no length would never reach the end of the trail.
    const float step = changeTrackLength + stayInTrackDistance;
    if (!(step > 0) || !(coinDistance > 0)) {
        GlobalInit::LogError("InAirCoinsManager: a trail of no stretch or coin distance; no coins");
        return false;
    }
    // Starts in lane 1, the middle one of three. Each change is clamped to the existing lanes, so
    // a step off the edge becomes another stretch in the same lane.
    int lane = 1;
    for (float t = startZ; t < startZ + length; t += step) {
        AddKey(t, laneX(lane));
        AddKey(t + stayInTrackDistance, laneX(lane));
        lane = std::clamp(lane + TrackRandom::Range(-1, 2), 0, std::max(0, lanes - 1));
        // The same distance and lane as the next round's first key, which AddKey then drops. It is
        // needed for the last round, where it ends the final lane change.
        AddKey(t + step, laneX(lane));
    }
    return true;
}

void InAirCoinsManager::Spawn(float startZ, float length, float height) {
    if (!BuildCurve(startZ, length)) return;
    if (gameObject().activeInHierarchy()) StartRoutine(MoveCoins(startZ, length, height));
}

// Type 0 lays a line along the curve at the given height; any other type lays a spiral, which
// takes its height from SpiralPoint instead.
void InAirCoinsManager::SpaceSpawn(float startZ, float length, float height, int type) {
    // The line draws a new curve; the spiral keeps the line's.
    if (type == 0 && !BuildCurve(startZ, length)) return;
    if (gameObject().activeInHierarchy()) StartRoutine(SpaceMoveCoins(startZ, length, height, type));
}

namespace {
// Either service may be unset, which counts as not active. The trail routines ask before each
// point, so a trail stops growing soon after the flight that called for it ends.
bool TrailFlying() {
    return (CoinServices::flypackActive && CoinServices::flypackActive()) ||
           (CoinServices::ufoRunActive && CoinServices::ufoRunActive());
}
}  // namespace

// One of twelve points around a closed loop, as x from the track's left edge and y above the
// track. Point 3 is {20, 35}, the middle lane at the top. The double modulo brings negative steps
// into range too: -1 becomes 11.
engine::Vector2 InAirCoinsManager::SpiralPoint(int s) {
    static constexpr float kX[12] = {-20, -15, -10, 0, 10, 15, 20, 15, 10, 0, -10, -15};
    static constexpr float kY[12] = {0, 10, 18, 25, 18, 10, 0, -10, -18, -25, -18, -10};
    const int i = ((s % 12) + 12) % 12;
    return {kX[i] + 20, kY[i] + 10};
}

engine::Routine InAirCoinsManager::SpaceMoveCoins(float startZ, float length, float height,
                                                  int type) {
    int s = 0;
    for (float z = startZ; z < startZ + length;) {
        if (!TrailFlying()) co_return;
        TrackController* track = TrackController::Instance();
        CoinPool* pool = CoinPool::Instance();
        TrackObject* c = pool != nullptr ? pool->GetCoin("InAirCoinsManager") : nullptr;
        engine::Vector3 p;
        if (type != 0) {
            if (s > 11) s = 0;
            const engine::Vector2 at = SpiralPoint(s);
            p = (track != nullptr ? track->GetPosition(at.x, z) : engine::Vector3{at.x - 20, 0, z}) +
                engine::Vector3{0, at.y, 0};
            // The step and z advance whether or not the pool gave a coin, so an empty pool leaves
            // a gap and the loop still ends.
            ++s;
            z += kSpiralStep;
        } else {
            const float x = CurveX(z);
            p = (track != nullptr ? track->GetPosition(x, z) : engine::Vector3{x - 20, 0, z}) +
                engine::Vector3{0, height, 0};
            z += coinDistance;
        }
        if (c != nullptr) {
            c->transform().SetPosition(p);
            c->Activate();
            ++placed_;
            ++placedInSpace_;
        }
        co_await engine::NextFrame();
    }
}

namespace {
// The pooled coin bag the trails lay (the folder's "Coin_bag" is the card bag).
const std::string& TrailBagKey() {
    static const std::string key = GameNode::PickupFolder() + "CoinBag";
    return key;
}
constexpr float kBagSweepDistance = 200;  // a bag this far behind the runner goes back
}  // namespace

// Places a cached bag at the point and hands it to Update for recall. Returns false when no usable
// bag is to be had, and the caller then lays a coin there. An object that turns out to hold no
// CoinBag goes straight back to the cache.
bool InAirCoinsManager::LayBag(const engine::Vector3& at) {
    engine::GameObject* o = GameLogic::EffectGet(TrailBagKey());
    if (o == nullptr) return false;
    CoinBag* bag = o->GetComponent<CoinBag>();
    if (bag == nullptr) {
        if (!loggedNoBag_)
            GlobalInit::LogError("InAirCoinsManager: " + TrailBagKey() +
                                 " is no coin bag; the trail lays coins only");
        loggedNoBag_ = true;
        GameLogic::EffectCache(o, false);
        return false;
    }
    o->transform().SetPosition(at);
    bag->ActiveMesh();
    // The cache may hand out a bag whose old entry Update has not yet dropped, so the list is
    // searched first to keep one entry per bag.
    const bool listed = std::any_of(bags_.begin(), bags_.end(),
                                    [bag](const engine::Ref<CoinBag>& b) { return b.Get() == bag; });
    if (!listed) bags_.emplace_back(bag);
    ++placedBags_;
    return true;
}

// Drops entries that are gone, inactive or finished, and recalls uncollected bags the runner has
// left behind: with the runner at z 1000, a bag at 790 goes back and one at 810 stays. A collected
// bag stays listed while its burst runs.
void InAirCoinsManager::Update() {
    if (bags_.empty()) return;
    IRunner* runner = IRunner::Current();
    // Without a runner the limit is minus infinity, so no bag counts as left behind.
    const float behind = runner != nullptr ? runner->RunnerTransform().position().z - kBagSweepDistance
                                           : -std::numeric_limits<float>::infinity();
    for (size_t i = bags_.size(); i-- > 0;) {
        CoinBag* bag = bags_[i].Get();
        bool drop = bag == nullptr || !bag->gameObject().activeInHierarchy();
        if (!drop && !bag->canPickup() && bag->Phase() == 0) drop = true;  // collected, done
        if (!drop && bag->canPickup() && bag->transform().position().z < behind) {
            bag->OnDeactivate();
            GameLogic::EffectCache(&bag->gameObject(), false);
            drop = true;
        }
        if (drop) {
            // Fills the hole with the last entry. Walking from the back makes this sound: the
            // entry moved down has already been looked at.
            bags_[i] = bags_.back();
            bags_.pop_back();
        }
    }
}

engine::Routine InAirCoinsManager::MoveCoins(float startZ, float length, float height) {
    int bagCounter = 1;
    for (float z = startZ; z < startZ + length; z += coinDistance) {
        if (!TrailFlying()) co_return;
        TrackController* track = TrackController::Instance();
        const float x = CurveX(z);
        const engine::Vector3 p = (track != nullptr ? track->GetPosition(x, z)
                                                    : engine::Vector3{x, 0, z}) +
                                  engine::Vector3{0, height, 0};
        // Between two lanes: the first, third, ... such point carries a bag instead of a coin.
        if (std::abs(p.x) > 8 && std::abs(p.x) < 12 && bagCounter++ % 2 == 1 && LayBag(p)) {
            co_await engine::NextFrame();
            continue;
        }
        CoinPool* pool = CoinPool::Instance();
        if (TrackObject* c = pool != nullptr ? pool->GetCoin("InAirCoinsManager") : nullptr) {
            c->transform().SetPosition(p);
            c->Activate();
            ++placed_;
        }
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- CoinJumpCurve

void CoinJumpCurve::Reflect(engine::FieldList<CoinJumpCurve>& f) {
    f("curveOffset", &CoinJumpCurve::curveOffset)("coinSpacing", &CoinJumpCurve::coinSpacing)(
        "beginRatio", &CoinJumpCurve::beginRatio)("endRatio", &CoinJumpCurve::endRatio)(
        "superSneakers", &CoinJumpCurve::superSneakers);
}

void CoinJumpCurve::Awake() {
    coins.reserve(32);
    laid_.reserve(32);
    BaseO::Awake();
}

float CoinJumpCurve::JumpHeight() const {
    // Without the runner, the runner's own defaults.
    const Character* c = Character::Instance();
    if (c == nullptr) return superSneakers ? 40.0f : 20.0f;
    return superSneakers ? c->jumpHeightSuperShoes : c->jumpHeightNormal;
}

// The fallback is plain ballistics: the take-off speed for height h is sqrt(2 * h * g), and the
// air time is twice that over g. At height 20 and speed 100 this is about 0.89 seconds, so a
// length of about 89.
float CoinJumpCurve::JumpLength(float speed) const {
    const float h = JumpHeight();
    if (const Character* c = Character::Instance()) return c->JumpLength(speed, h);
    constexpr float kGravity = 200;
    return 2 * speed * std::sqrt(2 * h * kGravity) / kGravity;
}

// Maps a jump ratio to a world point on a parabola in this object's own forward and up directions.
// curveOffset is the ratio that lies level with the object. With offset 0.5, length 80 and height
// 20, ratio 0.25 lies 20 behind it and 15 up.
engine::Vector3 CoinJumpCurve::CalcJumpCurve(float ratio, float speed) const {
    const engine::Transform& t = transform();
    const float length = JumpLength(speed);
    return t.position() + t.TransformDirection({0, 0, 1}) * (length * (ratio - curveOffset)) +
           t.TransformDirection({0, 1, 0}) * (4 * ratio * (1 - ratio) * JumpHeight());
}

engine::Vector3 CoinJumpCurve::CalcJumpCurve(float ratio) const {
    Game* game = Game::Instance();
    return CalcJumpCurve(ratio, game != nullptr ? game->currentLevelSpeed : 0);
}

// Lays coins between beginRatio and endRatio of a jump at the current speed, then follows speed
// changes. With length 80, ratios 0.25 to 0.75 and spacing 10, coins lie at 20, 30, 40 and 50; the
// end itself is excluded.
void CoinJumpCurve::OnActivate() {
    if (activation == 1) {
        // Laid again without being recycled: the earlier coins are let go (they stay where
        // they are, for the runner or the pool's sweep).
        laid_.clear();
        OnDeactivate();
        OnActivate();
        return;
    }
    ++activation;
    Game* game = Game::Instance();
    const float length = JumpLength(game != nullptr ? game->currentLevelSpeed : 0);
    if (!(coinSpacing > 0)) {
        if (!loggedNoSpacing_)
            GlobalInit::LogError("CoinJumpCurve " + gameObject().name() +
                                 ": a coin spacing of " + std::to_string(coinSpacing) +
                                 "; no coins");
        loggedNoSpacing_ = true;
    } else if (length > 0) {
        CoinPool* pool = CoinPool::Instance();
        for (float d = length * beginRatio; d < length * endRatio; d += coinSpacing) {
            TrackObject* c = pool != nullptr ? pool->GetCoin("CoinJumpCurve") : nullptr;
            if (c == nullptr) break;
            c->transform().SetParent(&transform(), false);
            c->transform().SetPosition(CalcJumpCurve(d / length));
            c->Activate();
            coins.push_back(c);
            // coins serves repositioning; laid_ pairs each coin with its activation number, read
            // after Activate, so ReturnCoins can tell whether it is still the one laid here.
            if (Coin* coin = c->GetComponent<Coin>())
                laid_.push_back({engine::Ref<Coin>(coin), coin->Activation()});
        }
    }
    if (game != nullptr)
        game->OnSpeedChanged.AddKeyed(this, [this](float speed) { PositionCoins(speed); });
}

void CoinJumpCurve::OnDeactivate() {
    // Unsubscribed before the coins are returned, so a later speed change cannot move coins this
    // curve has given up. The key is the object itself, matching AddKeyed in OnActivate.
    if (Game* game = Game::AwakeInstance()) game->OnSpeedChanged.RemoveKey(this);
    --activation;
    ReturnCoins();
    coins.clear();
}

void CoinJumpCurve::ReturnCoins() {
    // The coins hang under the arc: left there, they would travel with the piece to its next
    // place and the pool would hand out new ones each time it is laid.
    for (const Laid& l : laid_) {
        Coin* c = l.coin.Get();
        if (c == nullptr || c->Activation() != l.activation) continue;  // collected meanwhile
        if (TrackObject* t = c->GetComponent<TrackObject>()) t->Deactivate();
        GameLogic::EffectCache(&c->gameObject(), false);
    }
    laid_.clear();
}

void CoinJumpCurve::PositionCoins(float speed) {
    const size_t n = coins.size();
    for (size_t i = 0; i < n; ++i) {
        // One coin has no spread to make: it goes to the top of the arc.
        const float ratio =
            n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f;
        coins[i]->transform().SetPosition(CalcJumpCurve(ratio, speed));
    }
}

// ---------------------------------------------------------------- CoinBag

namespace {
constexpr float kDisplayScale = 0.7f;
constexpr float kGatherHeight = 3;  // the burst gathers in this far above the runner's feet
constexpr float kBelowTrack = -20000;
}  // namespace

void CoinBag::Reflect(engine::FieldList<CoinBag>& f) {
    f("bagCoinValue", &CoinBag::bagCoinValue)("coinsNum", &CoinBag::coinsNum)(
        "openCoinTimeSpeed", &CoinBag::openCoinTimeSpeed)(
        "closeCoinTimeSpeed", &CoinBag::closeCoinTimeSpeed)(
        "offsetCoinBagParent", &CoinBag::offsetCoinBagParent);
}

// Reserves the burst lists, finds the trigger and renderers, and hooks the bag to its TrackObject
// if it has one. OnDestroy removes both handlers, which capture this. Bags from LayBag are shown
// by a direct ActiveMesh call instead.
void CoinBag::Awake() {
    burst_.reserve(kMaxBurstCoins);
    rotaVector.reserve(kMaxBurstCoins);
    OriVector.reserve(kMaxBurstCoins);
    trigger_ = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
    gameObject().GetComponentsInChildren<engine::Renderer>(renderers_, true);
    if (TrackObject* t = GetComponent<TrackObject>()) {
        trackObject_ = engine::Ref<TrackObject>(t);
        t->OnActivate.AddKeyed(this, [this] { OnActivate(); });
        t->OnDeactivate.AddKeyed(this, [this] { OnDeactivate(); });
    }
    // Not shown before its piece is laid.
    SetVisible(false);
    SetPickable(false);
}

void CoinBag::Start() {
    // Update is needed only during a burst, so an idle bag switches itself off. The phase test
    // spares a burst that began before Start ran.
    if (phase_ == 0) SetEnabled(false);
}

void CoinBag::OnDestroy() {
    if (TrackObject* t = trackObject_.Get()) {
        t->OnActivate.RemoveKey(this);
        t->OnDeactivate.RemoveKey(this);
    }
    EndBurst();
}

void CoinBag::SetVisible(bool visible) {
    // The bag's own look: every renderer under it (display coins are never its children).
    for (engine::Renderer* r : renderers_) r->SetEnabled(visible);
}

void CoinBag::SetPickable(bool pickable) {
    canPickup_ = pickable;
    if (engine::Collider* c = trigger_.Get()) c->SetEnabled(pickable);
}

void CoinBag::ActiveMesh() {
    SetVisible(true);
    SetPickable(true);
}

void CoinBag::OnActivate() {
    // A bag laid again while its last burst still runs: the old burst's coins go back first.
    EndBurst();
    ActiveMesh();
}

void CoinBag::OnDeactivate() {
    SetVisible(false);
    SetPickable(false);
    EndBurst();
}

// For 5 coins, k = 0 gives {-14, 6, 8}, k = 2 the top at {0, 20, 8} and k = 4 {14, 6, 8}. A single
// coin takes the top, which also avoids dividing by zero.
engine::Vector3 CoinBag::AnchorOffset(int k) const {
    // A fan over the runner, from its left side across its head to its right, a little ahead.
    const int n = std::max(1, std::min(coinsNum, kMaxBurstCoins));
    const float a = n > 1 ? 3.14159265f * static_cast<float>(k) / static_cast<float>(n - 1)
                          : 3.14159265f / 2;
    constexpr float kRadius = 14;
    return {-kRadius * std::cos(a), 6 + kRadius * std::sin(a), 8};
}

void CoinBag::NotifyPickup(PickupParticles*) {
    if (!canPickup_) return;
    // Turned off first, so a second notification for the same laying returns early and the value
    // is credited once. The credit does not depend on PickEffect, which may find no runner or
    // pool.
    SetPickable(false);
    GameStats& stats = GameStats::Instance();
    // Credited as the bag's value: neither doubled nor counted by the trait or lane counters.
    stats.coins(stats.coins() + bagCoinValue);
    SetVisible(false);
    PickEffect();
}

// Starts the display burst: coins begin together above the runner's feet, and Update fans them out
// (phase 1), gathers them in (phase 2) and ends the burst (phase 3). Phase 0 is idle. p_ is the
// progress within a phase, from 0 to 1.
void CoinBag::PickEffect() {
    IRunner* runner = IRunner::Current();
    CoinPool* pool = CoinPool::Instance();
    if (runner == nullptr || pool == nullptr) return;
    int n = coinsNum;
    if (n > kMaxBurstCoins || n < 0) {
        if (!loggedTooMany_)
            GlobalInit::LogError("CoinBag " + gameObject().name() + ": " +
                                 std::to_string(coinsNum) + " display coins; at most " +
                                 std::to_string(kMaxBurstCoins) + " are shown");
        loggedTooMany_ = true;
        n = std::clamp(n, 0, kMaxBurstCoins);
    }
    // Returns the coins of a running burst before new ones are taken. It also resets the phase and
    // may disable the component, so the phase and SetEnabled(true) have to come after it.
    EndBurst();
    const engine::Vector3 feet = runner->RunnerTransform().position();
    rotaVector.clear();
    OriVector.clear();
    for (int j = 0; j < n; ++j) {
        const float a = static_cast<float>(TrackRandom::Range(-100, 100)) / 100;
        const float b = static_cast<float>(TrackRandom::Range(-100, 100)) / 100;
        rotaVector.push_back({a, b, 0});
        OriVector.push_back(feet + AnchorOffset(j) + offsetCoinBagParent);
        TrackObject* t = pool->GetCoin("CoinBag");
        Coin* c = t != nullptr ? t->GetComponent<Coin>() : nullptr;
        if (c == nullptr) continue;
        t->transform().SetPosition(feet + engine::Vector3{0, kGatherHeight, 0} +
                                   offsetCoinBagParent);
        t->transform().SetLocalScale({kDisplayScale, kDisplayScale, kDisplayScale});
        t->transform().SetLocalRotation(engine::Quaternion::Identity());
        t->Activate();
        c->MakeDisplayOnly();  // a display coin cannot be collected
        burst_.push_back({engine::Ref<Coin>(c), engine::Ref<TrackObject>(t), c->Activation()});
    }
    p_ = 0;
    phase_ = 1;
    SetEnabled(true);
}

Coin* CoinBag::Burst::Live() const {
    // A coin the cache recalled (and maybe handed out again) meanwhile is no longer the burst's.
    Coin* c = coin.Get();
    return c != nullptr && c->Activation() == activation ? c : nullptr;
}

// The caller must have checked Live() for this coin, as the result is used without a test. A
// random axis of almost no length is replaced by up. The angle grows by 600 degrees a second: at
// time 1 and z 100 it is 690, wrapped to 330.
void CoinBag::SpinCoin(size_t k) {
    const engine::Vector3 axis =
        rotaVector[k].Magnitude() > 1e-4f ? rotaVector[k] : engine::Vector3::Up();
    const float degrees = static_cast<float>(engine::Time::time()) * 600 +
                          transform().position().z * 0.9f;
    burst_[k].Live()->SpinTo(engine::Quaternion::AngleAxis(std::fmod(degrees, 360.0f), axis));
}

void CoinBag::Update() {
    if (phase_ == 0) {
        SetEnabled(false);
        return;
    }
    IRunner* runner = IRunner::Current();
    if (runner == nullptr) {
        EndBurst();
        return;
    }
    const engine::Vector3 feet = runner->RunnerTransform().position();
    const float dt = engine::Time::deltaTime();
    // Phases change at the start of the following frame, so the frame that reaches full progress
    // is still drawn. p_ restarts at 0 here, which keeps the next test from skipping the gather.
    if (phase_ == 1 && p_ >= 1) {
        p_ = 0;
        phase_ = 2;
    }
    if (phase_ == 2 && p_ >= 1) phase_ = 3;
    if (phase_ == 1) {
        p_ += dt * openCoinTimeSpeed;
        const float e = std::clamp(p_, 0.0f, 1.0f);
        for (size_t k = 0; k < burst_.size(); ++k) {
            if (burst_[k].Live() == nullptr) continue;
            engine::Transform& t = burst_[k].trackObject->transform();
            const engine::Vector3 now = t.position();
            const engine::Vector3 target = OriVector[k];
            const float anchorZ = feet.z + AnchorOffset(static_cast<int>(k)).z;
            // Blends from the coin's present position, not its start, so the approach speeds up as
            // e grows and ends on the target at e = 1. Only z follows the running runner; x and y
            // aim at the fan fixed at pickup.
            t.SetPosition({now.x + (target.x - now.x) * e, now.y + (target.y - now.y) * e,
                           anchorZ});
            SpinCoin(k);
        }
        // An open speed of 0 or less would never open: the burst gathers at once.
        if (!(openCoinTimeSpeed > 0)) p_ = 1;
        return;
    }
    if (phase_ == 2) {
        p_ += dt * closeCoinTimeSpeed;
        const float e = std::clamp(p_, 0.0f, 1.0f);
        // The coins shrink while gathering, more in depth than across: half way the scale is 0.4
        // and 0.355 in z. The blend starts from the fixed fan point, so this movement is even in
        // time, apart from the runner's own.
        const float s = kDisplayScale + (0.1f - kDisplayScale) * e;
        const float sz = kDisplayScale + (0.01f - kDisplayScale) * e;
        for (size_t k = 0; k < burst_.size(); ++k) {
            if (burst_[k].Live() == nullptr) continue;
            engine::Transform& t = burst_[k].trackObject->transform();
            const engine::Vector3 from = OriVector[k];
            const float anchorZ = feet.z + AnchorOffset(static_cast<int>(k)).z;
            t.SetPosition({from.x + (feet.x - from.x) * e,
                           from.y + (feet.y + kGatherHeight - from.y) * e, anchorZ});
            t.SetLocalScale({s, s, sz});
            SpinCoin(k);
        }
        if (!(closeCoinTimeSpeed > 0)) p_ = 1;
        return;
    }
    // The gather has ended: the display coins go back to the cache.
    EndBurst();
    // Reached once the burst is over. Only a bag with "Prefabs" in its object name puts itself in
    // the cache; others stay hidden where they are.
    if (gameObject().name().find("Prefabs") != std::string::npos)
        GameLogic::EffectCache(&gameObject(), false);
}

// Returns the coins still owned by the burst and resets to idle; with an empty burst only the
// reset remains, so it can be called at any point. Coins that are no longer Live() are left
// untouched, since they may already be in use elsewhere.
void CoinBag::EndBurst() {
    for (Burst& b : burst_) {
        if (b.Live() == nullptr || b.trackObject.Get() == nullptr) continue;
        engine::Transform& t = b.trackObject->transform();
        // Undoes the shrinking before the coin goes back, so its next user does not get it at
        // gather size.
        t.SetLocalScale({1, 1, 1});
        const engine::Vector3 at = t.position();
        t.SetPosition({at.x, kBelowTrack, at.z});
        b.trackObject->Deactivate();
        GameLogic::EffectCache(&b.trackObject->gameObject(), false);
    }
    burst_.clear();
    phase_ = 0;
    p_ = 0;
    if (gameObject().activeInHierarchy()) SetEnabled(false);
}
