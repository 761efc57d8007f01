#pragma once
#include <cstddef>
#include <cstdint>
#include <new>

namespace engine {

/// Where scene objects and components live. A frame walks them unit after unit, and most of its time
/// goes to fetching their memory: carved one after another out of large blocks of their own (backed
/// by huge pages where the system offers them), the objects and components of one copy of a
/// template sit side by side, away from the strings and lists they own, so a crowd's frame touches
/// fewer pages. A freed block goes on a free list of its size and is handed out again before the
/// blocks grow. Blocks are never given back to the system.
///
/// `SceneObject` and `Component` (and so every component type) take their memory from here through
/// their own `operator new`; nothing else needs to call it.
class SceneMemory {
  public:
    static void* Allocate(std::size_t bytes);
    static void Release(void* p, std::size_t bytes) noexcept;
    /// Blocks handed out to the calling thread so far, from here or from the ordinary heap: what the
    /// allocation counters of the tests and benchmarks add to their count of `operator new`, since
    /// blocks taken here never reach it.
    static std::uint64_t HandedOutOnThisThread();
};

/// The allocation functions of a class that lives in `SceneMemory` (put them in its public part).
#define FORTRESS_SCENE_MEMORY                                                                      \
    static void* operator new(std::size_t bytes) { return ::engine::SceneMemory::Allocate(bytes); } \
    static void operator delete(void* p, std::size_t bytes) noexcept {                              \
        ::engine::SceneMemory::Release(p, bytes);                                                   \
    }                                                                                               \
    /* Over-aligned types (none so far) keep the ordinary heap. */                                  \
    static void* operator new(std::size_t bytes, std::align_val_t a) { return ::operator new(bytes, a); } \
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

}  // namespace engine
