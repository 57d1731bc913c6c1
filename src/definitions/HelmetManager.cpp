/*
 * Answers board questions from the board table and the player profile together; both queries go
 * through Row, which tries to load an empty table at most once.
 */
#include "definitions/HelmetManager.h"

#include "profile/PlayerInfo.h"

HelmetManager& HelmetManager::Instance() {
    static HelmetManager instance;
    return instance;
}

const Helmets::Helm* HelmetManager::Row(Helmets::HelmType kind) const {
    if (Helmets::helmData.empty() && !loadTried_) {  // never read an unloaded table
        loadTried_ = true;
        Helmets::Load();
    }
    return Helmets::Get(kind);
}

bool HelmetManager::isHelmActive(Helmets::HelmType kind) const {
    const Helmets::Helm* row = Row(kind);
    return row != nullptr && row->unlockType != Helmets::UnlockType::hiddenUntillUnlocked;
}

bool HelmetManager::isHelmetUnlocked(Helmets::HelmType kind) const {
    const Helmets::Helm* row = Row(kind);
    // A kind without a row is not refused here; the profile flag decides.
    if (row != nullptr && row->unlockType == Helmets::UnlockType::alwaysUnlocked) return true;
    return PlayerInfo::Instance().IsHelmUnlocked(kind);
}

void HelmetManager::ChangedDisplayedHelmet(Helmets::HelmType kind) {
    // Stored before the event fires, so a listener that reads CurrentlyDisplayedHelmet gets the
    // new kind.
    currentlyDisplayedHelmet = kind;
    OnDisplayedHelmetChange.Invoke(kind);
}
