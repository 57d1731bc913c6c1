/*
 * Holds pointers to process-wide attachment objects and drives the routine each one carries. Add
 * gives an attachment its routine, Update steps the members in list order, and the pause and stop
 * calls pass a request on to the members for Update to act on. stepping_ and restartAfterStep_
 * link Add to Update, so that a member added again from inside its own step gets its new routine
 * only after that step returns.
 */
#include "powerups/attachments/CharacterAttachmentCollection.h"

#include <algorithm>

#include "powerups/attachments/TimedPowerups.h"

CharacterAttachmentCollection::CharacterAttachmentCollection()
    : coinMagnet(nullptr),
      doubleScireMutiplier(nullptr),
      superShoes(nullptr),
      doubleCoins(nullptr) {
    modifiers.reserve(8);
    deadModifiers.reserve(8);
    superShoes = &SuperShoes::Instance();
    coinMagnet = &CoinMagnet::Instance();
    doubleScireMutiplier = &DoubleScoreMultiplier::Instance();
    doubleCoins = &DoubleCoins::Instance();
}

CharacterAttachmentCollection* CharacterAttachmentCollection::OfGame() {
    Game* g = Game::Instance();
    return g != nullptr ? dynamic_cast<CharacterAttachmentCollection*>(g->Attachment()) : nullptr;
}

void CharacterAttachmentCollection::Add(ICharacterAttachment& attachment) {
    if (&attachment == stepping_) {
        restartAfterStep_ = true;
        return;
    }
    // A member already listed keeps its place and is not listed twice, which would step it twice a
    // frame. Its old routine never reaches its ending, so Reset clears what that run left set.
    if (std::find(modifiers.begin(), modifiers.end(), &attachment) == modifiers.end())
        modifiers.push_back(&attachment);
    else
        attachment.Reset();
    Restart(attachment);
}

void CharacterAttachmentCollection::Restart(ICharacterAttachment& attachment) {
    // An attachment that ended while a section held it paused is not paused any more: its new
    // routine must be stepped to start at all.
    attachment.Paused(false);
    // Cleared here, not at its first step: a stop asked before that step still ends it.
    attachment.Stop(StopFlag::DONT_STOP);
    attachment.Current(attachment.Begain());
}

bool CharacterAttachmentCollection::IsActive(const ICharacterAttachment& attachment) const {
    return std::find(modifiers.begin(), modifiers.end(), &attachment) != modifiers.end();
}

void CharacterAttachmentCollection::Pause() {
    for (ICharacterAttachment* m : modifiers)
        m->Pause();
}

void CharacterAttachmentCollection::Reset() {
    // Clearing the list drops the members without another step, so their endings do not run; Reset
    // on each takes back state such as the double coins flag.
    for (ICharacterAttachment* m : modifiers)
        m->Reset();
    modifiers.clear();
}

void CharacterAttachmentCollection::PauseInFlypackMode() {
    for (ICharacterAttachment* m : modifiers)
        if (m->ShouldPauseInFlypack()) m->Pause();
}

void CharacterAttachmentCollection::Resume() {
    for (ICharacterAttachment* m : modifiers)
        m->Resume();
}

void CharacterAttachmentCollection::Stop() {
    for (ICharacterAttachment* m : modifiers)
        m->Stop(StopFlag::STOP);
}

void CharacterAttachmentCollection::StopWithNoEnding() {
    for (ICharacterAttachment* m : modifiers)
        m->Stop(StopFlag::STOP_NO_ENDING);
}

void CharacterAttachmentCollection::Update() {
    if (modifiers.empty()) return;
    deadModifiers.clear();
    // The count is fixed before the loop: with two members, a third added during a step waits for
    // the next Update. Indexing also survives the vector growing in that step.
    const size_t n = modifiers.size();
    for (size_t i = 0; i < n; ++i) {
        ICharacterAttachment* m = modifiers[i];
        // A stopped or expired member ends even while a section holds it paused.
        if (m->Paused() && !m->TimerRanOut() && m->Stop() == StopFlag::DONT_STOP) continue;
        stepping_ = m;
        m->Current().Step();
        stepping_ = nullptr;
        // This comes before the Done() check: the fresh routine has not run yet, so a member taken
        // again during its last step stays listed.
        if (restartAfterStep_) {
            restartAfterStep_ = false;
            m->Reset();
            Restart(*m);
        }
        if (m->Current().Done()) deadModifiers.push_back(m);
    }
    for (ICharacterAttachment* dead : deadModifiers)
        modifiers.erase(std::remove(modifiers.begin(), modifiers.end(), dead), modifiers.end());
}
