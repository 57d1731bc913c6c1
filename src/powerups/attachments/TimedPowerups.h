// The timed power-ups: each registers its own timer with the run statistics at its first step,
// switches its effect on, and ends when that timer runs out or it is asked to stop. The ending
// plays the power-down sound only when the timer ran out.
//
// The timer is read again every step by its registration id: the statistics drop a timer that
// ran out (or a new run clears them), and an attachment whose timer is gone has run out.
#pragma once

#include <string_view>

#include "engine/Event.h"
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
    virtual std::string_view PowerDownSound() const { return "vemra_Hr_powerDown"; }

private:
    engine::Routine Routine();
    void ReadTimer() const;

    PropType kind_;
    int powerupId_ = 0;
    mutable float lastTimeLeft_ = 0;
};

// Pulls the coins to the runner while it runs (the pull itself is the runner's magnet trigger).
class CoinMagnet : public TimedAttachment {
public:
    static CoinMagnet& Instance();
    bool ShouldPauseInFlypack() const override { return false; }
    std::string_view Name() const override { return "CoinMagnet"; }
    // The boss phase ends the magnet as if its time ran out.
    void ResetCoinMagnetTime();
    bool IsActive = false;
    float pullSpeed = 200;

protected:
    CoinMagnet() : TimedAttachment(PropType::coinmagnet) {}
    void Prepare() override;
    void End(bool ranOut) override;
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

// Higher jumps while it runs; the runner's model and clips follow its events.
class SuperShoes : public TimedAttachment {
public:
    static SuperShoes& Instance();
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
};
