#pragma once
#include <cstddef>

namespace engine {

/// Recycles the memory of timed tasks' coroutine frames. Every fade, removal and reload is a task, so
/// without this a steady level frame would go to the heap whenever one starts. Freed frames are kept
/// in lists by size (rounded up to 64 bytes) and handed out again; frames above 4 KiB come from the
/// heap each time. One pool per thread; tasks belong to the main thread anyway.
class TaskFramePool {
  public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    /// Frames kept for reuse on this thread (for tests).
    static std::size_t Kept();
};

}  // namespace engine
