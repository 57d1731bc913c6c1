// Saves that failed during this run: the preference store and the profile report each failed
// save here, and a later save of the same store that succeeds marks it made good. The hosts read
// the list at the end of a run: a headless run in which a save failed exits with an error naming
// it (a script learns of a failing disk even when a later save got through); the window logs it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::SaveFaults {

struct Fault {
    std::string store;   // what was being saved ("preferences", "profile")
    std::string reason;  // the last failure's reason
    int failures = 0;
    bool madeGood = false;  // a later save of the store succeeded
};

void Failed(std::string_view store, std::string_view reason);
void Succeeded(std::string_view store);
std::vector<Fault> List();
// One line per store whose save failed, with the reason and whether a later save made it good;
// empty when no save failed.
std::string Describe();
void Reset();

}  // namespace engine::SaveFaults
