// The run's timed power-ups: the attachments that are running, in the order they were first
// added, stepped once per frame by the run controller after the current state's step.
//
// - Add starts an attachment, or starts a running one again with a fresh routine (its old one
//   is dropped without its ending; the new start registers a fresh full timer). The added
//   attachment is never left paused.
// - Update steps every member that is not paused and drops those whose routine finished, after
//   all were stepped. A paused member whose timer ran out is stepped too: no power-up outlasts
//   its timer because a section paused it.
// - Stop / StopWithNoEnding only set the flag: the members end at their next step.
#pragma once

#include <vector>

#include "powerups/attachments/CharacterAttachment.h"
#include "run/RunAttachments.h"

class CoinMagnet;
class DoubleCoins;
class DoubleScoreMultiplier;
class SuperShoes;

class CharacterAttachmentCollection : public IRunAttachments {
public:
    CharacterAttachmentCollection();

    void Add(ICharacterAttachment& attachment);
    bool IsActive(const ICharacterAttachment& attachment) const;
    void Pause();
    void Reset();

    // ---- IRunAttachments ----
    void Update() override;
    void Stop() override;
    void StopWithNoEnding() override;
    void PauseInFlypackMode() override;
    void Resume() override;

    CoinMagnet& GetCoinMagnet() { return *coinMagnet; }
    DoubleScoreMultiplier& GetDoubleScoreMultiplier() { return *doubleScireMutiplier; }
    SuperShoes& GetSuperShoes() { return *superShoes; }
    DoubleCoins& GetDoubleCoins() { return *doubleCoins; }
    const std::vector<ICharacterAttachment*>& Members() const { return modifiers; }

    // The collection of the current run controller; null without one or without power-ups.
    static CharacterAttachmentCollection* OfGame();

private:
    CoinMagnet* coinMagnet;
    std::vector<ICharacterAttachment*> deadModifiers;
    DoubleScoreMultiplier* doubleScireMutiplier;
    std::vector<ICharacterAttachment*> modifiers;
    // The member whose routine is being stepped now, and whether it was taken again during that
    // step (its own suction met its own pickup): the new start waits until the step is over, as
    // the running routine cannot be replaced from inside itself.
    ICharacterAttachment* stepping_ = nullptr;
    bool restartAfterStep_ = false;
    void Restart(ICharacterAttachment& attachment);
    SuperShoes* superShoes;
    DoubleCoins* doubleCoins;
};
