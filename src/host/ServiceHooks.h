// Every service hook of the game, by name ("RunHooks::layEmptyPieces"), and whether it is empty.
// A lower library reaches a higher one through these function hooks, which their owners install
// at start-up; an empty one silently does nothing, so the host lists the empty ones once the
// start-up has ended (GameHost) and the host's tests hold them to the pending list
// (PendingHooks.h). A hook added to a header and not to this catalogue fails those tests.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ServiceHook {
    std::string_view name;  // "Struct::member"
    bool (*isEmpty)();
};

// Every hook, grouped by the header that declares it.
std::span<const ServiceHook> ServiceHooks();

// The names of the hooks empty now, in catalogue order, without those that may stay empty.
std::vector<std::string> EmptyServiceHooks();

}  // namespace host
