#pragma once
#include <future>

namespace engine::Threads {

/// Whether this build can start threads: the browser build runs on one, so work that has its own
/// thread on the desktop runs inline there.
#ifdef __EMSCRIPTEN__
inline constexpr bool Available = false;
#else
inline constexpr bool Available = true;
#endif

/// Launch policy for independent work: a thread of its own where there are threads, else run by the
/// first `get()`.
inline std::launch Background() { return Available ? std::launch::async : std::launch::deferred; }

}  // namespace engine::Threads
