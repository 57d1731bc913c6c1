// Observable values: holders that tell their subscribers when their value changes (observer).
//
// Variable<T>: one comparable value; setting a different value notifies.
// VariableBool: a flag that is true while at least one holder object has claimed it.
// Subscribers add and remove their callbacks on `OnChange` directly. Notification is
// synchronous, in subscription order, with the value current after the change; a subscriber
// that changes the same holder from its callback causes a nested notification.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Event.h"

template <class T>
requires requires(const T& a, const T& b) {
    { a < b } -> std::convertible_to<bool>;
}
class Variable {
public:
    using OnChangeDelegate = std::function<void(T)>;

    explicit Variable(T initialValue) : value(std::move(initialValue)) {}

    const T& Value() const { return value; }
    // Stores `v` in any case; notifies when it orders differently from the old value.
    void SetValue(T v) {
        const bool changed = v < value || value < v;
        value = std::move(v);
        if (changed) FireOnChange();
    }

    // Both re-announce the current value to every subscriber.
    void FireOnChange() { OnChange.Invoke(value); }
    void NotifyOnChange() { FireOnChange(); }

    T value;
    engine::Event<T> OnChange;  // OnChangeDelegate callbacks
};

class VariableBool {
public:
    using OnChangeDelegate = std::function<void(bool)>;

    // Claims the flag for `o` (once per object, by identity).
    void Add(const void* o);
    // Gives up `o`'s claim; nothing when it holds none.
    void Remove(const void* o);
    void Clear();

    bool Value() const { return value; }

    void FireOnChange() { OnChange.Invoke(value); }
    void NotifyOnChange() { FireOnChange(); }

    std::vector<const void*> objects;  // the holders, by identity
    bool value = false;                // true while `objects` is not empty
    engine::Event<bool> OnChange;      // OnChangeDelegate callbacks

private:
    void UpdateValue();
};
