#pragma once
// Counts every heap allocation the program makes, by replacing the global allocation functions. Include it
// from exactly one source file of a test or benchmark program; read AllocationCount() before and after the
// code under watch. AddressSanitizer brings its own allocator, so under it nothing is replaced and
// kCountsAllocations is false.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace platform {

namespace detail {
inline std::atomic<long> allocationCount{0};
}  // namespace detail

inline long AllocationCount() {
    return detail::allocationCount.load();
}

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCountsAllocations = false;
#else
inline constexpr bool kCountsAllocations = true;
#endif

}  // namespace platform

#if !defined(__SANITIZE_ADDRESS__)
// Kept out of line: inlined, the compiler would pair the counted new with the free inside delete and warn of
// a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    platform::detail::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
