// The timed power-ups: each registers its own timer with the run statistics at its first step,
// switches its effect on, and ends when that timer runs out or it is asked to stop. The ending
// plays the power-down sound only when the timer ran out.
//
// The timer is read again every step by its registration id: the statistics drop a timer that
// ran out (or a new run clears them), and an attachment whose timer is gone has run out.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/Variable.h"
#include "engine/Animation.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "powerups/attachments/CharacterAttachment.h"
#include "profile/SharedEnums.h"

class TimedAttachment : public ICharacterAttachment {
public:
    StateRoutine Begain() override;
    bool TimerRanOut() const override;
    // Seconds left of this attachment's timer; 0 or less once it ran out.
    float TimeLeft() const;
    int PowerupId() const { return powerupId_; }

protected:
    explicit TimedAttachment(PropType kind) : kind_(kind) {}
    // The start-up and the ending between the common steps; Prepare runs after the timer is
    // registered, End before the power-down sound.
    virtual void Prepare() {}
    virtual void End(bool ranOut) { (void)ranOut; }
    // The per-frame work while it runs (also in the step of its start-up).
    virtual void Tick() {}
    virtual std::string_view PowerDownSound() const { return "vemra_Hr_powerDown"; }

private:
    engine::Routine Routine();
    void ReadTimer() const;

    PropType kind_;
    int powerupId_ = 0;
    mutable float lastTimeLeft_ = 0;
};

class Coin;
class TrackPickup;

// Flies a coin taken off the track to `target` (read every frame) at `pullSpeed` scaled by the
// run's speed, then collects it; `countForMagnet` counts it as a magnet's coin. A coin recycled
// meanwhile is let go without credit.
// Room for `coins` flights at once (their routines and tweens), made at load.
void KeepCoinFlightRoom(std::size_t coins);
engine::Routine FlyCoin(engine::Ref<Coin> coin, float pullSpeed, engine::Vector3 (*target)(),
                        bool countForMagnet);

// Pulls the coins to the runner while it runs: every frame, each waiting coin within its reach
// (a box around the runner, `reachCenter` ahead of it) is taken off the track and flies to the
// magnet in the runner's hand, then is collected once. A flight goes on after the magnet ends
// (it runs on the routine host), and a dead runner pulls nothing.
class CoinMagnet : public TimedAttachment {
public:
    static CoinMagnet& Instance();
    bool ShouldPauseInFlypack() const override { return false; }
    std::string_view Name() const override { return "CoinMagnet"; }
    // The boss phase ends the magnet as if its time ran out.
    void ResetCoinMagnetTime();
    // The runner's figure changed: its "hold_magnet" clip becomes the arm layer that holds the
    // magnet up while it runs (only the arm below `shoulder` moves; layer 3, weight 0.9),
    // stopped for now. A figure without the clip holds no arm up (logged once).
    void ReSetCoinMagnet(engine::Animation* curAnimation, const engine::Transform* shoulder);
    // The arm layer stops (the mine-cart ride starts: the magnet sits in the cart).
    void StopHoldMagent();
    // The arm layer's clip state on the current figure, or null.
    engine::AnimationState* HoldMagnetState() const;
    static constexpr std::string_view kHoldMagnet = "hold_magnet";
    static constexpr int kHoldMagnetLayer = 3;
    static constexpr float kHoldMagnetWeight = 0.9f;
    // A coin came into the magnet's reach: it is taken off the track (unless the reach check
    // took it already) and flies to the hand. Called for each coin the frame's reach check
    // finds.
    void CoinTriggerHit(Coin* coin);
    // The flight of one coin to the hand; collects it on arrival (Coin.NotifyPickup) and counts
    // it. A coin recycled meanwhile is let go without credit.
    engine::Routine Pull(engine::Ref<Coin> coin);
    // Seconds a coin at `distance` flies at `pullSpeed` scaled by the run's normalised speed;
    // a speed that is not positive counts as 1 (logged), so every flight ends.
    static float PullSeconds(float distance, float pullSpeed, float normalizedSpeed);
    // Where the pulled coins fly to: the runner's hand.
    static engine::Vector3 HandPosition();

    bool IsActive = false;
    float pullSpeed = 200;                         // units per second at normalised speed 1
    engine::Vector3 reachCenter{0, 8, 30};         // from the runner's feet
    engine::Vector3 reachHalfExtents{45, 40, 45};  // every lane, from 15 behind to 75 ahead
    static constexpr engine::Vector3 kHandOffset{0, 8, 2};  // the hand above the runner's feet

protected:
    CoinMagnet() : TimedAttachment(PropType::coinmagnet) {}
    void Prepare() override;
    void End(bool ranOut) override;
    void Tick() override;

private:
    std::vector<Coin*> inReach_;  // scratch, kept between frames
    engine::Ref<engine::Animation> characterAnimation_;
    bool holdMissingLogged_ = false;
    std::string_view PowerDownSound() const override { return "bmx_magnet_off"; }
};

// Every coin is worth two while it runs (PlayerInfo.hasDoubleCoins).
class DoubleCoins : public TimedAttachment {
public:
    static DoubleCoins& Instance();
    bool ShouldPauseInFlypack() const override { return true; }
    std::string_view Name() const override { return "DoubleCoins"; }
    void Reset() override;

protected:
    DoubleCoins() : TimedAttachment(PropType::doubleCoins) {}
    void Prepare() override;
    void End(bool ranOut) override;
};

// The score multiplier is doubled while it runs (PlayerInfo.doubleScore).
class DoubleScoreMultiplier : public TimedAttachment {
public:
    static DoubleScoreMultiplier& Instance();
    bool ShouldPauseInFlypack() const override { return false; }
    std::string_view Name() const override { return "DoubleScoreMultiplier"; }
    void Reset() override;

protected:
    DoubleScoreMultiplier() : TimedAttachment(PropType::doubleMultiplier) {}
    void Prepare() override;
    void End(bool ranOut) override;
};

class Game;
namespace engine {
class GameObject;
}

// The long-range suction the super shoes switch on. `longMagnetSuction` is true while it has a
// holder: the super shoes register it at their start and drop it at their end unless the
// board still runs (ShouldBeActive); a new run (the run controller's IsInGame turning true)
// drops every holder. While the suction is on, its reach is open: each frame of the shoes the
// reach check hands CoinHit every coin and pickup in reach.
class LongMagnet {
public:
    static LongMagnet& Instance();
    // Registers the suction as held (binding to the current run controller first).
    void Activate();
    // Drops the hold.
    void Deactivate();
    // The board or the super shoes run.
    bool ShouldBeActive() const;
    // The run controller's IsInGame changed: a new run clears every holder.
    void DelegteInGameOne(bool value);
    // The suction changed: the reach opens (true) or closes (false).
    void DelegteInGameTwo(bool value);
    bool ReachOpen() const { return reachOpen_; }
    // Something came into the reach: a coin is taken off the track and flies to the runner's
    // feet; any other pickup (not a jump pad, not the rope) is collected at once. Nothing
    // during a jet pack flight.
    void CoinHit(engine::GameObject& other);
    // The frame's reach check (a box of `halfExtents` around `center`): CoinHit for each coin
    // and pickup inside while the reach is open.
    void Suck(const engine::Vector3& center, const engine::Vector3& halfExtents);
    // A game started after another starts with no holder and no run controller bound.
    void ResetProcessState();

    VariableBool longMagnetSuction;
    float pullSpeed = 200;  // units per second at normalised speed 1

private:
    LongMagnet();
    void Bind();
    engine::Ref<Game> game_;
    bool reachOpen_ = false;
    std::vector<Coin*> coinsInReach_;           // scratch, kept between frames
    std::vector<TrackPickup*> pickupsInReach_;  // scratch, kept between frames
};

// Higher jumps while it runs; the runner's model and clips follow its events. Its long-range
// suction draws the coins of a wide reach around the runner to its feet and takes every other
// pickup there at once (not the jump pads and the rope), except during a flight.
class SuperShoes : public TimedAttachment {
public:
    static SuperShoes& Instance();
    // Where the sucked-in coins fly to: the runner's feet.
    static engine::Vector3 FeetPosition();
    float pullSpeed = 200;                             // units per second at normalised speed 1
    engine::Vector3 longReachCenter{0, 8, 50};         // from the runner's feet
    engine::Vector3 longReachHalfExtents{45, 45, 75};  // every lane, from 25 behind to 125 ahead
    static constexpr engine::Vector3 kFeetOffset{0, 2, 0};
    bool ShouldPauseInFlypack() const override { return true; }
    std::string_view Name() const override { return "SuperShoes"; }
    void Reset() override;
    // Off without the ending (the menu stage is built).
    void StopUse() { IsActive = false; }
    bool IsActive = false;
    bool jumpingHigher = false;  // Character.IsJumpingHigher until the controller has it
    engine::Event<> OnSwitchToSuperShoes;
    engine::Event<> SuperShoesOnStop;

protected:
    SuperShoes() : TimedAttachment(PropType::supershoes) {}
    void Prepare() override;
    void End(bool ranOut) override;
    void Tick() override;

};
