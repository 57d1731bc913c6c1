// The receiver side of the message bus (see MsgFacade).
#pragma once

#include <any>
#include <functional>

#include "core/MsgType.h"

// A parameterless callback, as the bus and the delayed actions take them.
using Action = std::function<void()>;

// A receiver of bus messages. `body` is empty or holds one value or object (an int billing id,
// a bool, an InShopType, a pointer to a data object); the two callbacks are always empty as the
// game sends them and no receiver uses them.
class MsgMediator {
public:
    virtual ~MsgMediator() = default;
    virtual void handleMsg(MsgType msgId, const std::any& body, const Action& action1,
                           const Action& action2) = 0;
};
