// The count of heap allocations that bench/AllocationCounter.h keeps, for the sources of a
// program other than the one that includes the counter itself. GAME_COUNTS_ALLOCATIONS is 0 in
// the sanitizer trees, whose own operator new stays in place (nothing is counted there).
#pragma once

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define GAME_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAME_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef GAME_COUNTS_ALLOCATIONS
#define GAME_COUNTS_ALLOCATIONS 1
#endif

namespace bench {
inline std::atomic<long long> allocations{0};
}
