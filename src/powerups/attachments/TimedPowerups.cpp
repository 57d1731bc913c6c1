#include "powerups/attachments/TimedPowerups.h"

#include <algorithm>
#include <cmath>

#include "character/CharacterHooks.h"
#include "core/CoroutineC.h"
#include "core/GlobalInit.h"
#include "core/MsgFacade.h"
#include "core/SoundManager.h"
#include "core/myTween.h"
#include "engine/GameObject.h"
#include "powerups/PowerupHooks.h"
#include "powerups/attachments/Board.h"
#include "powerups/pickups/TrackPickup.h"
#include "profile/PlayerInfo.h"
#include "run/GameStats.h"
#include "run/objects/Coin.h"

namespace {

// The trait value of the run's character (0 without a trait skill).
float RunTraitValue() {
    Game* g = Game::Instance();
    if (g == nullptr || !g->selectRunCharacterTriatSkill) return 0;
    return g->selectRunCharacterTriatSkill->characterTraitSkill.traitValue;
}

int Truncated(int counted, float value) {
    return static_cast<int>(std::trunc(static_cast<float>(counted) * value));
}

void StopRunnerStumble() {
    if (IRunner* r = IRunner::Current(); r != nullptr && r->IsStumbling()) r->StopStumble();
}

}  // namespace

// ---------------------------------------------------------------- the common routine

StateRoutine TimedAttachment::Begain() {
    // A fresh routine has no timer until its first step: the timer of an earlier start must not
    // make it look run out (it would be stepped, and so started, while a flight holds it paused).
    powerupId_ = 0;
    lastTimeLeft_ = 0;
    return StateRoutine(Routine());
}

engine::Routine TimedAttachment::Routine() {
    GameStats& stats = GameStats::Instance();
    stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    const ActiveProp& timer = stats.RegisterPowerup(kind_);
    powerupId_ = timer.id;
    lastTimeLeft_ = timer.timeLeft;
    paused_ = false;
    Prepare();
    while (true) {
        const float left = TimeLeft();
        if (!(left > 0) || stop_ != StopFlag::DONT_STOP) {
            const bool ranOut = !(left > 0);
            End(ranOut);
            if (ranOut) PlayPowerupSound(PowerDownSound());
            co_return;
        }
        Tick();
        co_await engine::NextFrame();
    }
}

void TimedAttachment::ReadTimer() const {
    if (powerupId_ == 0) return;
    if (const ActiveProp* p = GameStats::Instance().FindPowerup(powerupId_)) {
        lastTimeLeft_ = p->timeLeft;
    } else if (stop_ == StopFlag::DONT_STOP) {
        // Gone from the statistics without a stop: its time is over.
        lastTimeLeft_ = std::min(lastTimeLeft_, 0.0f);
    }
}

float TimedAttachment::TimeLeft() const {
    ReadTimer();
    return lastTimeLeft_;
}

bool TimedAttachment::TimerRanOut() const {
    return powerupId_ != 0 && !(TimeLeft() > 0);
}

// ---------------------------------------------------------------- coin magnet

CoinMagnet& CoinMagnet::Instance() {
    static CoinMagnet instance;
    return instance;
}

void CoinMagnet::ReSetCoinMagnet(engine::Animation* curAnimation,
                                 const engine::Transform* shoulder) {
    characterAnimation_ = curAnimation;
    engine::AnimationState* hold = HoldMagnetState();
    if (hold == nullptr) {
        if (curAnimation != nullptr && !holdMissingLogged_) {
            holdMissingLogged_ = true;
            GlobalInit::LogError("CoinMagnet: the runner's figure has no 'hold_magnet' clip; the "
                                 "magnet is held without raising the arm");
        }
        return;
    }
    if (shoulder != nullptr) curAnimation->AddMixingTransform(kHoldMagnet, *shoulder);
    hold->layer = kHoldMagnetLayer;
    hold->weight = kHoldMagnetWeight;
    hold->enabled = false;
}

engine::AnimationState* CoinMagnet::HoldMagnetState() const {
    engine::Animation* a = characterAnimation_.Get();
    return a != nullptr ? a->GetState(kHoldMagnet) : nullptr;
}

void CoinMagnet::StopHoldMagent() {
    if (engine::AnimationState* hold = HoldMagnetState()) hold->enabled = false;
}

void CoinMagnet::Prepare() {
    PlayPowerupSound("bmx_magnet_on");
    SoundManager::Cue(LoopType::magnet);  // the magnet's hum while it pulls
    StopRunnerStumble();
    const bool inMineCar = CharacterHooks::mineCarRiding && CharacterHooks::mineCarRiding();
    if (engine::AnimationState* hold = HoldMagnetState(); hold != nullptr && !inMineCar) {
        // Started by hand, not with Play: that would drop the clips queued on the run layer.
        hold->enabled = true;
        hold->time = 0;
        hold->weight = kHoldMagnetWeight;
    }
    if (CharacterHooks::dizzyEffect) CharacterHooks::dizzyEffect(false);  // no dizzy stars
    IsActive = true;
}

void CoinMagnet::End(bool) {
    IsActive = false;
    SoundManager::Cue(LoopType::magnet, true);
    StopHoldMagent();
    GameStats& s = GameStats::Instance();
    s.coins(s.coins() + Truncated(s.CoinsGetMagnetActive, RunTraitValue()));
    s.CoinsGetMagnetActive = 0;
}

void CoinMagnet::Tick() {
    Game* g = Game::Instance();
    IRunner* runner = IRunner::Current();
    CoinPool* pool = CoinPool::Instance();
    if (g == nullptr || runner == nullptr || pool == nullptr) return;
    if (CharacterState* state = g->CurrentState();
        state != nullptr && state->PauseActiveModifiers())
        return;  // the dying runner
    pool->TakeWithin(runner->RunnerTransform().position() + reachCenter, reachHalfExtents,
                     inReach_);
    for (Coin* c : inReach_) CoinTriggerHit(c);
    inReach_.clear();
}

void CoinMagnet::CoinTriggerHit(Coin* coin) {
    if (coin == nullptr) return;
    // Off the track first (no contact, no sweep), unless the reach check took it already.
    if (!coin->Pulled()) {
        CoinPool* pool = CoinPool::Instance();
        if (pool == nullptr || !pool->Take(coin)) return;
    }
    // On the shared routine host: the flight goes on after the magnet ended.
    CoroutineC::StartCoroutineC(Pull(engine::Ref<Coin>(coin)));
}

engine::Vector3 CoinMagnet::HandPosition() {
    IRunner* r = IRunner::Current();
    return r != nullptr ? r->RunnerTransform().position() + kHandOffset : kHandOffset;
}

float CoinMagnet::PullSeconds(float distance, float pullSpeed, float normalizedSpeed) {
    float speed = pullSpeed * normalizedSpeed;
    if (!(speed > 0) || !std::isfinite(speed)) {
        GlobalInit::Log("CoinMagnet: no pull speed; the coin flies at the magnet's own speed");
        speed = pullSpeed > 0 ? pullSpeed : 200;
    }
    return std::max(distance, 0.0f) / speed;
}

engine::Routine CoinMagnet::Pull(engine::Ref<Coin> coin) {
    return FlyCoin(std::move(coin), pullSpeed, &HandPosition, true);
}

engine::Routine FlyCoin(engine::Ref<Coin> coin, float pullSpeed, engine::Vector3 (*target)(),
                        bool countForMagnet) {
    Coin* c = coin.Get();
    if (c == nullptr) co_return;
    const uint32_t activation = c->Activation();
    // Still the same coin on its way: not recycled, not collected, not destroyed.
    const auto same = [coin, activation]() -> Coin* {
        Coin* live = coin.Get();
        return live != nullptr && live->Activation() == activation && live->Pulled() &&
                       live->gameObject().activeInHierarchy()
                   ? live
                   : nullptr;
    };
    const engine::Vector3 start = c->transform().position();
    const engine::Vector3 bodyOffset = c->BodyPosition() - start;
    Game* g = Game::Instance();
    const float seconds =
        CoinMagnet::PullSeconds((c->BodyPosition() - target()).Magnitude(), pullSpeed,
                                g != nullptr ? g->NormalizedGameSpeed() : 1);
    // The target is read every frame: the coin homes in on the running runner, slow at first.
    // The step's state stays in this routine's frame and the tween holds one pointer to it, small
    // enough for the callback to keep without reaching the heap.
    struct Flight {
        decltype(same) live;
        engine::Vector3 start, bodyOffset;
        engine::Vector3 (*target)();
        void Step(float t) const {
            if (Coin* c = live())
                c->transform().SetPosition(
                    engine::Vector3::Lerp(start, target() - bodyOffset, t * t));
        }
    };
    const Flight flight{same, start, bodyOffset, target};
    co_await myTween::To(seconds, [f = &flight](float t) { f->Step(t); });
    Coin* arrived = same();
    if (arrived == nullptr) co_return;
    arrived->NotifyPickup();
    if (countForMagnet) {
        GameStats& s = GameStats::Instance();
        s.coinsCoinMagnet(s.coinsCoinMagnet() + 1);
    }
}

void KeepCoinFlightRoom(std::size_t coins) {
    engine::Routine::KeepRoomFor(coins, [] {
        return FlyCoin(engine::Ref<Coin>(), 0, &CoinMagnet::HandPosition, false);
    });
    myTween::KeepRoom(coins);
}

void CoinMagnet::ResetCoinMagnetTime() {
    if (ActiveProp* p = GameStats::Instance().FindPowerup(PowerupId())) p->timeLeft = 0;
}

// ---------------------------------------------------------------- double coins and score

DoubleCoins& DoubleCoins::Instance() {
    static DoubleCoins instance;
    return instance;
}

void DoubleCoins::Reset() {
    TimedAttachment::Reset();
    PlayerInfo::Instance().hasDoubleCoins(false);
}

void DoubleCoins::Prepare() {
    ++Game::gamedoubleCoinTimes;
    // The flag before the message: the coins answer it by the flag.
    PlayerInfo::Instance().hasDoubleCoins(true);
    MsgFacade::sendTrackObjMsg(MsgType::DoubleCoinStart);
}

void DoubleCoins::End(bool) {
    PlayerInfo::Instance().hasDoubleCoins(false);
    MsgFacade::sendTrackObjMsg(MsgType::DoubleCoinEnd);
}

DoubleScoreMultiplier& DoubleScoreMultiplier::Instance() {
    static DoubleScoreMultiplier instance;
    return instance;
}

void DoubleScoreMultiplier::Reset() {
    TimedAttachment::Reset();
    PlayerInfo::Instance().doubleScore(false);
}

void DoubleScoreMultiplier::Prepare() {
    ++Game::gamedoubleScoreTimes;
    PlayerInfo::Instance().doubleScore(true);
}

void DoubleScoreMultiplier::End(bool) {
    PlayerInfo::Instance().doubleScore(false);
}

// ---------------------------------------------------------------- super shoes

SuperShoes& SuperShoes::Instance() {
    static SuperShoes instance;
    return instance;
}

void SuperShoes::Reset() {
    TimedAttachment::Reset();
    jumpingHigher = false;
}

void SuperShoes::Prepare() {
    jumpingHigher = true;
    StopRunnerStumble();
    IsActive = true;
    LongMagnet::Instance().Activate();
    OnSwitchToSuperShoes.Invoke();
}

engine::Vector3 SuperShoes::FeetPosition() {
    IRunner* r = IRunner::Current();
    return r != nullptr ? r->RunnerTransform().position() + kFeetOffset : kFeetOffset;
}

void SuperShoes::Tick() {
    // The super shoes are paused during the jet pack's flight: the suction rests with them.
    Game* g = Game::Instance();
    IRunner* runner = IRunner::Current();
    if (g == nullptr || runner == nullptr || g->IsInFlypackMode()) return;
    if (CharacterState* state = g->CurrentState();
        state != nullptr && state->PauseActiveModifiers())
        return;
    LongMagnet& suction = LongMagnet::Instance();
    suction.pullSpeed = pullSpeed;
    suction.Suck(runner->RunnerTransform().position() + longReachCenter, longReachHalfExtents);
}

// ---------------------------------------------------------------- long-range suction

LongMagnet& LongMagnet::Instance() {
    static LongMagnet instance;
    return instance;
}

LongMagnet::LongMagnet() {
    longMagnetSuction.OnChange.AddKeyed(this, [this](bool v) { DelegteInGameTwo(v); });
}

void LongMagnet::Bind() {
    Game* g = Game::Instance();
    if (g == nullptr || game_.Get() == g) return;
    if (Game* old = game_.Get()) old->IsInGame.OnChange.RemoveKey(this);
    game_ = engine::Ref<Game>(g);
    g->IsInGame.OnChange.AddKeyed(this, [this](bool v) { DelegteInGameOne(v); });
}

void LongMagnet::Activate() {
    Bind();
    longMagnetSuction.Add(this);
}

void LongMagnet::Deactivate() {
    longMagnetSuction.Remove(this);
}

bool LongMagnet::ShouldBeActive() const {
    return Helmet::Instance().IsActive || SuperShoes::Instance().IsActive;
}

void LongMagnet::DelegteInGameOne(bool value) {
    if (value) longMagnetSuction.Clear();
}

void LongMagnet::DelegteInGameTwo(bool value) {
    reachOpen_ = value;
}

void LongMagnet::ResetProcessState() {
    if (Game* g = game_.Get()) g->IsInGame.OnChange.RemoveKey(this);
    game_.Reset();
    longMagnetSuction.Clear();
    reachOpen_ = false;
}

void LongMagnet::CoinHit(engine::GameObject& other) {
    if (Game* g = Game::Instance(); g != nullptr && g->IsInFlypackMode()) return;
    if (Coin* c = other.GetComponent<Coin>()) {
        // Off the track first (no contact, no sweep), unless the reach check took it already.
        if (!c->Pulled()) {
            CoinPool* pool = CoinPool::Instance();
            if (pool == nullptr || !pool->Take(c)) return;
        }
        CoroutineC::StartCoroutineC(
            FlyCoin(engine::Ref<Coin>(c), pullSpeed, &SuperShoes::FeetPosition, false));
        return;
    }
    TrackPickup* p = other.GetComponentInChildren<TrackPickup>();
    if (p == nullptr || !p->canPickup || !p->gameObject().activeInHierarchy()) return;
    // The jump pads and the rope start their sections where they stand.
    if (dynamic_cast<BoundJumpPickup*>(p) != nullptr || dynamic_cast<SwingPickup*>(p) != nullptr)
        return;
    p->NotifyPickup(PickupParticles::Instance());
}

void LongMagnet::Suck(const engine::Vector3& center, const engine::Vector3& halfExtents) {
    if (!reachOpen_) return;
    // In flight nothing is taken off the track (CoinHit would leave a taken coin where it is).
    if (Game* g = Game::Instance(); g != nullptr && g->IsInFlypackMode()) return;
    if (CoinPool* pool = CoinPool::Instance()) {
        pool->TakeWithin(center, halfExtents, coinsInReach_);
        for (Coin* c : coinsInReach_) CoinHit(c->gameObject());
        coinsInReach_.clear();
    }
    // Copied first: taking one changes the list.
    pickupsInReach_.assign(TrackPickup::Shown().begin(), TrackPickup::Shown().end());
    for (TrackPickup* p : pickupsInReach_) {
        if (!p->canPickup || !p->gameObject().activeInHierarchy()) continue;
        const engine::Vector3 at = p->transform().position();
        if (std::abs(at.x - center.x) > halfExtents.x ||
            std::abs(at.y - center.y) > halfExtents.y ||
            std::abs(at.z - center.z) > halfExtents.z)
            continue;
        CoinHit(p->gameObject());
    }
    pickupsInReach_.clear();
}

void SuperShoes::End(bool) {
    IsActive = false;
    GameStats& s = GameStats::Instance();
    const float trait = RunTraitValue();
    s.coins(s.coins() + Truncated(s.CoinsGetSuperShoesActive, trait));
    s.CoinsGetSuperShoesActive = 0;
    s.score(s.score() + Truncated(s.ScoresGetSuperShoesActive, trait));
    s.ScoresGetSuperShoesActive = 0;
    // The suction stays on for a board still running.
    if (LongMagnet& suction = LongMagnet::Instance(); !suction.ShouldBeActive())
        suction.Deactivate();
    jumpingHigher = false;
    SuperShoesOnStop.Invoke();
}
