/*
 * Lays coins on the track, spins them, and credits and recycles them. A placer takes a coin from
 * the pool, positions it and then activates it, which makes it pickable and puts it on the pool's
 * waiting list. CoinPool::Update walks that list each frame to spin, sweep or collect; a magnet
 * takes coins off it through TakeWithin or Take. Collection and sweep both end in
 * GameLogic::EffectCache, after the coin has left the list. The list and each coin's own index
 * into it must change together, which is why only Add, Remove and the bulk clears touch them.
 */
#include "run/objects/Coin.h"

#include <algorithm>
#include <cmath>

#include "character/Runner.h"
#include "core/AudioPlayer.h"
#include "core/GameLogic.h"
#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "core/ReleaseManager.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "profile/PlayerInfo.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/objects/PickupRotate.h"

engine::Ref<CoinPool> CoinPool::instance_;
engine::Ref<CoinLineManager> CoinLineManager::instance_;

namespace {
constexpr float kAboveGround = 20;     // a runner higher than this collects "in the air"
constexpr float kDefaultSpacing = 15;  // world units
}  // namespace

// ---------------------------------------------------------------- Coin

void Coin::Reflect(engine::FieldList<Coin>& f) {
    f("doubleCoinRender", &Coin::doubleCoinRender)("meshRenderer", &Coin::meshRenderer);
}

// The first child, if there is one, is the body that spins, and its rest pose is kept for every
// later activation. The coin ends up unpickable and with its component disabled; it waits for its
// TrackObject's activation, and the pool's Update does the per-frame work.
void Coin::Awake() {
    if (transform().childCount() > 0) {
        pivot_ = transform().GetChild(0);
        initialPivotPosition_ = pivot_->localPosition();
        initialPivotRotation_ = pivot_->localRotation();
    }
    if (TrackObject* t = GetComponent<TrackObject>()) {
        t->OnActivate.AddKeyed(this, [this] { OnActivate(); });
        t->OnDeactivate.AddKeyed(this, [this] { OnDeactivate(); });
    }
    trigger_ = engine::Ref<engine::Collider>(GetComponent<engine::Collider>());
    SetPickable(false);
    SetEnabled(false);
}

// Flag and trigger box change together here. TakeOff is the one place that splits them: it
// switches off the trigger alone.
void Coin::SetPickable(bool pickable) {
    canPickup_ = pickable;
    if (engine::Collider* c = trigger_.Get()) c->SetEnabled(pickable);
}

void Coin::OnDestroy() {
    if (registered_) MsgFacade::removeTrackObjMediator(this);
    // Reads instance_ rather than calling Instance(), so a coin that goes away never starts a
    // search of the world for a pool.
    if (CoinPool* pool = CoinPool::instance_.Get()) pool->Remove(this);
}

void Coin::SetVisible(bool visible) {
    if (engine::MeshRenderer* r = meshRenderer.Get()) r->SetEnabled(visible);
}

engine::Vector3 Coin::BodyPosition() const {
    return pivot_ ? pivot_->position() : transform().position();
}

void Coin::Spin(float degrees) {
    // The turn is applied to the rest rotation, not to the current one, so `degrees` is an
    // absolute angle and no error builds up over frames.
    if (pivot_)
        pivot_->SetLocalRotation(engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()) *
                                 initialPivotRotation_);
}

// The coin must already stand at its final place: its z is stored here as the spin phase. The pose
// is reset because a reused coin still has the rotation of its last use.
void Coin::OnActivate() {
    SetPickable(true);
    pulled_ = false;
    ++activation_;
    spinZ_ = transform().position().z;
    if (pivot_) {
        pivot_->SetLocalPosition(initialPivotPosition_);
        pivot_->SetLocalRotation(initialPivotRotation_);
    }
    const bool doubled = PlayerInfo::Instance().hasDoubleCoins();
    SetVisible(!doubled);
    ShowDoubleCoin(doubled);
    // The flag keeps one registration per coin, even when activation comes twice without a
    // deactivation in between.
    if (!registered_) {
        MsgFacade::registorTrackObjMediator(this, this);
        registered_ = true;
    }
    if (CoinPool* pool = CoinPool::Instance()) pool->Add(this);
}

// May run more than once for one recycling, since the sweep also calls it directly. A repeat only
// raises the activation count again: the bus is guarded by registered_ and the list by the coin's
// index.
void Coin::OnDeactivate() {
    IsNosound = false;
    SetPickable(false);
    pulled_ = false;
    ++activation_;
    SetVisible(false);
    ShowDoubleCoin(false);
    if (registered_) {
        MsgFacade::removeTrackObjMediator(this);
        registered_ = false;
    }
    if (CoinPool* pool = CoinPool::instance_.Get()) pool->Remove(this);
}

// Stays on the message bus, but handleMsg ignores a coin that is not pickable, so the look chosen
// at activation remains.
void Coin::MakeDisplayOnly() {
    SetPickable(false);
    if (CoinPool* pool = CoinPool::instance_.Get()) pool->Remove(this);
}

void Coin::SpinTo(const engine::Quaternion& local) {
    if (pivot_) pivot_->SetLocalRotation(local * initialPivotRotation_);
}

void Coin::ShowDoubleCoin(bool isShow) {
    for (auto& ref : doubleCoinRender)
        if (engine::MeshRenderer* r = ref.Get()) r->SetEnabled(isShow);
}

void Coin::handleMsg(MsgType msgId, const std::any&, const Action&, const Action&) {
    if (msgId != MsgType::DoubleCoinStart && msgId != MsgType::DoubleCoinEnd) return;
    // A collected, idle or display-only coin must not be made visible again by a change of the
    // double-coin state.
    if (!canPickup_) return;
    // The look follows the player's current state, not which of the two messages came, so this
    // agrees with what OnActivate chooses.
    const bool doubled = PlayerInfo::Instance().hasDoubleCoins();
    SetVisible(!doubled);
    ShowDoubleCoin(doubled);
}

void Coin::NotifyPickup() {
    if (!canPickup_) {
        if (registered_) {
            MsgFacade::removeTrackObjMediator(this);
            registered_ = false;
        }
        return;
    }
    // Only the coin totals use this amount; the counters by place and by power-up count coins
    // picked up. With double coins, one coin taken on track 2 adds 2 to coins() and 1 to
    // coinsCollectedOnRightTrack.
    const int amount = PlayerInfo::Instance().hasDoubleCoins() ? 2 : 1;
    GameStats& stats = GameStats::Instance();
    Game* game = Game::Instance();
    // An empty hook counts as a power-up that is not active.
    const auto active = [](const std::function<bool()>& f) { return f && f(); };
    const bool flying = active(CoinServices::flypackActive);
    if (game != nullptr) {
        // A trait's own total grows only when the run has the trait and its power-up is active at
        // this moment.
        if (game->RunTraitIs(TraitType::MagnetCoinAdd) && active(CoinServices::magnetActive))
            stats.CoinsGetMagnetActive += amount;
        if (game->RunTraitIs(TraitType::FlyCoinAdd) && flying) stats.CoinsGetFlyActive += amount;
        if (game->RunTraitIs(TraitType::SuperShoeCoinAdd) && active(CoinServices::superShoesActive))
            stats.CoinsGetSuperShoesActive += amount;
    }
    stats.coins(stats.coins() + amount);
    if (IRunner* runner = IRunner::Current()) {
        if (runner->RunnerTransform().position().y > kAboveGround)
            stats.coinsInAir(stats.coinsInAir() + 1);
        switch (runner->TrackIndex()) {
            case 2:
                stats.coinsCollectedOnRightTrack(stats.coinsCollectedOnRightTrack() + 1);
                break;
            case 1:
                stats.coinsCollectedOnCenterTrack(stats.coinsCollectedOnCenterTrack() + 1);
                break;
            case 0:
                stats.coinsCollectedOnLeftTrack(stats.coinsCollectedOnLeftTrack() + 1);
                break;
            default:
                break;
        }
    }
    if (flying) stats.coinsWithFlypack(stats.coinsWithFlypack() + 1);
    if (active(CoinServices::springJumpActive))
        stats.coinsWithSpringJump(stats.coinsWithSpringJump() + 1);
    // Height and sound flag are read before the coin goes back to the cache, because OnDeactivate
    // clears IsNosound. With the hook set, the plain sound is left out entirely.
    if (CoinServices::coinPicked)
        CoinServices::coinPicked(transform().position().y, IsNosound);
    else if (!IsNosound)
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlaySound("vemra_Hr_coin", true);
    SetVisible(false);
    // Must come before the return to the cache: from here on a second NotifyPickup takes the early
    // exit and credits nothing.
    SetPickable(false);
    pulled_ = false;
    ShowDoubleCoin(false);
    ReturnToCache();
    if (registered_) {
        MsgFacade::removeTrackObjMediator(this);
        registered_ = false;
    }
}

// Leaves the list before going to the cache, so the pool's Update never meets a cached coin as a
// waiting one. For a coin pulled by a magnet the removal does nothing, as TakeOff has already done
// it.
void Coin::ReturnToCache() {
    if (CoinPool* pool = CoinPool::instance_.Get()) pool->Remove(this);
    GameLogic::EffectCache(&gameObject(), false);
}

// ---------------------------------------------------------------- CoinPool

void CoinPool::Reflect(engine::FieldList<CoinPool>& f) {
    f("reachZ", &CoinPool::reachZ)("reachX", &CoinPool::reachX)("reachY", &CoinPool::reachY)(
        "bodyMiddleY", &CoinPool::bodyMiddleY)("sweepDistance", &CoinPool::sweepDistance)(
        "spinSpeed", &CoinPool::spinSpeed)("spinPhase", &CoinPool::spinPhase)(
        "reserveCoins", &CoinPool::reserveCoins);
}

// The pool normally sets instance_ in its Awake; the search is for callers that come earlier.
// Without a current world the result is null and nothing is searched. Callers must handle null.
CoinPool* CoinPool::Instance() {
    if (CoinPool* p = instance_.Get()) return p;
    if (engine::World::CurrentOrNull() == nullptr) return nullptr;
    CoinPool* found = engine::FindObjectOfType<CoinPool>();
    if (found != nullptr) instance_ = engine::Ref<CoinPool>(found);
    GlobalInit::LogError("::::::::WARNING:CoinPool::::::::");
    return found;
}

void CoinPool::Awake() {
    instance_ = engine::Ref<CoinPool>(this);
    waiting_.reserve(256);
}

void CoinPool::Start() {
    if (reserveCoins <= 0) return;
    // Taken all at once and given back, so the cache (and the parents' child lists) hold them.
    std::vector<TrackObject*> made;
    made.reserve(static_cast<size_t>(std::min(reserveCoins, 4096)));
    // At most 4096 coins are made, whatever the setting, and the first failed GetCoin ends the
    // loop. Returning each coin at once would hand the same one out again instead of making a new
    // one.
    for (int i = 0; i < reserveCoins && i < 4096; ++i) {
        TrackObject* t = GetCoin("CoinPool");
        if (t == nullptr) break;
        made.push_back(t);
    }
    transform().ReserveChildren(transform().childCount() + made.size());
    for (TrackObject* t : made) GameLogic::EffectCache(&t->gameObject(), false);
    if (CoinServices::keepFlightRoom) CoinServices::keepFlightRoom(made.size());
}

void CoinPool::OnDestroy() {
    // Coins may outlive the pool, so each one's index is reset; a stale index would make a later
    // Add take the coin for listed.
    for (Coin* c : waiting_)
        c->poolIndex_ = SIZE_MAX;
    waiting_.clear();
    activeRotatePickups_.clear();
    if (instance_.Get() == this) instance_.Reset();
}

void CoinPool::Add(Coin* coin) {
    // SIZE_MAX means not listed, so a coin activated twice is still listed once.
    if (coin->poolIndex_ != SIZE_MAX) return;
    coin->poolIndex_ = waiting_.size();
    waiting_.push_back(coin);
}

// Constant-time removal that does not keep the order. Removing A from [A, B, C] moves C to place
// 0, stores index 0 in C and leaves [C, B]. The check that the slot really holds this coin makes a
// second removal harmless to the others.
void CoinPool::Remove(Coin* coin) {
    const size_t i = coin->poolIndex_;
    if (i == SIZE_MAX || i >= waiting_.size() || waiting_[i] != coin) return;
    waiting_[i] = waiting_.back();
    waiting_[i]->poolIndex_ = i;
    waiting_.pop_back();
    // Has to be last: when the coin is itself the last entry, the line that updates the moved
    // coin's index has just written to this same coin.
    coin->poolIndex_ = SIZE_MAX;
}

TrackObject* CoinPool::GetCoin(const char*) {
    ReleaseManager* release = GameLogic::Release();
    if (release == nullptr) return nullptr;
    EffectManager& effects = release->Effect();
    // The key is made on first use and kept, so later coins skip the lookup by name.
    if (!keyMade_) {
        key_ = effects.Key(GameNode::Pickup_Coin());
        keyMade_ = true;
    }
    engine::GameObject* o = effects.Get(key_, &transform());
    if (o == nullptr) return nullptr;
    o->transform().SetParent(&transform(), false);
    // A reused coin may carry the transform of its last placer, so scale and position start fresh;
    // the placer then sets the world position.
    o->transform().SetLocalScale({1, 1, 1});
    o->transform().SetLocalPosition({0, 0, 0});
    return o->GetComponent<TrackObject>();
}

void CoinPool::TakeWithin(const engine::Vector3& center, const engine::Vector3& halfExtents,
                          std::vector<Coin*>& out) {
    out.clear();
    // Room for every waiting coin at once, so a later, larger haul does not grow the list.
    if (out.capacity() < waiting_.capacity()) out.reserve(waiting_.capacity());
    for (size_t i = waiting_.size(); i-- > 0;) {
        if (i >= waiting_.size()) continue;
        Coin* c = waiting_[i];
        const engine::Vector3 p = c->BodyPosition();
        // The box includes its faces: a coin exactly halfExtents.x away is still taken. Walking
        // backwards matters because TakeOff moves the last entry into the freed slot, and that
        // entry has already been tested.
        if (!c->canPickup_ || std::abs(p.x - center.x) > halfExtents.x ||
            std::abs(p.y - center.y) > halfExtents.y || std::abs(p.z - center.z) > halfExtents.z)
            continue;
        TakeOff(c);
        out.push_back(c);
    }
}

bool CoinPool::Take(Coin* coin) {
    // An unlisted coin has index SIZE_MAX and so fails the size test before waiting_ is read at
    // that index.
    if (coin == nullptr || !coin->canPickup_ || coin->poolIndex_ >= waiting_.size() ||
        waiting_[coin->poolIndex_] != coin)
        return false;
    TakeOff(coin);
    return true;
}

// canPickup_ stays true on purpose of the later credit: NotifyPickup at the end of the flight
// would otherwise refuse the coin.
void CoinPool::TakeOff(Coin* coin) {
    Remove(coin);
    coin->pulled_ = true;
    // Flown in by a magnet: the runner's contact no longer takes it on the way, so it is
    // collected (and counted) where the flight ends.
    if (engine::Collider* t = coin->trigger_.Get()) t->SetEnabled(false);
}

void CoinPool::AddActiveRotatePickups(PickupRotate* rotate) {
    if (rotate == nullptr) return;
    if (std::find(activeRotatePickups_.begin(), activeRotatePickups_.end(), rotate) ==
        activeRotatePickups_.end())
        activeRotatePickups_.push_back(rotate);
}

void CoinPool::RemoveActiveRotatePickups(PickupRotate* rotate) {
    auto it = std::find(activeRotatePickups_.begin(), activeRotatePickups_.end(), rotate);
    if (it != activeRotatePickups_.end()) activeRotatePickups_.erase(it);
}

void CoinPool::OpencloseUpdate(bool open) {
    SetEnabled(open);
    if (ReleaseManager* release = GameLogic::Release()) release->Effect().CacheAll();
    // Whatever was still waiting went back with the cache.
    for (Coin* c : waiting_) {
        c->poolIndex_ = SIZE_MAX;
        c->SetPickable(false);
    }
    waiting_.clear();
    activeRotatePickups_.clear();
}

// Without a runner nothing is swept, collected or spun in this frame.
void CoinPool::Update() {
    IRunner* runner = IRunner::Current();
    if (runner == nullptr) return;
    const engine::Vector3 r = runner->RunnerTransform().position();
    const float spin = static_cast<float>(engine::Time::time()) * spinSpeed;
    // A spinning pickup the runner is far past stops turning; it stays listed until its track
    // object is deactivated.
    for (PickupRotate* rotate : activeRotatePickups_)
        if (rotate->rotateEnabled && r.z > rotate->Z() + sweepDistance)
            rotate->rotateEnabled = false;
    // Backwards, so that a coin leaving the list (swap with the last) is not skipped.
    for (size_t i = waiting_.size(); i-- > 0;) {
        // One step can shorten the list by more than one coin, as NotifyPickup calls out through
        // hooks; an index now past the end is skipped.
        if (i >= waiting_.size()) continue;
        Coin* c = waiting_[i];
        const engine::Vector3 p = c->BodyPosition();
        // With the default 200, a runner at z 500 sweeps a coin at z 299 but not one at z 300.
        if (r.z > p.z + sweepDistance) {
            ++swept_;
            // Called directly so that the coin has left the list, the bus and the pickable state
            // before the cache receives it.
            c->OnDeactivate();
            GameLogic::EffectCache(&c->gameObject(), false);
            continue;
        }
        // Measured from the runner's middle: with feet at y 0 and the defaults, the body must lie
        // between y -8 and 20, both excluded.
        if (collectByOverlap && std::abs(p.z - r.z) < reachZ && std::abs(p.x - r.x) < reachX &&
            std::abs(p.y - (r.y + bodyMiddleY)) < reachY) {
            c->NotifyPickup();
            continue;
        }
        // At 2 seconds with the defaults, a coin at z 15 gets 360 + 30 = 390, which wraps to 30
        // degrees; the next one, 15 units on, is 30 degrees ahead.
        c->Spin(std::fmod(spin + c->spinZ_ * spinPhase, 360.0f));
    }
}

// ---------------------------------------------------------------- CoinLineManager

CoinLineManager* CoinLineManager::Instance() {
    if (CoinLineManager* m = instance_.Get()) return m;
    if (engine::World::CurrentOrNull() == nullptr) return nullptr;
    CoinLineManager* found = engine::FindObjectOfType<CoinLineManager>();
    if (found != nullptr) instance_ = engine::Ref<CoinLineManager>(found);
    GlobalInit::LogError("::::::::WARNING:CoinLineManager::::::::");
    return found;
}

void CoinLineManager::Awake() {
    instance_ = engine::Ref<CoinLineManager>(this);
}

void CoinLineManager::OnDestroy() {
    // Only the registered manager clears the slot, so destroying another one leaves the current
    // one reachable.
    if (instance_.Get() == this) instance_.Reset();
}

// Does not look for an earlier entry, and RemoveLine erases one entry per call, so additions and
// removals have to pair up.
void CoinLineManager::AddLine(CoinLine* line) {
    topLevelPlaced.push_back(line);
}

void CoinLineManager::RemoveLine(CoinLine* line) {
    if (line == nullptr) return;
    auto it = std::find(topLevelPlaced.begin(), topLevelPlaced.end(), line);
    if (it != topLevelPlaced.end()) topLevelPlaced.erase(it);
}

void CoinLineManager::ToggleLines(bool active) {
    for (CoinLine* l : topLevelPlaced)
        l->ToggleCoinVisibility(active);
}

void CoinLineManager::ClearTopLevelLines() {
    for (CoinLine* l : topLevelPlaced)
        l->RemoveCoins();
    Reset();
}

// ---------------------------------------------------------------- CoinLine

void CoinLine::Reflect(engine::FieldList<CoinLine>& f) {
    f("length", &CoinLine::length)("coinSpacing", &CoinLine::coinSpacing)(
        "topLevelHight", &CoinLine::topLevelHight)("IsSlingModeCoinline",
                                                   &CoinLine::IsSlingModeCoinline)(
        "Isslingmode_right", &CoinLine::Isslingmode_right)("IsSlingmode_nocoin",
                                                           &CoinLine::IsSlingmode_nocoin)(
        "IsBoundJumpline", &CoinLine::IsBoundJumpline)("jumpHeight", &CoinLine::jumpHeight)(
        "InBoundJumpLengthLimit", &CoinLine::InBoundJumpLengthLimit)(
        "nocoinnearend", &CoinLine::nocoinnearend)("nocoinnearend2", &CoinLine::nocoinnearend2)(
        "BoundJumpCoinPosOffset", &CoinLine::BoundJumpCoinPosOffset);
}

int CoinLine::CoinCount(float length, float spacing) {
    // Written as a negated test so that a length that is not a number also gives 0.
    if (!(length > 0)) return 0;
    if (!(spacing > 0)) spacing = kDefaultSpacing;
    int n = 0;
    // Adds up the spacing just as OnActivate does, so both agree on the count. Length 100 at
    // spacing 15 gives 0, 15, up to 90: 7 coins.
    for (float s = 0; s < length; s += spacing)
        ++n;
    return n;
}

void CoinLine::Awake() {
    BaseO::Awake();
    // Bounded: a damaged length must not reserve without end (the line still places them all).
    constexpr float kMaxReservedLength = 64 * kDefaultSpacing;
    const int coins = CoinCount(std::min(length, kMaxReservedLength), coinSpacing);
    transform().ReserveChildren(transform().childCount() + static_cast<size_t>(coins));
}

// Asks for the pad again at every activation. Without one the line keeps its own values; with one,
// the pad's height and distance overwrite them, even on a line that is not a jump line.
void CoinLine::InitState() {
    boundJump_.reset();
    if (CoinServices::boundJump) boundJump_ = CoinServices::boundJump(gameObject());
    if (!boundJump_) return;
    jumpHeight = boundJump_->jumpHeight;
    InBoundJumpLengthLimit = boundJump_->totalDistance - nocoinnearend - nocoinnearend2;
    length = boundJump_->totalDistance;
}

void CoinLine::OnActiveJumpCoinLine() {
    // Drops an earlier entry in the registry before the line may be added again below.
    OnDeactivate();
    if (!boundJump_) return;
    float spacing = coinSpacing;
    if (!(spacing > 0)) {
        GlobalInit::LogError("CoinLine " + gameObject().name() +
                             ": coinSpacing is not positive; using 15");
        spacing = kDefaultSpacing;
    }
    if (!(length > 0)) {
        // The arc's height is taken at d / length: a pad of no distance has no arc.
        GlobalInit::LogError("CoinLine " + gameObject().name() +
                             ": the bounce pad has no distance");
        return;
    }
    const int n = static_cast<int>(std::floor(InBoundJumpLengthLimit / spacing));
    float lanes = 0;  // lane widths to drift over the arc
    // One lane is 20 units wide, so two lanes left is -40. With a limit of 240 and spacing 15, n
    // is 16 and each coin shifts x by -2.5.
    switch (boundJump_->endPos) {
        case 0:
            lanes = -40;
            break;
        case 1:
            lanes = 40;
            break;
        case 2:
            lanes = -20;
            break;
        case 3:
            lanes = 20;
            break;
        default:
            break;
    }
    const float step = n > 0 ? lanes / static_cast<float>(n) : 0;
    CoinPool* pool = CoinPool::Instance();
    if (pool == nullptr) return;
    const engine::Vector3 origin = transform().position();
    const float forwardZ = transform().forward().z;
    float x = 0;
    // The height depends on the share of the whole distance. For length 300 and jumpHeight 90, d
    // 30 gives 4 x 0.1 x 0.9 = 0.36, or 32.4 units up, and d 150 gives the full 90.
    for (float d = nocoinnearend; d < InBoundJumpLengthLimit; d += spacing) {
        TrackObject* coin = pool->GetCoin("CoinLine");
        if (coin == nullptr) return;
        coin->transform().SetParent(&transform(), false);
        coin->transform().SetPosition(
            origin + engine::Vector3(x, CalcHeight(d / length) * jumpHeight, d * forwardZ) +
            BoundJumpCoinPosOffset);
        // Activation follows placement because the coin stores its z, and with it its spin phase,
        // at this moment.
        coin->Activate();
        x += step;
    }
    if (origin.y > jumpHeight)
        if (CoinLineManager* m = CoinLineManager::Instance()) m->AddLine(this);
}

void CoinLine::OnActivate() {
    if (IsSlingmode_nocoin) return;
    // Must precede the branch: the jump line needs the pad's data, and the straight line may get
    // its length from it.
    InitState();
    if (IsBoundJumpline) {
        OnActiveJumpCoinLine();
        return;
    }
    if (!(length > 0)) return;
    float spacing = coinSpacing;
    if (!(spacing > 0)) {
        // A spacing of 0 would place coins for ever at one spot.
        GlobalInit::LogError("CoinLine " + gameObject().name() +
                             ": coinSpacing is not positive; using 15");
        spacing = kDefaultSpacing;
    }
    CoinPool* pool = CoinPool::Instance();
    if (pool == nullptr) return;
    const engine::Vector3 origin = transform().position();
    const engine::Vector3 forward = transform().forward();
    const engine::Vector3 right = transform().right();
    for (float s = 0; s < length; s += spacing) {
        TrackObject* coin = pool->GetCoin("CoinLine");
        if (coin == nullptr) return;
        coin->transform().SetParent(&transform(), false);
        engine::Vector3 p = origin + forward * s;
        if (IsSlingModeCoinline) {
            // Each coin stands 2.5 units further sideways than the one before, whatever the
            // spacing: at spacing 15 the coin at s 45 is 7.5 units off.
            const engine::Vector3 side = right * (2.5f * s / spacing);
            p = Isslingmode_right ? p + side : p - side;
        }
        coin->transform().SetPosition(p);
        if (Coin* c = coin->GetComponent<Coin>()) c->IsNosound = false;
        coin->Activate();
    }
    if (origin.y > topLevelHight)
        if (CoinLineManager* m = CoinLineManager::Instance()) m->AddLine(this);
}

// Only takes the line out of the registry, under the same height test that OnActivate adds it by;
// the coins themselves are not touched here.
void CoinLine::OnDeactivate() {
    if (IsSlingmode_nocoin) return;
    if (transform().position().y > topLevelHight)
        if (CoinLineManager* m = CoinLineManager::Instance()) m->RemoveLine(this);
}

// ---------------------------------------------------------------- CoinPlaceholder

void CoinPlaceholder::Awake() {
    BaseO::Awake();
    transform().ReserveChildren(transform().childCount() + 1);
}

void CoinPlaceholder::OnActivate() {
    CoinPool* pool = CoinPool::Instance();
    TrackObject* c = pool ? pool->GetCoin("CoinPlaceholder") : nullptr;
    // Stored even when no coin was available, so the reference never keeps the coin of an earlier
    // activation.
    coin = engine::Ref<TrackObject>(c);
    if (c == nullptr) return;
    // Set at every laying because the coin is shared with other placers; OnActivate leaves the
    // flag alone, so it lasts until the coin is deactivated.
    if (Coin* body = c->GetComponent<Coin>()) body->IsNosound = IsNoSound;
    c->transform().SetParent(&transform(), false);
    c->transform().SetPosition(transform().position());
    c->Activate();
}
