#pragma once
// Counts every allocation of the process (global operator new is replaced in AllocationCounter.cpp), so
// that a benchmark can show its steady-state frames allocate nothing.

namespace bench {

long AllocationCount();

}  // namespace bench
