// An int used as 32 flags: mask[bit] reads and writes one bit (bit numbers taken modulo 32).
#pragma once

#include <cstdint>

struct IntMask {
    // Lets mask[bit] = on work on a single bit. It holds a reference to the int, so it must not
    // outlive the IntMask.
    class Bit {
    public:
        Bit(int& mask, int bit) : mask_(mask), bit_(bit) {}
        operator bool() const { return (static_cast<uint32_t>(mask_) & Flag(bit_)) != 0; }
        Bit& operator=(bool on) {
            uint32_t m = static_cast<uint32_t>(mask_);
            mask_ = static_cast<int>(on ? (m | Flag(bit_)) : (m & ~Flag(bit_)));
            return *this;
        }

    private:
        int& mask_;
        int bit_;
    };

    IntMask() = default;
    IntMask(int value) : mask(value) {}
    operator int() const { return mask; }

    bool operator[](int bit) const { return (static_cast<uint32_t>(mask) & Flag(bit)) != 0; }
    Bit operator[](int bit) { return Bit(mask, bit); }

    // The & 31 keeps the shift below the 32-bit width, where it would be undefined: bit 33 selects
    // bit 1, and bit -1 selects bit 31.
    static uint32_t Flag(int bit) { return 1u << (static_cast<uint32_t>(bit) & 31u); }

    int mask = 0;
};
