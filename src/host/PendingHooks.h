// The service hooks the assembled game may still leave empty, kept in one place.
//
// A pending hook belongs to a feature of the game not built yet: the entry names that feature,
// and the change that builds it installs the hook and removes the entry, so the list only
// shrinks and is empty when the game is complete. The host's tests boot the real game and fail
// on an empty hook that is not listed here and on a listed hook that is no longer empty.
//
// A few hooks may stay empty for good: observers and replaceable defaults, whose empty state is
// the game's own behaviour. They are listed apart with the reason, and the start-up's list of
// empty hooks leaves them out.
#pragma once

#include <span>
#include <string_view>

namespace host {

struct PendingHook {
    std::string_view hook;     // "Struct::member", as in ServiceHooks()
    std::string_view feature;  // the feature that will install it, or why it may stay empty
};

// Empty until the feature is built.
std::span<const PendingHook> PendingHooks();

// Empty by design: `feature` says why.
std::span<const PendingHook> HooksThatMayStayEmpty();

bool MayStayEmpty(std::string_view hook);

}  // namespace host
