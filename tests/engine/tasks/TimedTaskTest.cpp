/*
 * Drives coroutine tasks frame by frame and checks when each kind of wait resumes, how tasks end,
 * and how calls by name are repeated and cancelled. Waiter records a clock value after each wait,
 * and the tests compare those marks with the number of frames run.
 */
#include "engine/EngineFixture.h"

using namespace engine;
using testutil::EngineTest;

namespace {
class Waiter : public Component {
    FORTRESS_COMPONENT(Waiter)
public:
    std::vector<float> marks;  // scaled clock at each resume
    TimedTask Scaled(float wait, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitSeconds(wait);
            marks.push_back(Time::time);
        }
    }
    TimedTask Real(float wait) {
        co_await WaitRealSeconds(wait);
        marks.push_back(Time::unscaledTime);
    }
    // The coroutine holds a reference to j across its waits, so the vector must outlive the task.
    TimedTask EndThenFixed(std::vector<std::string>& j) {
        co_await EndOfFrame();
        j.push_back("end");
        co_await NextFixedStep();
        j.push_back("fixed");
    }
};
}  // namespace

TEST_F(EngineTest, ScaledWaitsResumeOnTheFirstFrameAtOrAfterTheirTimeWithoutCarryingOvershoot) {
    auto& w = scene().CreateObject("w").AddComponent<Waiter>();
    w.StartTask(w.Scaled(0.1f, 3));
    Frames(60);
    ASSERT_EQ(w.marks.size(), 3u);
    // 0.1 s is 6 frames of 1/60 s; each wait counts from the frame it resumed on.
    EXPECT_NEAR(w.marks[0], 0.1f, 1.0f / 60.0f + 1e-4f);
    // Each gap is measured from the previous resume, so it may exceed the wait by less than one
    // frame but never fall short of it beyond rounding.
    for (size_t i = 1; i < w.marks.size(); ++i) {
        EXPECT_GE(w.marks[i] - w.marks[i - 1], 0.1f - 1e-4f);
        EXPECT_LT(w.marks[i] - w.marks[i - 1], 0.1f + 1.0f / 60.0f);
    }
}

TEST_F(EngineTest, ScaledWaitsHoldAtTimeScaleZeroAndHalveAtTwo) {
    auto& w = scene().CreateObject("w").AddComponent<Waiter>();
    Time::timeScale = 0;
    w.StartTask(w.Scaled(1.0f, 1));
    Frames(120);
    EXPECT_TRUE(w.marks.empty());
    Time::timeScale = 2;
    // At double speed 29 frames add 29 * 2/60 = 0.97 scaled seconds, just short of 1; two more
    // reach 1.03.
    Frames(29);
    EXPECT_TRUE(w.marks.empty());
    Frames(2);
    ASSERT_EQ(w.marks.size(), 1u);
    // The unscaled clock also counts the 120 held frames: 2 s plus 31/60 s is about 2.52.
    EXPECT_NEAR(Time::unscaledTime, 2.0f + 0.5f, 0.02f);
}

TEST_F(EngineTest, RealTimeWaitsIgnoreTheTimeScale) {
    auto& w = scene().CreateObject("w").AddComponent<Waiter>();
    Time::timeScale = 0;
    w.StartTask(w.Real(0.5f));
    // 29 frames are 0.483 s and 31 are 0.517 s, so the resume falls between the two checks.
    Frames(29);
    EXPECT_TRUE(w.marks.empty());
    Frames(2);
    ASSERT_EQ(w.marks.size(), 1u);
    EXPECT_NEAR(w.marks[0], 0.5f, 1.0f / 60.0f + 1e-4f);
}

TEST_F(EngineTest, EndOfFrameAndFixedStepWaits) {
    std::vector<std::string> j;
    auto& w = scene().CreateObject("w").AddComponent<Waiter>();
    w.StartTask(w.EndThenFixed(j));
    EXPECT_TRUE(j.empty());
    Frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"end"}));
    // The fixed step wait begins at the end of the first frame, so it can only finish in the
    // second.
    Frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"end", "fixed"}));
}

TEST_F(EngineTest, StopTaskEndsItAndDestroyEndsAllOfTheOwner) {
    auto& o = scene().CreateObject("w");
    auto& w = o.AddComponent<Waiter>();
    TaskHandle h = w.StartTask(w.Scaled(0.05f, 100));
    w.StartTask(w.Scaled(0.05f, 100));
    Frames(10);
    // Read now because w belongs to o, which is destroyed below. Ten frames are 0.167 s, enough
    // for a 0.05 s wait to end.
    size_t before = w.marks.size();
    w.StopTask(h);
    // Stopping takes effect at once, with no frame in between, and leaves the owner's other task
    // running.
    EXPECT_FALSE(engine.GetScheduler().IsRunning(h));
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 1u);
    Destroy(o);
    Frames(1);
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);
    EXPECT_GE(before, 1u);
}

TEST_F(EngineTest, DelayedAndRepeatingCallsByName) {
    auto& r = scene().CreateObject("r").AddComponent<testutil::Recorder>();
    r.journal = &journal;
    r.label = "r";
    r.InvokeRepeating("Ping", 0.1f, 0.25f);
    Frames(60);  // 1 s: calls at ~0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Ping"), 4);
    EXPECT_TRUE(r.IsInvoking("Ping"));
    r.CancelInvoke("Ping");
    Frames(60);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r:Ping"), 4);
    LogCapture log;
    // An unknown name is reported as a logged error.
    r.Invoke("Nope", 0);
    EXPECT_TRUE(log.Contains("no operation \"Nope\"", LogLevel::Error));
}
