// Answers whether a board kind is shown and unlocked, and keeps the board on display. Loads the
// board table on first use when start-up has not.
#pragma once

#include "engine/Event.h"
#include "profile/Helmets.h"

class HelmetManager {
public:
    // The instance, created on first use.
    static HelmetManager& Instance();

    // True unless the kind is hidden until unlocked (or has no row).
    bool isHelmActive(Helmets::HelmType kind) const;
    // Always-unlocked kinds are; others by the profile's board-unlock flag (false without one).
    bool isHelmetUnlocked(Helmets::HelmType kind) const;
    void ChangedDisplayedHelmet(Helmets::HelmType kind);
    Helmets::HelmType CurrentlyDisplayedHelmet() const { return currentlyDisplayedHelmet; }

    Helmets::HelmType currentlyDisplayedHelmet = Helmets::HelmType::notset;
    engine::Event<Helmets::HelmType> OnDisplayedHelmetChange;

private:
    HelmetManager() = default;
    const Helmets::Helm* Row(Helmets::HelmType kind) const;

    mutable bool loadTried_ = false;  // a missing board table is loaded (and logged) once
};
