#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

/// Work handed to the frame loop from other threads (platform SDKs call back on their own threads).
/// `Post` may be called from any thread; the engine runs what was posted at the start of its next
/// frame, in posting order, on the frame loop. Work posted while the queue runs waits for the frame
/// after.
class MainThreadQueue {
  public:
    void Post(std::function<void()> work);
    /// Runs everything posted so far; returns how many ran.
    int RunPending();
    bool Empty() const;

  private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> queued;
};

/// A handle for posting from another thread that stays safe after the engine has gone: posting to a
/// queue whose engine was destroyed drops the work.
using MainThreadPoster = std::weak_ptr<MainThreadQueue>;

/// Posts through a handle; false when the engine is gone and the work was dropped.
bool PostToMainThread(const MainThreadPoster& poster, std::function<void()> work);

}  // namespace engine
