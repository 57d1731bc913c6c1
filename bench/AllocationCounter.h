// Counts heap allocations of the whole program, so a benchmark can report how many happen per
// iteration. Include it in exactly one source file of a program (the others include
// AllocationCount.h for the count).
#pragma once

#include <cstdlib>
#include <new>

#include "AllocationCount.h"

void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
