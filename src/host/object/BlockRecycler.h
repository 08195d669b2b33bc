#pragma once

#include <cstddef>

namespace host {

/// Free blocks kept by size class (steps of 32 bytes, up to 4 KiB): a freed block goes on
/// its class's list and is handed to the next request of that class. The lists can be
/// stocked ahead, so that the first time more things of a size are alive than ever before
/// takes no new memory then.
class BlockLists {
public:
    static constexpr std::size_t kStep = 32;
    static constexpr std::size_t kClasses = 128;
    /// The most free blocks a class is stocked with (a bound on what stocking costs).
    static constexpr std::size_t kMostStocked = 1024;

    BlockLists() = default;
    BlockLists(const BlockLists&) = delete;
    BlockLists& operator=(const BlockLists&) = delete;
    ~BlockLists();

    /// Whether requests of `size` are kept here (the larger go straight to the heap).
    static bool Holds(std::size_t size) { return ClassOf(size) < kClasses; }

    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size) noexcept;
    /// Makes blocks for requests of `size` until `count` of them (at most kMostStocked)
    /// are free; returns how many it made.
    std::size_t Stock(std::size_t size, std::size_t count);
    /// How many free blocks requests of `size` can take.
    std::size_t Kept(std::size_t size) const;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }
    FreeBlock* m_head[kClasses] = {};
    std::size_t m_kept[kClasses] = {};
};

/// Storage for the host's small, often made and often destroyed things (objects,
/// components, routine frames, event entries): one BlockLists for the process, so that a
/// scene that makes and destroys alike things each stroke stops asking the heap once it
/// has warmed up (or once it has stocked what it knows it will make). Every block goes
/// straight to the heap in sanitizer builds, which must see each lifetime; there stocking
/// does nothing.
class BlockRecycler {
public:
    static void* Allocate(std::size_t size);
    /// `size` is the size the block was asked for with.
    static void Free(void* block, std::size_t size) noexcept;
    /// See BlockLists::Stock.
    static std::size_t Stock(std::size_t size, std::size_t count);
    static std::size_t Kept(std::size_t size);
    /// False in sanitizer builds.
    static bool Recycles();
};

}  // namespace host

/// Class-level operator new and delete through the BlockRecycler.
#define HOST_RECYCLED_STORAGE                                                                     \
    static void* operator new(std::size_t size) { return ::host::BlockRecycler::Allocate(size); } \
    static void operator delete(void* p, std::size_t size) noexcept { ::host::BlockRecycler::Free(p, size); }
