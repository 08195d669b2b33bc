#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations made through operator new since the program started. Counted only in
/// the benchmarks that link AllocationCounter.cpp, which replaces the global allocator.
uint64_t AllocationCount();
/// Bytes asked for by those allocations.
uint64_t AllocatedBytes();

}  // namespace bench
