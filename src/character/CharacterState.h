// The character-state pattern: at any moment of a run the runner is in exactly one exclusive
// state (running, dying, a special section). Each state is a component derived from
// `CharacterState`; the run controller `Game` holds the current one, switches it with
// `Game::ChangeState` and advances its step routine by exactly one step per late frame step.
//
// Contract with the run controller:
// - `Begin()` makes a fresh step routine; `ChangeState` calls it once per entry and keeps the
//   routine. The state left gets no exit call; its routine is dropped unfinished.
// - Each late step resumes the routine once, whatever it yielded: waits are time checks inside
//   the routine, not wait objects.
// - Swipes, double taps and fatal hits reach the current state only; none arrive while no state
//   is current.
// The per-frame engine callback of a state disables the component: a state's behaviour runs only
// through its step routine and its handlers.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Enum.h"
#include "engine/Math.h"
#include "engine/Routine.h"

// The gesture directions handed to states. Touch input yields only Up, Down, Left, Right and
// None; the double and diagonal values are declared for gestures nothing produces.
#define CHARACTER_SWIPE_DIR(X)                                                                    \
    X(Up, 0)                                                                                      \
    X(Down, 1)                                                                                    \
    X(Left, 2)                                                                                    \
    X(Right, 3)                                                                                   \
    X(None, 4)                                                                                    \
    X(Doubleleft, 5) X(Doubleright, 6) X(LeftDown, 7) X(LeftUp, 8) X(RightDown, 9) X(RightUp, 10) \
        X(DoubleleftDown, 11) X(DoublerightDown, 12) X(DoublerightUp, 13) X(DoubleleftUp, 14)
ENGINE_ENUM(SwipeDir, CHARACTER_SWIPE_DIR)

// One touch as the run controller recognises it: screen pixels (z 0) and times in seconds of
// the scaled game clock (real time while the tutorial pause holds).
struct Swipe {
    engine::Vector3 start;
    engine::Vector3 end;
    float startTime = 0;
    float endTime = 0;
};

class CharacterState : public engine::Component {
public:
    // ---- lifecycle ----
    // States are stepped only through the run controller: the per-frame callback switches the
    // component off the first time it runs.
    void Update() override { SetEnabled(false); }

    // ---- the run controller's calls ----
    virtual void InitState() {}
    // A fresh step routine for one entry. The base routine yields once and ends.
    virtual engine::Routine Begin();
    virtual void HandleCriticalHit(bool /*isShake*/) {}
    virtual void HandleDoubleTap() {}
    virtual void HandleSwipe(SwipeDir /*swipeDir*/, bool /*withoutCtl*/) {}
    // Whether the timed power-ups should stand still while this state is current (no reader).
    virtual bool PauseActiveModifiers() const { return false; }
    // The class name, as the report and the play scripts name states ("Running", "Die").
    virtual std::string_view StateName() const { return "CharacterState"; }

protected:
    // While the tutorial holds the controls a player's swipe is only recorded for it (true); the
    // swipe the tutorial hands on itself (`withoutCtl`) goes through.
    static bool TutorialTakesSwipe(SwipeDir dir, bool withoutCtl);
    // A left or right swipe moves the runner a lane over `changeTrackLength` of running at the
    // run's speed (at once while the run stands); other swipes do nothing here.
    static void SwipeChangesLane(SwipeDir dir, float changeTrackLength);
};
