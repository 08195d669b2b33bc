/*
 * Hands out memory blocks and keeps freed ones in linked lists by size class, so that a later
 * request of the same class reuses one. BlockLists does the list work without locking;
 * BlockRecycler guards one shared instance with a mutex and uses the global operators when
 * recycling is off or the size is not held. A block must be freed with the size it was requested
 * with, because its list is worked out from that size.
 */
#include "host/object/BlockRecycler.h"

#include <algorithm>
#include <mutex>
#include <new>

namespace host {

BlockLists::~BlockLists() {
    for (FreeBlock*& head : m_head) {
        while (FreeBlock* b = head) {
            head = b->next;
            ::operator delete(b);
        }
    }
}

void* BlockLists::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    if (FreeBlock* b = m_head[c]) {
        m_head[c] = b->next;
        --m_kept[c];
        return b;
    }
    // Reserves the full class size, not the size asked for, so the block fits any later request of
    // its class.
    return ::operator new(c * kStep);
}

void BlockLists::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    // The link is written into the freed block itself, overwriting its first bytes.
    auto* b = static_cast<FreeBlock*>(block);
    b->next = m_head[c];
    m_head[c] = b;
    ++m_kept[c];
}

// Fills up to `count` instead of adding it: with 3 kept and a count of 5 it makes 2 and returns 2.
std::size_t BlockLists::Stock(std::size_t size, std::size_t count) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return 0;
    count = std::min(count, kMostStocked);
    std::size_t made = 0;
    while (m_kept[c] < count) {
        auto* b = static_cast<FreeBlock*>(::operator new(c * kStep));
        b->next = m_head[c];
        m_head[c] = b;
        ++m_kept[c];
        ++made;
    }
    return made;
}

std::size_t BlockLists::Kept(std::size_t size) const {
    const std::size_t c = ClassOf(size);
    return c < kClasses ? m_kept[c] : 0;
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
// With recycling off, each freed block reaches the address sanitizer, which can then report later
// use of it.
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

// Never destroyed: a block may come back while statics are being torn down.
struct Shared {
    std::mutex mutex;
    BlockLists lists;
};
Shared& TheLists() {
    static Shared* shared = new Shared;
    return *shared;
}

}  // namespace

void* BlockRecycler::Allocate(std::size_t size) {
    if (!kRecycle || !BlockLists::Holds(size)) return ::operator new(size);
    Shared& s = TheLists();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lists.Allocate(size);
}

void BlockRecycler::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (!kRecycle || !BlockLists::Holds(size)) {
        ::operator delete(block);
        return;
    }
    Shared& s = TheLists();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lists.Free(block, size);
}

std::size_t BlockRecycler::Stock(std::size_t size, std::size_t count) {
    if (!kRecycle) return 0;
    Shared& s = TheLists();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lists.Stock(size, count);
}

std::size_t BlockRecycler::Kept(std::size_t size) {
    if (!kRecycle) return 0;
    Shared& s = TheLists();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lists.Kept(size);
}

bool BlockRecycler::Recycles() { return kRecycle; }

}  // namespace host
