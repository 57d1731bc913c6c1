// A fixed-capacity ring buffer that overwrites its oldest element when full. It never allocates
// after construction.
#pragma once

#include <charconv>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/GlobalInit.h"

template <class T>
class CircleQueue {
public:
    // Storage for `cap` elements; a capacity below 1 is logged and made 1.
    explicit CircleQueue(int cap) {
        if (cap < 1) {
            GlobalInit::LogError("CircleQueue: capacity " + std::to_string(cap) +
                                 " is too small; using 1");
            cap = 1;
        }
        data.assign(static_cast<size_t>(cap), T{});
    }

    int Count() const { return size; }
    int Capacity() const { return static_cast<int>(data.size()); }

    void Push(const T& val) {
        data[static_cast<size_t>(tail)] = val;
        tail = NextIndex(tail);
        if (size == Capacity())
            head = tail;  // full: the oldest element was just overwritten
        else
            ++size;
    }

    // Removes the oldest element into `val`; false (and the default value) when empty.
    bool Pop(T& val) {
        if (size == 0) {
            val = T{};
            return false;
        }
        val = data[static_cast<size_t>(head)];
        data[static_cast<size_t>(head)] = T{};
        head = NextIndex(head);
        --size;
        return true;
    }
    T Pop() {
        T val{};
        Pop(val);
        return val;
    }

    // The idx-th oldest element (for 0 <= idx < Count).
    T operator[](int idx) const {
        int cap = Capacity();
        return data[static_cast<size_t>(((idx + head) % cap + cap) % cap)];
    }

    // The newest element, or the default value when empty.
    T TailValue() const { return size == 0 ? T{} : data[static_cast<size_t>(PrevIndex(tail))]; }
    // The oldest element, or the default value when empty.
    T FrontValue() const { return size == 0 ? T{} : data[static_cast<size_t>(head)]; }

    // "CircleQueue{ a, b, c }": every storage slot in storage order, empty ones as the default.
    std::string ToString() const {
        std::string out = "CircleQueue{ ";
        for (size_t i = 0; i < data.size(); ++i) {
            if (i > 0) out += ", ";
            out += SlotText(data[i]);
        }
        out += " }";
        return out;
    }

private:
    int NextIndex(int idx) const { return idx + 1 >= Capacity() ? 0 : idx + 1; }
    int PrevIndex(int idx) const { return idx == 0 ? Capacity() - 1 : idx - 1; }

    static std::string SlotText(const T& v) {
        if constexpr (std::is_floating_point_v<T>) {
            char buf[64];
            auto [end, error] = std::to_chars(buf, buf + sizeof(buf), v);
            return error == std::errc() ? std::string(buf, end) : std::string("?");
        } else {
            std::ostringstream os;
            os << v;
            return os.str();
        }
    }

    std::vector<T> data;  // the storage; its length is the capacity
    int head = 0;         // index of the oldest element
    int tail = 0;         // index where the next push writes
    int size = 0;         // number of elements held
};
