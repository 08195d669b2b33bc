#pragma once

#include <cstdint>

namespace app {

/// Heap allocations made through operator new since the program started. Counted only in
/// the programs that link AllocationCounter.cpp, which replaces the global allocator.
uint64_t AllocationCount();
/// Bytes asked for by those allocations.
uint64_t AllocatedBytes();

}  // namespace app
