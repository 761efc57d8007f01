#include "engine/ads/standin/AdCallbackThread.h"

#include <algorithm>

#include "engine/platform/Threads.h"

namespace engine {

AdCallbackThread::AdCallbackThread() {
    if (Threads::Available) thread = std::thread([this] { Run(); });
}

AdCallbackThread::~AdCallbackThread() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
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
    if (!Threads::Available) RunDueInline();
}

std::vector<AdCallbackThread::Job>::iterator AdCallbackThread::NextDue() {
    auto due = jobs.end();
    for (auto it = jobs.begin(); it != jobs.end(); ++it)
        if (it->due <= clock && (due == jobs.end() || it->order < due->order)) due = it;
    return due;
}

void AdCallbackThread::RunDueInline() {
    std::unique_lock lock(mutex);
    if (running) return;  // a job that advances the clock runs the rest when it is done
    for (;;) {
        auto due = NextDue();
        if (stopping || due == jobs.end()) break;
        auto work = std::move(due->work);
        jobs.erase(due);
        running = true;
        lock.unlock();
        work();
        work = nullptr;
        lock.lock();
        running = false;
    }
}

double AdCallbackThread::Now() const {
    std::lock_guard lock(mutex);
    return clock;
}

void AdCallbackThread::WaitIdle() {
    if (!Threads::Available) {
        RunDueInline();
        return;
    }
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] {
        return stopping || (!running && std::none_of(jobs.begin(), jobs.end(),
                                                     [this](const Job& j) { return j.due <= clock; }));
    });
}

void AdCallbackThread::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        auto due = NextDue();
        if (stopping) break;
        if (due == jobs.end()) {
            idle.notify_all();
            wake.wait(lock);
            continue;
        }
        auto work = std::move(due->work);
        jobs.erase(due);
        running = true;
        lock.unlock();
        work();
        work = nullptr;  // what the job held goes on this thread, outside the lock
        lock.lock();
        running = false;
    }
    idle.notify_all();
}

}  // namespace engine
