/*
 * Derives a flag from a list of holders, refreshing it after each edit made by these methods.
 */
#include "core/Variable.h"

void VariableBool::Add(const void* o) {
    if (std::find(objects.begin(), objects.end(), o) == objects.end()) objects.push_back(o);
    UpdateValue();
}

void VariableBool::Remove(const void* o) {
    auto it = std::find(objects.begin(), objects.end(), o);
    if (it == objects.end()) return;
    objects.erase(it);
    UpdateValue();
}

void VariableBool::Clear() {
    objects.clear();
    UpdateValue();
}

void VariableBool::UpdateValue() {
    const bool now = !objects.empty();
    // Only the first claim and the last release get past this line, so further holders cause no
    // notification.
    if (now == value) return;
    value = now;
    FireOnChange();
}
