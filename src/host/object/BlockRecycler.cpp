/*
 * Keeps freed blocks in one singly linked list per size class, guarded by a single mutex. Allocate
 * pops the head of the matching list or falls back to the heap, and Free pushes the block back.
 * Both work out the class from the size, so the two sizes must agree.
 */
#include "host/object/BlockRecycler.h"

#include <mutex>
#include <new>

namespace host {

namespace {

#if defined(__SANITIZE_ADDRESS__)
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

constexpr std::size_t kStep = 32;
constexpr std::size_t kClasses = 128;  // up to 4 KiB

struct FreeBlock {
    FreeBlock* next;
};

// Never destroyed: a block may come back while statics are being torn down.
struct Lists {
    std::mutex mutex;
    FreeBlock* head[kClasses] = {};
};
Lists& TheLists() {
    static Lists* lists = new Lists;
    return *lists;
}

// Rounds up to whole steps: 33 bytes gives (33 + 31) / 32 = 2, a 64-byte block.
std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* BlockRecycler::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kRecycle || c >= kClasses) return ::operator new(size);
    Lists& lists = TheLists();
    {
        std::lock_guard<std::mutex> lock(lists.mutex);
        if (FreeBlock* b = lists.head[c]) {
            lists.head[c] = b->next;
            return b;
        }
    }
    // Asks for the full class size, not `size`, because the block may later serve a larger request
    // of its class.
    return ::operator new(c* kStep);
}

void BlockRecycler::Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (!kRecycle || c >= kClasses) {
        ::operator delete(block);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard<std::mutex> lock(lists.mutex);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists.head[c];
    lists.head[c] = b;
}

}  // namespace host
