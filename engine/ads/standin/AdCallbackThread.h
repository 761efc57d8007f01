#pragma once
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// The stand-in network's own thread: it runs each job once the network's clock reaches the job's
/// time, as a real SDK answers from its own thread some time after a request. The clock is the
/// game's unscaled clock, pushed in by the frame loop, so a headless run sees the same delays in
/// simulated time that a window sees in real time.
class AdCallbackThread {
  public:
    AdCallbackThread();
    ~AdCallbackThread();  // runs no more jobs; waits for the one running
    AdCallbackThread(const AdCallbackThread&) = delete;
    AdCallbackThread& operator=(const AdCallbackThread&) = delete;

    /// Runs `job` on the thread `delay` seconds from the clock's current reading.
    void Schedule(double delay, std::function<void()> job);
    void AdvanceClock(double now);
    double Now() const;
    /// Blocks until no job is due at the current clock (tests use it to wait for answers).
    void WaitIdle();

  private:
    struct Job {
        double due;
        uint64_t order;
        std::function<void()> work;
    };
    void Run();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Job> jobs;
    double clock = 0;
    uint64_t nextOrder = 0;
    bool running = false;  // a job is being run
    bool stopping = false;
    std::thread thread;
};

}  // namespace engine
