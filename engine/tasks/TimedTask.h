#pragma once
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/tasks/TaskFramePool.h"

namespace engine {

class AsyncOperation;

/// What a suspended task waits for.
struct TaskWait {
    enum class Kind { None, ScaledSeconds, RealSeconds, NextFrame, EndOfFrame, NextFixedStep, Until, Async };
    Kind kind = Kind::None;
    double resumeAt = 0;  // on the scaled or real clock
    std::function<bool()> until;
    std::shared_ptr<AsyncOperation> async;
};

/// A routine that runs across frames: a C++20 coroutine owned by a component and started with
/// `Component::StartTask(Routine())`. It runs at once up to its first `co_await`, then resumes
/// after each wait on the frame loop. It ends when it returns, when its owner stops it, or when the
/// owner is disabled or destroyed (its locals are destroyed then).
///
///     TimedTask SpawnWaves() { co_await WaitSeconds(3); ... }
class TimedTask {
public:
    struct promise_type {
        TaskWait wait;
        TimedTask get_return_object() { return TimedTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Coroutine frames come from, and go back to, the task frame pool.
        static void* operator new(std::size_t size) { return TaskFramePool::Allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            TaskFramePool::Free(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedTask() = default;
    explicit TimedTask(Handle h) : handle(h) {}
    TimedTask(TimedTask&& o) noexcept : handle(o.handle) { o.handle = {}; }
    TimedTask& operator=(TimedTask&& o) noexcept;
    TimedTask(const TimedTask&) = delete;
    TimedTask& operator=(const TimedTask&) = delete;
    ~TimedTask();

    /// Hands the coroutine over (to the scheduler).
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    Handle handle;
};

namespace detail {
struct WaitAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedTask::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits `seconds` of scaled time (a time scale of 0 holds it).
detail::WaitAwaiter WaitSeconds(float seconds);
/// Waits `seconds` of unscaled time (headless: simulated unscaled time).
detail::WaitAwaiter WaitRealSeconds(float seconds);
/// Resumes at the next frame.
detail::WaitAwaiter NextFrame();
/// Resumes at the end of this frame, after rendering.
detail::WaitAwaiter EndOfFrame();
/// Resumes after the next fixed (physics) step.
detail::WaitAwaiter NextFixedStep();
/// Resumes at the first frame on which `condition()` is true.
detail::WaitAwaiter WaitUntil(std::function<bool()> condition);
/// Resumes once an asynchronous load is done (or has failed).
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation);

}  // namespace engine
