/*
 * Runs queued jobs one at a time on a private thread, once a clock pushed in from outside reaches
 * their due time. `Schedule` and `AdvanceClock` change the shared state under one mutex and wake
 * the thread. `Run` picks a due job, works on it with the mutex released, and signals `idle` when
 * nothing is due.
 */
#include "engine/ads/standin/AdCallbackThread.h"

#include <algorithm>

namespace engine {

AdCallbackThread::AdCallbackThread() : thread([this] { Run(); }) {}

AdCallbackThread::~AdCallbackThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    thread.join();
}

void AdCallbackThread::Schedule(double delay, std::function<void()> job) {
    {
        std::lock_guard lock(mutex);
        jobs.push_back({clock + std::max(0.0, delay), nextOrder++, std::move(job)});
    }
    wake.notify_all();
}

void AdCallbackThread::AdvanceClock(double now) {
    {
        std::lock_guard lock(mutex);
        clock = std::max(clock, now);
    }
    wake.notify_all();
}

double AdCallbackThread::Now() const {
    std::lock_guard lock(mutex);
    return clock;
}

void AdCallbackThread::WaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] {
        return stopping || (!running && std::none_of(jobs.begin(), jobs.end(),
                                                     [this](const Job& j) { return j.due <= clock; }));
    });
}

void AdCallbackThread::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        auto due = jobs.end();
        // Among due jobs the first scheduled wins, not the earliest due: at clock 5, order 0 due
        // at 4 runs before order 1 due at 3.
        for (auto it = jobs.begin(); it != jobs.end(); ++it)
            if (it->due <= clock && (due == jobs.end() || it->order < due->order)) due = it;
        if (stopping) break;
        if (due == jobs.end()) {
            idle.notify_all();
            wake.wait(lock);
            continue;
        }
        auto work = std::move(due->work);
        jobs.erase(due);
        running = true;
        // Released so the job can call `Schedule` or `Now`, which lock this non-recursive mutex.
        lock.unlock();
        work();
        work = nullptr;  // what the job held goes on this thread, outside the lock
        lock.lock();
        running = false;
    }
    idle.notify_all();
}

}  // namespace engine
