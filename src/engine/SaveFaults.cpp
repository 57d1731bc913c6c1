/*
 * Keeps one record per store name in a list guarded by gMutex, in the order the stores first
 * failed. Failed adds or updates a record, Succeeded flags an existing one, and Describe turns a
 * copy of the list into text.
 */
#include "engine/SaveFaults.h"

#include <algorithm>
#include <mutex>

namespace engine::SaveFaults {
namespace {
std::mutex gMutex;
std::vector<Fault> gFaults;

// The caller holds gMutex, and the pointer is good only until gFaults next grows or is cleared.
Fault* FindLocked(std::string_view store) {
    auto it = std::find_if(gFaults.begin(), gFaults.end(),
                           [&](const Fault& f) { return f.store == store; });
    return it == gFaults.end() ? nullptr : &*it;
}
}  // namespace

void Failed(std::string_view store, std::string_view reason) {
    std::lock_guard lock(gMutex);
    Fault* f = FindLocked(store);
    if (f == nullptr) f = &gFaults.emplace_back(Fault{std::string(store), {}, 0, false});
    f->reason = std::string(reason);
    ++f->failures;
    f->madeGood = false;
}

void Succeeded(std::string_view store) {
    std::lock_guard lock(gMutex);
    // A store with no failure on record stays out of the list.
    if (Fault* f = FindLocked(store)) f->madeGood = true;
}

std::vector<Fault> List() {
    std::lock_guard lock(gMutex);
    return gFaults;
}

std::string Describe() {
    std::string out;
    for (const Fault& f : List()) {
        if (!out.empty()) out += "\n";
        out += "a save of the " + f.store + " failed (" + std::to_string(f.failures) +
               (f.failures == 1 ? " time" : " times") + "; last: " + f.reason + "); " +
               (f.madeGood ? "a later save succeeded" : "its last changes are not saved");
    }
    return out;
}

void Reset() {
    std::lock_guard lock(gMutex);
    gFaults.clear();
}

}  // namespace engine::SaveFaults
