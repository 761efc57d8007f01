/*
 * Drives the engine's frame loop with chosen frame times and checks the order of Awake, OnEnable,
 * Start and the frame hooks, when a destroy lands, how clocks and fixed steps follow the time
 * scale, and which components the walk visits. Small probe components count their hook calls or
 * append labels to a shared journal, which the tests compare with exact numbers or sequences. The
 * expected counts rest on a default frame of 1/60 s and a fixed step of 0.02 s. Spawner and Acting
 * write to the journal without a null check, so it must be set before their first frame.
 */
#include "engine/EngineFixture.h"

#include <functional>
#include <map>
#include <utility>

using namespace engine;
using testutil::EngineTest;
using testutil::Recorder;

namespace {
/// Counts the fixed steps that happened before its Start.
class StartProbe : public Component {
    FORTRESS_COMPONENT(StartProbe)
public:
    // Starts at -1 so that a Start that did not run cannot pass for one that ran before any fixed
    // step, which leaves 0.
    int fixedBeforeStart = -1;
    int fixedSteps = 0;
    void Start() override { fixedBeforeStart = fixedSteps; }
    void FixedUpdate() override { ++fixedSteps; }
};

/// Instantiates a recorder from inside Update, once.
class Spawner : public Component {
    FORTRESS_COMPONENT(Spawner)
public:
    std::vector<std::string>* journal = nullptr;
    bool done = false;
    void Update() override {
        if (done) return;
        // Set before the object is made, so later frames return early and the journal gets a
        // single "spawned".
        done = true;
        auto& o = GetTransform().Object().GetScene().CreateObject("late");
        // The owning object is already active, so Awake and OnEnable run inside this call, while
        // the recorder's journal is still null. Start and the frame hooks come later and do get
        // recorded.
        auto& r = o.AddComponent<Recorder>();
        r.journal = journal;
        r.label = "late";
        r.logFrames = true;
        journal->push_back("spawned");
    }
};
}  // namespace

TEST_F(EngineTest, CreationRunsAwakeAndOnEnableAtOnceAndStartBeforeTheFirstFrame) {
    auto& o = scene().CreateObject("a");
    auto& r = o.AddComponent<Recorder>();
    // AddComponent on a live object: Awake ran before the fields were set, so re-run the check below
    // through a second component that has its journal from the start.
    (void)r;
    auto& o2 = scene().CreateObject("b");
    // Deactivating before AddComponent holds back Awake, which leaves time to set the journal and
    // label that Awake and OnEnable will write with.
    o2.SetActive(false);
    auto& r2 = o2.AddComponent<Recorder>();
    r2.journal = &journal;
    r2.label = "b";
    r2.logFrames = true;
    EXPECT_TRUE(journal.empty()) << "an inactive object wakes only when activated";
    o2.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Awake", "b:OnEnable"}));
    // A frame of exactly one fixed step, so the expected list holds a single FixedUpdate between
    // Start and Update.
    Frames(1, 0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:Awake", "b:OnEnable", "b:Start", "b:FixedUpdate", "b:Update",
                                                 "b:LateUpdate"}));
}

TEST_F(EngineTest, StartRunsBeforeTheFirstPhysicsStep) {
    auto& probe = scene().CreateObject("p").AddComponent<StartProbe>();
    // 0.1 / 0.02 = 5. If Start ran after the physics steps, fixedBeforeStart would read 5 instead
    // of 0.
    Frames(1, 0.1f);  // five fixed steps in the first frame
    EXPECT_EQ(probe.fixedBeforeStart, 0);
    EXPECT_EQ(probe.fixedSteps, 5);
}

TEST_F(EngineTest, AComponentCreatedDuringUpdateStartsNextFrame) {
    auto& s = scene().CreateObject("s").AddComponent<Spawner>();
    s.journal = &journal;
    Frames(1);
    // The late recorder logs its frames, so this list also shows that it got no Start, Update or
    // LateUpdate in the frame that created it.
    EXPECT_EQ(journal, (std::vector<std::string>{"spawned"})) << "its Awake and OnEnable ran before it had a journal";
    journal.clear();
    Frames(1);
    ASSERT_FALSE(journal.empty());
    // Only the first entry is compared: Start must come ahead of whatever frame hooks the same
    // frame adds after it.
    EXPECT_EQ(journal.front(), "late:Start");
}

TEST_F(EngineTest, DeactivationStopsTasksButNotDelayedCalls) {
    auto& o = scene().CreateObject("a");
    auto& r = o.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "a";
    int ticks = 0;
    struct Ticker {
        // Takes the counter by reference, and the coroutine keeps that reference across
        // suspensions, so the caller's variable must outlive the task.
        static TimedTask Run(int& t) {
            for (;;) {
                ++t;
                co_await NextFrame();
            }
        }
    };
    r.StartTask(Ticker::Run(ticks));
    // Due after 0.05 s, about three default frames, so it is still pending when the object is
    // deactivated one frame later.
    r.Invoke("Ping", 0.05f);
    Frames(1);
    // Two increments: one from the stretch up to the first co_await and one from a single
    // resumption.
    EXPECT_EQ(ticks, 2);
    o.SetActive(false);
    // Ten frames are about 0.17 s, well past the delay of the call, and a task still alive would
    // have counted about ten more.
    Frames(10);
    EXPECT_EQ(ticks, 2) << "the task stopped with the deactivation";
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a:Ping"), journal.end()) << "the delayed call survived";
    o.SetActive(true);
    Frames(3);
    EXPECT_EQ(ticks, 2) << "a stopped task does not come back";
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameAndExpiresHandles) {
    auto& o = scene().CreateObject("a");
    auto& child = o.CreateChild("child");
    auto& r = child.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = "c";
    // Handles to the parent object and to a component on its child, to show that destroying the
    // parent expires both.
    Ref<SceneObject> obj(&o);
    Ref<Recorder> comp(&r);
    Frames(1);
    // Drops the entries from start-up, leaving the journal to hold just what the destroy causes.
    journal.clear();
    // Only marks the object. The references o and r stay usable until the next frame ends, after
    // which only the handles may be asked.
    Destroy(o);
    EXPECT_TRUE(obj) << "still there until the frame ends";
    EXPECT_TRUE(o.IsDestroyPending());
    Frames(1);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_EQ(comp.Get(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy"}));
    EXPECT_EQ(scene().Roots().size(), 0u);
}

TEST_F(EngineTest, TimeScaleZeroGivesNoFixedStepsAndTwoGivesTwice) {
    auto& probe = scene().CreateObject("p").AddComponent<StartProbe>();
    Frames(60);
    int normal = probe.fixedSteps;
    // 60 frames of 1/60 s make one second, and 1 / 0.02 = 50 steps.
    EXPECT_EQ(normal, 50);
    Time::timeScale = 0;
    Frames(60);
    EXPECT_EQ(probe.fixedSteps, normal);
    Time::timeScale = 2;
    Frames(60);
    // One more real second at scale 2 is two scaled seconds, hence 100 further steps. The paused
    // second in between left nothing to catch up.
    EXPECT_EQ(probe.fixedSteps, normal + 100);
}

TEST_F(EngineTest, ClocksFollowTheSimulatedFrameTimeAndCapLongFrames) {
    Frames(30);
    EXPECT_NEAR(Time::time, 0.5f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime, 0.5f, 1e-4f);
    Time::timeScale = 0;
    Frames(30);
    EXPECT_NEAR(Time::time, 0.5f, 1e-4f);
    // The unscaled clock went on through the pause: 30 + 30 frames of 1/60 s make 1 s, while the
    // scaled clock stayed at 0.5.
    EXPECT_NEAR(Time::unscaledTime, 1.0f, 1e-4f);
    engine.Frame(5.0f);
    // A frame of 5 s counts as 1/3 s, which bounds how much simulated time one long stall can add.
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0f / 3.0f, 1e-6f);
    Time::timeScale = -3;
    engine.Frame(0.1f);
    EXPECT_EQ(Time::deltaTime, 0.0f) << "a negative time scale acts as a pause";
}

namespace {
/// A base that counts its frames; the concrete types below inherit its hooks without redeclaring them.
class Ticking : public Component {
public:
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
};
// Overrides nothing itself, so its hook mask has to pick up the Update and LateUpdate of its base.
class InheritsTicks : public Ticking {
    FORTRESS_COMPONENT(InheritsTicks)
};
// Start is not one of the hooks in the mask, so this type is expected to report 0.
class OnlyStarts : public Component {
    FORTRESS_COMPONENT(OnlyStarts)
public:
    void Start() override {}
};
}  // namespace

// FrameHooks gives a bit mask of the frame hooks a type implements. The components are built
// without a scene or an object, so the mask cannot depend on either.
TEST(FrameHooks, ATypeListsTheHooksItOverridesOrInherits) {
    struct Case {
        const char* type;
        std::unique_ptr<Component> component;
        uint8_t hooks;
    };
    Case cases[] = {
        {"OnlyStarts", std::make_unique<OnlyStarts>(), 0},
        {"StartProbe", std::make_unique<StartProbe>(), kFixedUpdateHook},
        {"Spawner", std::make_unique<Spawner>(), kUpdateHook},
        {"InheritsTicks", std::make_unique<InheritsTicks>(), kUpdateHook | kLateUpdateHook},
        {"Recorder", std::make_unique<Recorder>(), kFixedUpdateHook | kUpdateHook | kLateUpdateHook},
    };
    for (const auto& c : cases) EXPECT_EQ(c.component->FrameHooks(), c.hooks) << c.type;
}

TEST_F(EngineTest, InheritedHooksRunAndDestroyedComponentsLeaveTheFrameWalk) {
    auto& o = scene().CreateObject("ticks");
    auto& kept = o.AddComponent<InheritsTicks>();
    auto& gone = scene().CreateObject("gone").AddComponent<InheritsTicks>();
    Frames(2, 0.02f);
    EXPECT_EQ(kept.updates, 2);
    EXPECT_EQ(kept.lateUpdates, 2);
    EXPECT_EQ(gone.updates, 2);
    // gone is a plain reference that dangles once this destroy lands, so nothing below reads it.
    Destroy(gone.Object());
    Frames(1, 0.02f);  // the destroy lands at the end of this frame: the memory goes after it
    Frames(2, 0.02f);  // walking a freed component here is what the sanitizer builds catch
    // 2 frames before the destroy, 1 during it and 2 after make 5: the removal neither skipped nor
    // repeated the neighbour that stays.
    EXPECT_EQ(kept.updates, 5);
    kept.SetEnabled(false);
    Frames(1, 0.02f);
    EXPECT_EQ(kept.updates, 5) << "a disabled component is skipped";
}

namespace {
/// Notes its label in Update and, once, runs what it was given to do there.
class Acting : public Component {
    FORTRESS_COMPONENT(Acting)
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void()> once;
    void Update() override {
        // The label goes in before the action runs, so a component that disables itself in the
        // action still shows up for this frame.
        journal->push_back(label);
        // The action is moved out and the member emptied before the call, so it runs once and
        // could install a follow-up without being overwritten. An empty function tests false and
        // is skipped.
        if (auto act = std::exchange(once, nullptr)) act();
    }
};
}  // namespace

TEST_F(EngineTest, TheUpdateWalkFollowsWhatItsHooksEnableAndDisableInCreationOrder) {
    std::map<std::string, Acting*> units;
    // This array sets the creation order. The map sorts by name, but it is used for lookup only.
    for (const char* name : {"early", "first", "self", "skipped", "last"}) {
        auto& a = scene().CreateObject(name).AddComponent<Acting>();
        a.journal = &journal;
        a.label = name;
        units[name] = &a;
    }
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "first", "self", "skipped", "last"}));
    units["early"]->SetEnabled(false);
    // Switches "last" off through its object rather than the component, so both ways of leaving
    // the walk are covered.
    units["last"]->Object().SetActive(false);
    units["first"]->once = [&] {
        units["last"]->Object().SetActive(true);  // later in the walk: runs this frame
        units["skipped"]->SetEnabled(false);       // later too: does not
    };
    units["self"]->once = [&] {
        units["self"]->SetEnabled(false);
        units["first"]->SetEnabled(false);  // already walked past
        units["early"]->SetEnabled(true);   // earlier in the walk: waits for the next frame
    };
    journal.clear();
    Frames(1);
    // "first" and "self" had already logged when they were disabled, "skipped" was disabled before
    // its turn, and "last" was activated before its own.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "self", "last"}));
    journal.clear();
    Frames(1);
    // "early" comes back ahead of "last": a component enabled again takes its place by creation,
    // not by when it was enabled.
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "last"}));
}

namespace {
/// Counts its frames and can doze off (sit out the frame hooks while enabled).
class Dozing : public Component {
    FORTRESS_COMPONENT(Dozing)
public:
    int updates = 0, lateUpdates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lateUpdates; }
    // True makes the component idle and false wakes it, without touching its enabled state.
    void Doze(bool off) { SetIdle(off); }
};
}  // namespace

TEST_F(EngineTest, AnIdleComponentSitsOutTheFrameHooksUntilWokenEvenAcrossARenable) {
    // Created before the dozer so that its Update comes first in the walk, which the waking at the
    // end relies on.
    auto& waker = scene().CreateObject("waker").AddComponent<Acting>();
    waker.journal = &journal;
    auto& dozer = scene().CreateObject("dozer").AddComponent<Dozing>();
    Frames(1);
    EXPECT_EQ(dozer.updates, 1);
    dozer.Doze(true);
    Frames(2);
    EXPECT_EQ(dozer.updates, 1);
    EXPECT_EQ(dozer.lateUpdates, 1);
    dozer.SetEnabled(false);
    dozer.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(dozer.updates, 1) << "still idle after being enabled again";
    waker.once = [&] { dozer.Doze(false); };  // woken by an earlier one: this frame's walk reaches it
    Frames(1);
    EXPECT_EQ(dozer.updates, 2);
    // Waking happens during the Update walk, so the LateUpdate of that same frame already includes
    // the dozer.
    EXPECT_EQ(dozer.lateUpdates, 2);
    EXPECT_FALSE(dozer.IsIdle());
}
