/*
 * Passes work from other threads to the frame loop through a mutex-guarded vector that is swapped
 * out and run as a batch.
 */
#include "engine/tasks/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    queued.push_back(std::move(work));
}

int MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queued);
    }
    // Runs without the lock, so the work itself may call Post without deadlocking on the mutex.
    for (auto& work : batch) work();
    return static_cast<int>(batch.size());
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex);
    return queued.empty();
}

bool PostToMainThread(const MainThreadPoster& poster, std::function<void()> work) {
    auto queue = poster.lock();
    if (!queue) return false;
    queue->Post(std::move(work));
    return true;
}

}  // namespace engine
