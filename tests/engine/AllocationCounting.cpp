// Counts this test program's heap allocations (bench::allocations), so that a test can show a
// repeated call allocating nothing. The sanitizer trees keep their own operator new.
#include "../../bench/AllocationCount.h"

#if GAME_COUNTS_ALLOCATIONS
#include "../../bench/AllocationCounter.h"
#endif
