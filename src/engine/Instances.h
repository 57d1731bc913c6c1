// The enabled instances of one engine component type (cameras, renderers, canvases, particle
// systems), kept by the components themselves from OnEnable to OnDisable so the hosts can walk
// them each frame without searching the world. The order is the order they were enabled in.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace engine {

template <class T>
class Instances {
public:
    // Each instance is added once, from its OnEnable, and removed once, from its OnDisable
    // (the world never calls OnEnable twice without OnDisable between). A world builds and
    // switches off thousands of renderers at once (every track piece of every city), so Add
    // appends without a search and Remove looks at the oldest entry first (a world's teardown
    // removes in creation order) and then from the newest back, over the raw array. The oldest
    // entry leaves by moving the list's start, not the whole array: a teardown of n renderers
    // costs n steps, not n squared; the dead front is dropped once it is half the array.
    static void Add(T* t) { State().list.push_back(t); }
    static void Remove(T* t) {
        auto& s = State();
        const size_t i = IndexOf(s, t);
        if (i == kNone) return;
        if (i == s.head) {
            ++s.head;
            if (s.head == s.list.size()) {
                s.list.clear();
                s.head = 0;
            } else if (s.head >= 64 && s.head * 2 >= s.list.size()) {
                s.list.erase(s.list.begin(), s.list.begin() + static_cast<std::ptrdiff_t>(s.head));
                s.head = 0;
            }
            return;
        }
        s.list.erase(s.list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // Valid until the next Add or Remove of this type.
    static std::span<T* const> All() {
        const auto& s = State();
        return {s.list.data() + s.head, s.list.size() - s.head};
    }

private:
    struct Store {
        std::vector<T*> list;
        size_t head = 0;  // entries before it have left
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);
    static size_t IndexOf(const Store& s, const T* t) {
        T* const* data = s.list.data();
        const size_t n = s.list.size();
        if (s.head < n && data[s.head] == t) return s.head;
        for (size_t i = n; i-- > s.head;)
            if (data[i] == t) return i;
        return kNone;
    }
    static Store& State() {
        static Store store;
        return store;
    }
};

}  // namespace engine
