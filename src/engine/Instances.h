// The enabled instances of one engine component type (cameras, renderers, canvases, particle
// systems), kept by the components themselves from OnEnable to OnDisable so the hosts can walk
// them each frame without searching the world. The order is the order they were enabled in.
#pragma once

#include <algorithm>
#include <vector>

namespace engine {

template <class T>
class Instances {
public:
    static void Add(T* t) {
        auto& l = List();
        if (std::find(l.begin(), l.end(), t) == l.end()) l.push_back(t);
    }
    static void Remove(T* t) { std::erase(List(), t); }
    static const std::vector<T*>& All() { return List(); }

private:
    static std::vector<T*>& List() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace engine
