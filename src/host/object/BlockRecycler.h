#pragma once

#include <cstddef>

namespace host {

/// Storage for the host's small, often made and often destroyed things (objects,
/// components, routine frames, event entries): a freed block is kept by its size class and
/// handed to the next request of that class, so that a scene that makes and destroys alike
/// things each stroke stops asking the heap once it has warmed up. Blocks above the
/// largest class, and every block in sanitizer builds (which must see each lifetime), go
/// straight to the heap.
class BlockRecycler {
public:
    static void* Allocate(std::size_t size);
    /// `size` is the size the block was asked for with.
    static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace host

/// Class-level operator new and delete through the BlockRecycler.
#define HOST_RECYCLED_STORAGE                                                                     \
    static void* operator new(std::size_t size) { return ::host::BlockRecycler::Allocate(size); } \
    static void operator delete(void* p, std::size_t size) noexcept { ::host::BlockRecycler::Free(p, size); }
