#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tasks/TimedTask.h"

namespace engine {

class Component;

/// Runs the timed tasks and delayed calls of every component. A wait never resumes in the frame in
/// which it began (end-of-frame and fixed-step waits aside); it resumes on the first frame at or after
/// its time, and the next wait counts from that frame, so overshoot does not carry over.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler& Current();
    /// The clocks the waits count on (double precision, so that long runs keep their timing).
    static double ScaledNow();
    static double RealNow();

    void AdvanceClocks(double scaledDelta, double realDelta);
    void SetFrame(uint64_t frame) { frameNumber = frame; }

    TaskHandle Start(Component& owner, TimedTask task);
    void Stop(TaskHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(TaskHandle handle) const;
    size_t RunningCount() const;

    void Invoke(Component& owner, std::string_view operation, float delay, float rate, bool repeating);
    void CancelInvoke(const Component& owner, std::string_view operation);  // empty name: all
    bool IsInvoking(const Component& owner, std::string_view operation) const;
    /// Forgets everything of a component that is being destroyed.
    void Forget(const Component& owner);

    // Frame steps.
    void RunFixedStepWaits();
    void RunDelayedCalls();
    void RunFrameWaits();
    void RunEndOfFrameWaits();

private:
    struct TaskRecord;
    struct InvokeRecord;
    void Resume(TaskRecord& r);
    void ResumeWhere(bool (*due)(const TaskRecord&, const Scheduler&));
    void Compact();

    std::vector<std::unique_ptr<TaskRecord>> tasks;
    std::vector<std::unique_ptr<TaskRecord>> spareRecords;  // finished, kept for reuse
    std::vector<InvokeRecord> invokes;
    uint64_t nextTaskId = 1;
    uint64_t frameNumber = 0;
    double scaledClock = 0;
    double realClock = 0;
    int depth = 0;  // > 0 while walking the lists
};

}  // namespace engine
