// The static message bus: publish and subscribe between the economy, payment, kitchen, mail and
// language events and the screens that redraw on them.
//
// Two separate lists: the main list and the track-object list (only the track coins, for the
// double-coin messages). A send calls every receiver of one list synchronously, newest
// registration first; nothing is queued, so a message with no receiver is lost.
//
// Receivers may unregister or register while a message is being delivered: removal during a
// send only blanks the entry (the list is compacted when the outermost send ends), and a
// receiver added during a send is first called by the next one. A receiver that is an
// engine object (a component implementing MsgMediator), or that names its owner object, is held
// through a weak handle: once the object is gone its entry is skipped and dropped. Other
// receivers must unregister themselves before they die.
#pragma once

#include <any>
#include <cstddef>

#include "core/MsgMediator.h"
#include "core/MsgType.h"
#include "engine/Object.h"

class MsgFacade {
public:
    // ---- the main list ----
    // Appends unless already registered. `owner`: the object whose life the receiver shares;
    // when null and the receiver is itself an engine object, that object.
    static void registorMediator(MsgMediator* mediator, const engine::Object* owner = nullptr);
    static void removeMediator(MsgMediator* mediator);
    static void sendMsg(MsgType msgId, const std::any& body = {}, const Action& action1 = {},
                        const Action& action2 = {});

    // ---- the track-object list ----
    static void registorTrackObjMediator(MsgMediator* mediator,
                                         const engine::Object* owner = nullptr);
    static void removeTrackObjMediator(MsgMediator* mediator);
    static void sendTrackObjMsg(MsgType msgId, const std::any& body = {},
                                const Action& action1 = {}, const Action& action2 = {});

    // ---- inspection ----
    // Live and not-yet-dropped entries of each list (entries of destroyed receivers count until
    // a send reaches them).
    static size_t mediatorCount();
    static size_t trackObjMediatorCount();
};
