// The enabled instances of one engine component type (cameras, renderers, canvases, particle
// systems), kept by the components themselves from OnEnable to OnDisable so the hosts can walk
// them each frame without searching the world. The order is the order they were enabled in.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class Instances {
public:
    // Each instance is added once, from its OnEnable, and removed once, from its OnDisable
    // (the world never calls OnEnable twice without OnDisable between). A world builds and
    // switches off thousands of renderers at once (every track piece of every city), so Add
    // appends without a search and Remove looks at the oldest entry (a world's teardown removes
    // in creation order) and then from the newest back, over the raw array.
    static void Add(T* t) { List().push_back(t); }
    static void Remove(T* t) {
        auto& l = List();
        if (const size_t i = IndexOf(l, t); i != kNone)
            l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
    }
    static const std::vector<T*>& All() { return List(); }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    static size_t IndexOf(const std::vector<T*>& l, const T* t) {
        T* const* data = l.data();
        if (!l.empty() && data[0] == t) return 0;
        for (size_t i = l.size(); i-- > 0;)
            if (data[i] == t) return i;
        return kNone;
    }
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
