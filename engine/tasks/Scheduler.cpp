/*
 * Keeps component coroutines and named delayed calls in two lists and runs the due ones as the
 * frame step methods walk them. Starting a task runs it at once to its first wait; later walks
 * check the stored wait against the clocks and the frame number, so SetFrame and AdvanceClocks
 * have to come before a frame's walks. Work run by a walk may start, stop or cancel other work, so
 * records are only marked while depth is above zero, and Compact removes them after the outermost
 * walk.
 */
#include "engine/tasks/Scheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/AsyncOperation.h"

namespace engine {
namespace {
Scheduler* current = nullptr;
}

struct Scheduler::TaskRecord {
    uint64_t id;
    Component* owner;
    // Liveness is asked of this id, since the owner pointer may dangle once the component is
    // destroyed; the pointer itself is only compared.
    HandleTable::Id ownerId;
    TimedTask::Handle coro;
    uint64_t frameRegistered;
    // The wait the task stopped at, as far as the walks need it: a copy kept beside the record, so
    // that asking whether a task is due does not reach into its coroutine frame.
    TaskWait::Kind waitKind = TaskWait::Kind::None;
    double resumeAt = 0;
    bool running = false;
    // Set to keep the task from resuming; finished means that the coroutine frame is destroyed as
    // well and Compact may recycle the record.
    bool cancelled = false;
    bool finished = false;
};

struct Scheduler::InvokeRecord {
    Component* owner;
    HandleTable::Id ownerId;
    std::string operation;
    double due;
    float rate;
    bool repeating;
    uint64_t frameRegistered;
    bool cancelled;
};

Scheduler::Scheduler() {
    current = this;
    invokes.reserve(256);  // a level's delayed calls: no growth in its first busy moments
}
Scheduler::~Scheduler() {
    for (auto& t : tasks)
        if (t->coro) t->coro.destroy();
    if (current == this) current = nullptr;
}

Scheduler& Scheduler::Current() { return *current; }
double Scheduler::ScaledNow() { return current ? current->scaledClock : 0; }
double Scheduler::RealNow() { return current ? current->realClock : 0; }

void Scheduler::AdvanceClocks(double scaledDelta, double realDelta) {
    scaledClock += scaledDelta;
    realClock += realDelta;
}

TaskHandle Scheduler::Start(Component& owner, TimedTask task) {
    TimedTask::Handle h = task.Release();
    if (!h) return {};
    std::unique_ptr<TaskRecord> record;
    if (spareRecords.empty()) {
        record = std::make_unique<TaskRecord>();
    } else {
        record = std::move(spareRecords.back());
        spareRecords.pop_back();
        *record = TaskRecord{};
    }
    record->id = nextTaskId++;
    record->owner = &owner;
    record->ownerId = owner.Handle();
    record->coro = h;
    record->frameRegistered = frameNumber;
    // The record sits on the heap, so this reference holds even when the task starts others and
    // the vector grows.
    TaskRecord& r = *record;
    tasks.push_back(std::move(record));
    TaskHandle handle{r.id};
    // Runs at once up to its first wait, like a plain call.
    Resume(r);
    return handle;
}

void Scheduler::Resume(TaskRecord& r) {
    r.running = true;
    r.coro.promise().wait = {};
    r.coro.resume();
    r.running = false;
    // Counted from this frame, so RunFrameWaits leaves the new wait alone until a later one.
    r.frameRegistered = frameNumber;
    // A task that stops itself is still executing at that point, so Stop only flags it and its
    // frame is destroyed here, after it has suspended.
    if (r.coro.done() || r.cancelled) {
        r.coro.destroy();
        r.coro = {};
        r.finished = true;
        return;
    }
    const TaskWait& w = r.coro.promise().wait;
    r.waitKind = w.kind;
    r.resumeAt = w.resumeAt;
}

void Scheduler::Stop(TaskHandle handle) {
    for (auto& t : tasks) {
        if (t->id != handle.id || t->finished) continue;
        t->cancelled = true;
        if (!t->running) {
            t->coro.destroy();
            t->coro = {};
            t->finished = true;
        }
    }
    // Inside a walk the vector must keep its indexes, so removal waits for the walk's own Compact.
    if (depth == 0) Compact();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& t : tasks) {
        if (t->owner != &owner || t->finished) continue;
        t->cancelled = true;
        if (!t->running) {
            t->coro.destroy();
            t->coro = {};
            t->finished = true;
        }
    }
    if (depth == 0) Compact();
}

bool Scheduler::IsRunning(TaskHandle handle) const {
    for (const auto& t : tasks)
        if (t->id == handle.id) return !t->finished && !t->cancelled;
    return false;
}

size_t Scheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& t : tasks) n += !t->finished && !t->cancelled;
    return n;
}

void Scheduler::Invoke(Component& owner, std::string_view operation, float delay, float rate, bool repeating) {
    if (!owner.HasOperation(operation)) {
        Log::Error(std::string("Invoke: ") + owner.TypeName() + " has no operation \"" + std::string(operation) + "\"");
        return;
    }
    // Negative delays and rates count as zero. The current frame is recorded so that even a zero
    // delay runs in a later frame.
    invokes.push_back({&owner, owner.Handle(), std::string(operation), scaledClock + std::max(0.0f, delay),
                       std::max(0.0f, rate), repeating, frameNumber, false});
}

void Scheduler::CancelInvoke(const Component& owner, std::string_view operation) {
    // Only marks, so an operation can cancel itself or others while RunDelayedCalls walks by
    // index; the records go at the next Compact.
    for (auto& i : invokes)
        if (i.owner == &owner && (operation.empty() || i.operation == operation)) i.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, std::string_view operation) const {
    for (const auto& i : invokes)
        if (!i.cancelled && i.owner == &owner && (operation.empty() || i.operation == operation)) return true;
    return false;
}

void Scheduler::Forget(const Component& owner) {
    StopAll(owner);
    CancelInvoke(owner, {});
}

void Scheduler::ResumeWhere(bool (*due)(const TaskRecord&, const Scheduler&)) {
    ++depth;
    // Tasks started during this walk sit behind `end` and wait for the next one.
    size_t end = tasks.size();
    for (size_t i = 0; i < end; ++i) {
        // The records lie scattered over the heap: ask for the next one while this one is looked at.
        if (i + 1 < end) __builtin_prefetch(tasks[i + 1].get());
        TaskRecord& r = *tasks[i];
        if (r.finished || r.cancelled || r.running) continue;
        if (!HandleTable::IsAlive(r.ownerId)) {
            r.cancelled = true;
            continue;
        }
        if (due(r, *this)) Resume(r);
    }
    --depth;
    Compact();
}

void Scheduler::RunFixedStepWaits() {
    // No frame test here: a task that waits for fixed steps in a loop resumes once per call, even
    // several times in one frame.
    ResumeWhere([](const TaskRecord& r, const Scheduler&) {
        return r.waitKind == TaskWait::Kind::NextFixedStep;
    });
}

void Scheduler::RunFrameWaits() {
    ResumeWhere([](const TaskRecord& r, const Scheduler& s) {
        if (r.frameRegistered >= s.frameNumber) return false;
        switch (r.waitKind) {
            case TaskWait::Kind::ScaledSeconds: return s.scaledClock >= r.resumeAt;
            case TaskWait::Kind::RealSeconds: return s.realClock >= r.resumeAt;
            case TaskWait::Kind::NextFrame: return true;
            case TaskWait::Kind::Until: {
                const TaskWait& w = r.coro.promise().wait;
                // An empty condition counts as met, so the task goes on instead of waiting for
                // ever.
                return !w.until || w.until();
            }
            case TaskWait::Kind::Async: {
                const TaskWait& w = r.coro.promise().wait;
                // A failed operation also ends the wait; the task has to look at failed itself.
                return !w.async || w.async->isDone || w.async->failed;
            }
            default: return false;
        }
    });
}

void Scheduler::RunEndOfFrameWaits() {
    ResumeWhere([](const TaskRecord& r, const Scheduler&) {
        return r.waitKind == TaskWait::Kind::EndOfFrame;
    });
}

void Scheduler::RunDelayedCalls() {
    ++depth;
    size_t end = invokes.size();
    for (size_t i = 0; i < end; ++i) {
        // Copy out: a call may add invokes and move the vector.
        InvokeRecord call = invokes[i];
        if (call.cancelled || call.frameRegistered >= frameNumber || scaledClock < call.due) continue;
        if (!HandleTable::IsAlive(call.ownerId)) {
            invokes[i].cancelled = true;
            continue;
        }
        // The record is updated before the call, so IsInvoking no longer counts a single call
        // while it runs. A repeat counts from now: with rate 1, a call due at 2.0 but run at clock
        // 2.3 is next due at 3.3.
        if (call.repeating) {
            invokes[i].due = scaledClock + call.rate;
            invokes[i].frameRegistered = frameNumber;
        } else {
            invokes[i].cancelled = true;
        }
        call.owner->CallOperation(call.operation);
    }
    --depth;
    Compact();
}

void Scheduler::Compact() {
    if (depth > 0) return;
    // Finished records are kept for the next tasks, so that starting one needs no allocation.
    size_t kept = 0;
    // Live records slide forward in start order: with finished A, live B, finished C and live D, B
    // moves to slot 0, D to slot 1, and the resize drops the emptied rest.
    for (size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i]->finished)
            spareRecords.push_back(std::move(tasks[i]));
        else if (i != kept)
            tasks[kept++] = std::move(tasks[i]);
        else
            ++kept;
    }
    tasks.resize(kept);
    std::erase_if(invokes, [](const InvokeRecord& i) { return i.cancelled; });
}

}  // namespace engine
