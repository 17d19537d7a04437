/*
 * The replaced operator new raises an atomic count before it calls malloc, so a failed request is
 * counted too.
 */
#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

}  // namespace

long bench::AllocationCount() {
    return allocations.load();
}

__attribute__((noinline)) void* operator new(std::size_t size) {
    ++allocations;
    // malloc may return null for zero bytes, so one is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
