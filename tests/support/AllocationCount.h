#pragma once
#include <cstdint>

namespace testutil {

/// Heap allocations made so far by the calling thread (operator new, in every form, and the blocks
/// scene objects and components take from `SceneMemory`). The test program replaces the global
/// operator new to count them; other threads (audio, loaders) do not show in the figure.
uint64_t AllocationsOnThisThread();

}  // namespace testutil
