#include "engine/scene/SceneMemory.h"

#include <array>
#include <mutex>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

namespace {

constexpr std::size_t kGrain = 16;          // every size is rounded up to this, and so aligned to it
constexpr std::size_t kLargest = 4096;      // bigger ones go to the ordinary heap
constexpr std::size_t kBlock = 2u << 20;    // one huge page

struct FreeSlot {
    FreeSlot* next;
};

struct Memory {
    std::mutex lock;  // scenes may be built on a loading thread
    std::array<FreeSlot*, kLargest / kGrain + 1> free{};
    char* next = nullptr;
    char* end = nullptr;
};

// Made once and never destroyed: objects may still be released during the program's exit.
Memory& TheMemory() {
    static Memory* memory = new Memory;
    return *memory;
}

thread_local std::uint64_t handedOut = 0;

std::size_t Rounded(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain * kGrain; }

void Grow(Memory& m) {
    char* block = static_cast<char*>(::operator new(kBlock, std::align_val_t(kBlock)));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(block, kBlock, MADV_HUGEPAGE);  // a hint: where the system says no, the block stays as it is
#endif
    m.next = block;
    m.end = block + kBlock;
}

// Under the address sanitizer every object keeps the ordinary heap, so that a use after free is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

}  // namespace

std::uint64_t SceneMemory::HandedOutOnThisThread() { return handedOut; }

void* SceneMemory::Allocate(std::size_t bytes) {
    const std::size_t size = Rounded(bytes ? bytes : 1);
    if (!kPooled || size > kLargest) return ::operator new(bytes);  // counted as any other
    ++handedOut;
    Memory& m = TheMemory();
    std::lock_guard guard(m.lock);
    FreeSlot*& head = m.free[size / kGrain];
    if (head) {
        FreeSlot* slot = head;
        head = slot->next;
        return slot;
    }
    if (static_cast<std::size_t>(m.end - m.next) < size) Grow(m);
    void* p = m.next;
    m.next += size;
    return p;
}

void SceneMemory::Release(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    const std::size_t size = Rounded(bytes ? bytes : 1);
    if (!kPooled || size > kLargest) {
        ::operator delete(p);
        return;
    }
    Memory& m = TheMemory();
    std::lock_guard guard(m.lock);
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = m.free[size / kGrain];
    m.free[size / kGrain] = slot;
}

}  // namespace engine
