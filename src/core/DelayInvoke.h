// Delayed actions: run a callback once after a delay in game time (which stands still while the
// time scale is 0) or in real time.
//
// `delayDo` runs the delay on a hidden host object, "DelayInvoke", created on first use and kept
// across scene loads: it joins the world's one list of delayed calls (World::StartDelayedCall),
// owned by the host, and the handle stops it as it would a routine. `start` and
// `startIgnoreTimeScale` only build the delay, for callers that start it on their own component so
// that it dies with them (and keep the handle to stop it). A delay of 0 or less runs the action
// inside the call that starts it.
#pragma once

#include "core/MsgMediator.h"
#include "engine/Component.h"
#include "engine/InlineAction.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class DelayInvoke : public engine::Component {
public:
    // ---- lifecycle ----
    void Awake() override;

    // ---- delayed actions ----
    // Starts on the host: in real time when `ignoreTimeScale`, else in game time. An empty
    // handle when there is no world to run it. A capture of up to engine::InlineAction::kRoom
    // bytes is kept without a heap block.
    static engine::RoutineHandle delayDo(engine::InlineAction action, float delayTime,
                                         bool ignoreTimeScale);
    // Builds a delayed action in game time / real time without starting it.
    static engine::Routine start(Action action, float delayTime);
    static engine::Routine startIgnoreTimeScale(Action action, float delayTime);
    // Stops a delay started by delayDo; an empty handle is ignored.
    static void stopCoroutine(engine::RoutineHandle handle);

    // ---- state ----
    static bool hasInit;                       // true once a host has been made
    static engine::Ref<DelayInvoke> instance;  // the host; reads null when it is gone

private:
    // The host, made when missing; nullptr when there is no world.
    static DelayInvoke* EnsureHost();
};
