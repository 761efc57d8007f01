/*
 * Ends a coroutine's life and builds the waits it can await. A TimedTask owns its coroutine frame
 * until Scheduler::Start releases it; the wait functions only describe a wait, which
 * Scheduler::Resume reads once the coroutine has suspended.
 */
#include "engine/tasks/TimedTask.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"

namespace engine {

void TimedTask::promise_type::unhandled_exception() {
    // No exception may cross a frame callback: log it and let the task end.
    try {
        // Rethrown because only a catch clause can tell the exception's type; once this handler
        // returns, the coroutine runs to its end and Resume destroys it.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("timed task failed: ") + e.what());
    } catch (...) {
        Log::Error("timed task failed");
    }
}

TimedTask& TimedTask::operator=(TimedTask&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

TimedTask::~TimedTask() {
    if (handle) handle.destroy();
}

detail::WaitAwaiter WaitSeconds(float seconds) {
    // The deadline is fixed at the call: 0.5 seconds at clock 10.0 gives 10.5, whenever the result
    // is awaited.
    return {{TaskWait::Kind::ScaledSeconds, Scheduler::ScaledNow() + static_cast<double>(seconds), {}, {}}};
}
detail::WaitAwaiter WaitRealSeconds(float seconds) {
    return {{TaskWait::Kind::RealSeconds, Scheduler::RealNow() + static_cast<double>(seconds), {}, {}}};
}
detail::WaitAwaiter NextFrame() { return {{TaskWait::Kind::NextFrame, 0, {}, {}}}; }
detail::WaitAwaiter EndOfFrame() { return {{TaskWait::Kind::EndOfFrame, 0, {}, {}}}; }
detail::WaitAwaiter NextFixedStep() { return {{TaskWait::Kind::NextFixedStep, 0, {}, {}}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
    return {{TaskWait::Kind::Until, 0, std::move(condition), {}}};
}
detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> operation) {
    return {{TaskWait::Kind::Async, 0, {}, std::move(operation)}};
}

}  // namespace engine
