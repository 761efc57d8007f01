#include "engine/animation/Animator.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/EngineFixture.h"

using namespace engine;

namespace {

/// Takes animation events and notes them in the journal.
class EventSink : public Component {
    FORTRESS_COMPONENT(EventSink)
  public:
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onJump;
    void E0() { Note("E0"); }
    void E1() { Note("E1"); }
    void E2() { Note("E2"); }
    void E3() { Note("E3"); }
    void E4() { Note("E4"); }
    void Jump() {
        Note("Jump");
        if (onJump) onJump();
    }
    void DeclareOperations(Operations& ops) override {
        ops.Add("E0", &EventSink::E0);
        ops.Add("E1", &EventSink::E1);
        ops.Add("E2", &EventSink::E2);
        ops.Add("E3", &EventSink::E3);
        ops.Add("E4", &EventSink::E4);
        ops.Add("Jump", &EventSink::Jump);
    }
    void Note(const char* what) {
        if (journal) journal->push_back(what);
    }
};

/// A component property that clips can reach, as sprites and texts offer their colours.
class Tint : public Component {
    FORTRESS_COMPONENT(Tint)
  public:
    float alpha = 1;
    float* AnimatableFloat(std::string_view p) override { return p == "alpha" ? &alpha : nullptr; }
};

using Events = std::vector<std::pair<float, std::string>>;

/// Adds a state of the same name as its clip.
AnimationClip& AddState(AnimatorController& c, const std::string& name, float length, bool loop,
                        const Events& events = {}) {
    AnimationClip clip(name, length, loop);
    for (const auto& [t, op] : events) clip.Event(t, op);
    c.AddState(name, name);
    return const_cast<AnimationClip&>(c.AddClip(std::move(clip)));
}

int Count(const std::vector<std::string>& j, const std::string& what) {
    return static_cast<int>(std::count(j.begin(), j.end(), what));
}

class AnimatorTest : public testutil::EngineTest {
  protected:
    SceneObject& unit = scene().CreateObject("unit");
    EventSink& sink = AttachSink();

    EventSink& AttachSink() {
        auto& s = unit.AddComponent<EventSink>();
        s.journal = &journal;
        return s;
    }
    Animator& Run(std::shared_ptr<AnimatorController> c, SceneObject* on = nullptr) {
        auto& a = (on ? *on : unit).AddComponent<Animator>();
        a.SetController(std::move(c));
        return a;
    }
    /// The first frame enters the default state without moving the clip; later ones move it by `dt`.
    void Enter() { Frames(1); }
};

std::shared_ptr<AnimatorController> NewController(const std::string& name) {
    return std::make_shared<AnimatorController>(name);
}

}  // namespace

// ---- events ---------------------------------------------------------------------------------

TEST_F(AnimatorTest, EventsFireOnceEachEvenWhenAFrameJumpsOverThem) {
    for (float scale : {1.0f, 2.0f, 3.5f}) {
        SCOPED_TRACE(scale);
        journal.clear();
        auto c = NewController("once");
        AddState(*c, "A", 1.0f, false,
                 {{0.013f, "E1"}, {0.5f, "E2"}, {0.999f, "E3"}, {1.0f, "E4"}, {0.0f, "E0"}});
        Animator& a = Run(c);
        Time::timeScale = scale;
        Enter();
        Frames(120);  // well past the clip's end
        EXPECT_EQ(journal, (std::vector<std::string>{"E0", "E1", "E2", "E3", "E4"}));
        Destroy(a);
        Frames(1);
    }
}

TEST_F(AnimatorTest, ALoopingClipFiresEachEventOncePerLoopAndTheEndBeforeTheStartAcrossTheWrap) {
    auto c = NewController("loop");
    AddState(*c, "A", 0.4f, true, {{0.0f, "E0"}, {0.2f, "E2"}, {0.39f, "E3"}});
    Run(c);
    Time::timeScale = 2;  // 1/30 s of clip per frame: the wrap frames hold both E3 and the next E0
    Enter();
    Frames(57);  // 1.9 s of clip time
    EXPECT_EQ(Count(journal, "E0"), 5) << "on entry and at 0.4, 0.8, 1.2, 1.6";
    EXPECT_EQ(Count(journal, "E2"), 5);
    EXPECT_EQ(Count(journal, "E3"), 4);
    for (size_t i = 0; i < journal.size(); ++i) {
        static const char* order[] = {"E0", "E2", "E3"};
        EXPECT_EQ(journal[i], order[i % 3]) << "at " << i;
    }
}

TEST_F(AnimatorTest, AnEventAtTimeZeroFiresWhenItsStateIsEntered) {
    auto c = NewController("entry");
    AddState(*c, "A", 1.0f, false, {{0.0f, "E0"}});
    AddState(*c, "B", 1.0f, false, {{0.0f, "E1"}});
    c->Trigger("go");
    c->AddTransition("A", "B").When("go", AnimatorConditionMode::If);
    Animator& a = Run(c);
    EXPECT_TRUE(journal.empty()) << "the state is entered at the first Update, when the object is awake";
    Enter();
    EXPECT_EQ(journal, (std::vector<std::string>{"E0"}));
    a.SetTrigger("go");
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"E0", "E1"}));
    Frames(30);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(AnimatorTest, EventsReachEveryComponentThatDeclaresTheOperationAndAMissingOneWarnsOnce) {
    auto& second = unit.AddComponent<EventSink>();
    second.journal = &journal;
    unit.AddComponent<Tint>();  // declares nothing
    auto c = NewController("receivers");
    AddState(*c, "A", 0.25f, true, {{0.1f, "E1"}, {0.2f, "Nobody"}});
    Run(c);
    LogCapture log;
    Enter();
    Frames(60);  // four loops
    EXPECT_EQ(Count(journal, "E1"), 8) << "two receivers, four loops";
    int warnings = 0;
    for (const auto& line : log.Lines()) warnings += line.text.find("\"Nobody\"") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateEndsTheOldClipsEventsForThatFrame) {
    auto c = NewController("jump");
    AddState(*c, "A", 1.0f, false, {{0.1f, "Jump"}, {0.1f, "E1"}, {0.2f, "E2"}});
    AddState(*c, "B", 1.0f, false, {{0.0f, "E3"}});
    Animator& a = Run(c);
    sink.onJump = [&] { a.Play("B"); };
    Enter();
    Frames(1, 0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Jump", "E3"}));
    EXPECT_EQ(a.CurrentStateName(), "B");
}

// ---- transitions ------------------------------------------------------------------------------

TEST_F(AnimatorTest, TransitionsFireOnEveryKindOfParameter) {
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    struct Case {
        const char* label;
        T type;
        float byDefault;
        M mode;
        float threshold;
        std::function<void(Animator&)> set;
        bool fires;
    };
    const Case cases[] = {
        {"trigger set", T::Trigger, 0, M::If, 0, [](Animator& a) { a.SetTrigger("p"); }, true},
        {"trigger set and reset", T::Trigger, 0, M::If, 0,
         [](Animator& a) {
             a.SetTrigger("p");
             a.ResetTrigger("p");
         },
         false},
        {"bool true", T::Bool, 0, M::If, 0, [](Animator& a) { a.SetBool("p", true); }, true},
        {"bool false", T::Bool, 0, M::If, 0, [](Animator& a) { a.SetBool("p", false); }, false},
        {"bool cleared", T::Bool, 1, M::IfNot, 0, [](Animator& a) { a.SetBool("p", false); }, true},
        {"bool still set", T::Bool, 1, M::IfNot, 0, [](Animator&) {}, false},
        {"float above", T::Float, 0, M::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.6f); }, true},
        {"float at, not above", T::Float, 0, M::Greater, 0.5f, [](Animator& a) { a.SetFloat("p", 0.5f); },
         false},
        {"float below", T::Float, 1, M::Less, 0.5f, [](Animator& a) { a.SetFloat("p", 0.4f); }, true},
        {"float at, not below", T::Float, 1, M::Less, 0.5f, [](Animator& a) { a.SetFloat("p", 0.5f); },
         false},
        {"float equal", T::Float, 0, M::Equals, 2, [](Animator& a) { a.SetFloat("p", 2); }, true},
        {"float near", T::Float, 0, M::Equals, 2, [](Animator& a) { a.SetFloat("p", 2.01f); }, false},
        {"int above", T::Int, 0, M::Greater, 1, [](Animator& a) { a.SetInteger("p", 2); }, true},
        {"int at", T::Int, 0, M::Greater, 1, [](Animator& a) { a.SetInteger("p", 1); }, false},
        {"int equal", T::Int, 0, M::Equals, 3, [](Animator& a) { a.SetInteger("p", 3); }, true},
        {"int other", T::Int, 0, M::NotEqual, 0, [](Animator& a) { a.SetInteger("p", -1); }, true},
        {"int same", T::Int, 0, M::NotEqual, 0, [](Animator& a) { a.SetInteger("p", 0); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        auto c = NewController(std::string("kinds ") + k.label);
        c->parameters.push_back({"p", k.type, k.byDefault});
        AddState(*c, "A", 1.0f, true);
        AddState(*c, "B", 1.0f, true);
        c->AddTransition("A", "B").When("p", k.mode, k.threshold);
        auto& holder = scene().CreateObject(k.label);
        Animator& a = Run(c, &holder);
        Enter();
        ASSERT_EQ(a.CurrentStateName(), "A");
        k.set(a);
        Frames(1);
        EXPECT_EQ(a.CurrentStateName(), k.fires ? "B" : "A");
    }
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnlyByTheTransitionItFires) {
    auto c = NewController("consume");
    c->Trigger("t").Bool("go");
    AddState(*c, "A", 1.0f, true);
    AddState(*c, "B", 0.1f, false);
    AddState(*c, "C", 1.0f, true);
    c->AddTransition("A", "B").When("go", AnimatorConditionMode::If);
    c->AddTransition("B", "C").When("t", AnimatorConditionMode::If);
    Animator& a = Run(c);
    Enter();
    a.SetTrigger("t");
    Frames(5);
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_TRUE(a.GetBool("t")) << "no transition from A uses it: it waits";
    a.SetBool("go", true);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_TRUE(a.GetBool("t")) << "the bool's transition leaves the trigger alone";
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "C");
    EXPECT_FALSE(a.GetBool("t"));
}

TEST_F(AnimatorTest, AConsumedTriggerDoesNotFireAgainOnReturn) {
    auto c = NewController("return");
    c->Trigger("hit");
    AddState(*c, "Idle", 1.0f, true);
    AddState(*c, "Hit", 0.1f, false);
    c->AddTransition("Idle", "Hit").When("hit", AnimatorConditionMode::If);
    c->AddTransition("Hit", "Idle").ExitTime(1);
    Animator& a = Run(c);
    Enter();
    a.SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "Hit");
    Frames(10);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
    Frames(10);
    EXPECT_EQ(a.CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipToPlayThatFraction) {
    for (bool fromAnyState : {false, true}) {
        SCOPED_TRACE(fromAnyState);
        auto c = NewController(fromAnyState ? "exit from any state" : "exit");
        AddState(*c, "A", 1.0f, false);
        AddState(*c, "B", 1.0f, true);
        (fromAnyState ? c->AddAnyStateTransition("B") : c->AddTransition("A", "B")).ExitTime(0.75f);
        auto& holder = scene().CreateObject(c->name);
        Animator& a = Run(c, &holder);
        Enter();
        Frames(42);  // 0.7 s
        EXPECT_EQ(a.CurrentStateName(), "A");
        Frames(6);  // 0.8 s
        EXPECT_EQ(a.CurrentStateName(), "B");
    }
}

TEST_F(AnimatorTest, ALoopingStateWithAnExitTimeLeavesOnlyWhereALoopPassesIt) {
    auto c = NewController("loop exit");
    c->Bool("done");
    AddState(*c, "A", 1.0f, true);
    AddState(*c, "B", 1.0f, true);
    c->AddTransition("A", "B").ExitTime(0.5f).When("done", AnimatorConditionMode::If);
    Animator& a = Run(c);
    Enter();
    Frames(42);  // normalised 0.7: past this loop's exit point
    a.SetBool("done", true);
    Frames(42);  // 1.4
    EXPECT_EQ(a.CurrentStateName(), "A");
    Frames(12);  // 1.6
    EXPECT_EQ(a.CurrentStateName(), "B");
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateFirstButNotTheirOwnUnlessAllowed) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf);
        journal.clear();
        auto c = NewController("any");
        c->Trigger("hit");
        AddState(*c, "A", 1.0f, true);
        AddState(*c, "B", 1.0f, true);
        AddState(*c, "Hit", 1.0f, true, {{0.0f, "E0"}});
        c->AddTransition("A", "B").When("hit", AnimatorConditionMode::If);  // loses to the any-state one
        c->AddAnyStateTransition("Hit").When("hit", AnimatorConditionMode::If).ToSelf(toSelf);
        auto& holder = scene().CreateObject("holder");
        holder.AddComponent<EventSink>().journal = &journal;
        Animator& a = Run(c, &holder);
        Enter();
        a.SetTrigger("hit");
        Frames(1);
        EXPECT_EQ(a.CurrentStateName(), "Hit");
        a.Play("B");
        a.SetTrigger("hit");
        Frames(1);
        EXPECT_EQ(a.CurrentStateName(), "Hit");
        Frames(30);
        journal.clear();
        a.SetTrigger("hit");
        Frames(1);
        if (toSelf) {
            EXPECT_EQ(journal, (std::vector<std::string>{"E0"})) << "re-entered from the start";
            EXPECT_LT(a.NormalisedTime(), 0.1f);
            EXPECT_FALSE(a.GetBool("hit"));
        } else {
            EXPECT_TRUE(journal.empty());
            EXPECT_GT(a.NormalisedTime(), 0.4f);
            EXPECT_TRUE(a.GetBool("hit")) << "not consumed: nothing fired";
        }
        Destroy(holder);
        Frames(1);
    }
}

TEST_F(AnimatorTest, OneTransitionFiresPerFrame) {
    auto c = NewController("chain");
    c->Bool("x");
    AddState(*c, "A", 1.0f, true);
    AddState(*c, "B", 1.0f, true);
    AddState(*c, "C", 1.0f, true);
    c->AddTransition("A", "B").When("x", AnimatorConditionMode::If);
    c->AddTransition("B", "C").When("x", AnimatorConditionMode::If);
    Animator& a = Run(c);
    Enter();
    a.SetBool("x", true);
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "B");
    Frames(1);
    EXPECT_EQ(a.CurrentStateName(), "C");
}

TEST_F(AnimatorTest, FaultyTransitionsNeverFireAndAreReportedOnce) {
    auto c = NewController("faulty");
    c->Bool("x");
    AddState(*c, "A", 1.0f, true);
    AddState(*c, "B", 1.0f, true);
    c->AddTransition("A", "B").When("typo", AnimatorConditionMode::If);
    c->AddTransition("A", "Nowhere").When("x", AnimatorConditionMode::If);
    c->AddTransition("A", "B");  // no condition and no exit time: it would fire at once, every time
    LogCapture log;
    Animator& a = Run(c);
    auto& other = scene().CreateObject("other");
    Run(c, &other);
    Enter();
    a.SetBool("x", true);
    Frames(3);
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_EQ(log.Count(LogLevel::Error), 3) << "one line per fault, not per animator";
}

// ---- properties -------------------------------------------------------------------------------

TEST_F(AnimatorTest, CurvesDriveTheObjectsAndComponentsOfChildrenByPath) {
    auto& body = unit.CreateChild("Body");
    auto& arm = body.CreateChild("Arm");
    Tint& tint = arm.AddComponent<Tint>();
    auto c = NewController("paths");
    AddState(*c, "Move", 1.0f, false)
        .Curve("Body", "position.x", AnimationCurve::Linear({{0, 0}, {1, 2}}))
        .Curve("Body", "scale.y", AnimationCurve::Linear({{0, 1}, {1, 3}}))
        .Curve("Body/Arm", "rotation.z", AnimationCurve::Linear({{0, 0}, {1, 90}}))
        .Curve("Body/Arm", "active", AnimationCurve::Step({{0, 1}, {0.5f, 0}}))
        .Curve("Body/Arm", "alpha", AnimationCurve::Linear({{0, 1}, {1, 0}}), "Tint");
    Run(c);
    Enter();
    Frames(15);  // 0.25 s
    EXPECT_NEAR(body.GetTransform().LocalPosition().x, 0.5f, 1e-3f);
    EXPECT_NEAR(body.GetTransform().LocalScale().y, 1.5f, 1e-3f);
    EXPECT_NEAR(arm.GetTransform().LocalEulerAngles().z, 22.5f, 1e-2f);
    EXPECT_NEAR(tint.alpha, 0.75f, 1e-3f);
    EXPECT_TRUE(arm.ActiveSelf());
    Frames(18);  // 0.55 s
    EXPECT_FALSE(arm.ActiveSelf());
    Frames(60);  // held at the end
    EXPECT_NEAR(body.GetTransform().LocalPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(tint.alpha, 0.0f, 1e-4f);
}

// Once a state has settled, only its clip's properties are written, still every frame.
TEST_F(AnimatorTest, AClipKeepsSettingItsPropertiesAndTheLastOfTwoCurvesOnOnePropertyCounts) {
    for (bool linearLast : {false, true}) {
        SCOPED_TRACE(linearLast);
        auto& holder = scene().CreateObject("holder");
        auto& body = holder.CreateChild("Body");
        auto c = NewController(linearLast ? "twice, linear last" : "twice, constant last");
        AnimationClip& clip = AddState(*c, "Out", 1.0f, true);
        clip.Curve("Body", "position.y", AnimationCurve::Linear({{0, 0}, {1, 10}}));
        const auto linear = AnimationCurve::Linear({{0, 0}, {1, 2}});
        const auto constant = AnimationCurve::Constant(7);
        clip.Curve("Body", "position.x", linearLast ? constant : linear);
        clip.Curve("Body", "position.x", linearLast ? linear : constant);
        Run(c, &holder);
        Enter();
        Frames(30);  // 0.5 s
        EXPECT_NEAR(body.GetTransform().LocalPosition().x, linearLast ? 1.0f : 7.0f, 1e-3f);
        body.GetTransform().SetLocalPosition({-1, 100, 0});
        Frames(6);  // 0.6 s
        EXPECT_NEAR(body.GetTransform().LocalPosition().x, linearLast ? 1.2f : 7.0f, 1e-3f);
        EXPECT_NEAR(body.GetTransform().LocalPosition().y, 6, 1e-3f) << "set again over what was put there";
        Destroy(holder);
        Frames(1);
    }
}

// A settled clip writes a component's float straight from what it noted when the clip began: only while
// that component lives, and the component in its place after a rebind.
TEST_F(AnimatorTest, ASettledClipWritesAComponentsFloatOnlyWhileItLivesAndTheNewOneAfterARebind) {
    auto& arm = unit.CreateChild("Arm");
    Tint* tint = &arm.AddComponent<Tint>();
    auto c = NewController("fade");
    AddState(*c, "Fade", 1.0f, true).Curve("Arm", "alpha", AnimationCurve::Linear({{0, 1}, {1, 0}}), "Tint");
    Animator& a = Run(c);
    Enter();
    Frames(30);  // 0.5 s, long settled
    EXPECT_NEAR(tint->alpha, 0.5f, 1e-3f);

    Destroy(*tint);
    Frames(1);
    // Likely in the very memory of the old one, which the clip must not write any more.
    Tint& replacement = arm.AddComponent<Tint>();
    replacement.alpha = 5;
    Frames(6);
    EXPECT_EQ(replacement.alpha, 5.0f) << "the clip's old float is gone and nothing was bound anew";

    a.Rebind();
    Frames(6);  // 43 frames: 0.7167 s
    EXPECT_NEAR(replacement.alpha, 1 - 43.0f / 60, 1e-3f);
}

TEST_F(AnimatorTest, PropertiesTheNextStateLeavesAloneReturnToRestAtOnceOrOverTheBlend) {
    for (float blend : {0.0f, 0.5f}) {
        SCOPED_TRACE(blend);
        auto& holder = scene().CreateObject("holder");
        auto& body = holder.CreateChild("Body");
        body.GetTransform().SetLocalPosition({1, 0, 0});
        auto c = NewController("rest");
        c->Trigger("go");
        AddState(*c, "Out", 1.0f, true).Curve("Body", "position.x", AnimationCurve::Constant(5));
        AddState(*c, "Still", 1.0f, true);
        c->AddTransition("Out", "Still").When("go", AnimatorConditionMode::If).Duration(blend);
        Animator& a = Run(c, &holder);
        Enter();
        EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().x, 5);
        a.SetTrigger("go");
        Frames(1);
        if (blend == 0) {
            EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().x, 1) << "the value it had when bound";
            body.GetTransform().SetLocalPosition({9, 0, 0});
            Frames(5);
            EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().x, 9) << "back at rest, it is left alone";
        } else {
            Frames(15);  // 0.25 s into the blend, which began in the frame the transition fired
            EXPECT_NEAR(body.GetTransform().LocalPosition().x, 3, 0.01f);
            Frames(30);
            EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().x, 1);
        }
        Destroy(holder);
        Frames(1);
    }
}

TEST_F(AnimatorTest, AMissingChildOrPropertyWarnsOnceAndTheRestStillPlays) {
    auto& body = unit.CreateChild("Body");
    auto c = NewController("missing");
    AddState(*c, "A", 1.0f, true)
        .Curve("Nobody", "position.x", AnimationCurve::Constant(1))
        .Curve("Body", "glow", AnimationCurve::Constant(1))
        .Curve("Body", "position.y", AnimationCurve::Constant(7));
    LogCapture log;
    Run(c);
    Enter();
    Frames(120);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().y, 7);
}

// ---- parameters, speed and time ---------------------------------------------------------------

TEST_F(AnimatorTest, UnknownParameterNamesWarnOncePerNameAndChangeNothing) {
    auto c = NewController("names");
    c->Bool("flag");
    AddState(*c, "A", 1.0f, true);
    Animator& a = Run(c);
    auto& other = scene().CreateObject("other");
    Animator& b = Run(c, &other);
    LogCapture log;
    for (Animator* x : {&a, &b})
        for (int i = 0; i < 3; ++i) {
            x->SetFloat("nope", 1);
            x->SetTrigger("nope");
            EXPECT_FALSE(x->GetBool("missing"));
            x->SetFloat("flag", 1);  // the wrong kind
        }
    Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3) << "\"nope\", \"missing\" and the kind of \"flag\"";
    EXPECT_FALSE(a.GetBool("flag"));
}

TEST_F(AnimatorTest, ANameLookedUpOnceFindsItsParameterInEachControllerAndWarnsLikeTheName) {
    // "speed" sits at another place in each controller; animators of both, and one that changes over.
    auto first = NewController("named first");
    first->Bool("flag").Float("speed");
    AddState(*first, "A", 1.0f, true);
    auto second = NewController("named second");
    second->Float("speed").Float("other");
    AddState(*second, "A", 1.0f, true);
    static const AnimatorParameterName speed("speed"), flag("flag"), missing("nope");
    Animator& a = Run(first);
    auto& other = scene().CreateObject("other");
    Animator& b = Run(second, &other);
    a.SetFloat(speed, 2);
    b.SetFloat(speed, 3);
    EXPECT_EQ(a.GetFloat("speed"), 2);
    EXPECT_EQ(b.GetFloat("speed"), 3);
    EXPECT_EQ(b.GetFloat("other"), 0);
    a.SetController(second);
    a.SetFloat(speed, 4);
    EXPECT_EQ(a.GetFloat("speed"), 4);
    EXPECT_EQ(a.GetFloat("other"), 0);
    a.controller = "named first";  // renamed by hand: found again at the next call
    a.SetFloat(speed, 5);
    EXPECT_EQ(a.GetFloat("speed"), 5);
    EXPECT_FALSE(a.GetBool("flag"));

    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        a.SetFloat(missing, 1);
        a.SetFloat(flag, 1);  // the wrong kind
        b.SetBool(speed, true);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3) << "\"nope\", the kind of \"flag\" and of \"speed\"";
    EXPECT_FALSE(a.GetBool("flag"));
    EXPECT_EQ(b.GetFloat("speed"), 3);
}

TEST_F(AnimatorTest, SpeedAndTheStatesSpeedParameterScaleClipTime) {
    auto c = NewController("speed");
    c->Float("walk", 1);
    AddState(*c, "A", 1.0f, true);
    c->states.back().speedParameter = "walk";
    Animator& a = Run(c);
    a.speed = 2;
    Enter();
    Frames(15);
    EXPECT_NEAR(a.NormalisedTime(), 0.5f, 1e-3f);
    a.SetFloat("walk", 0.5f);
    Frames(15);
    EXPECT_NEAR(a.NormalisedTime(), 0.75f, 1e-3f);
}

TEST_F(AnimatorTest, AnUnscaledAnimatorRunsWhileTheGameIsPaused) {
    auto c = NewController("paused");
    AddState(*c, "A", 1.0f, true, {{0.5f, "E1"}});
    Animator& scaled = Run(c);
    auto& panel = scene().CreateObject("panel");
    panel.AddComponent<EventSink>().journal = &journal;
    Animator& ui = Run(c, &panel);
    ui.unscaledTime = true;
    Time::timeScale = 0;
    Enter();
    Frames(36);
    EXPECT_FLOAT_EQ(scaled.NormalisedTime(), 0);
    EXPECT_NEAR(ui.NormalisedTime(), 0.6f, 1e-3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"E1"}));
}

// ---- clips, set-up and life cycle -------------------------------------------------------------

TEST_F(AnimatorTest, ClipLengthIsThatOfTheFirstClipWithExactlyThatName) {
    auto c = NewController("lengths");
    AddState(*c, "Die", 1.5f, false);
    c->AddClip(AnimationClip("Die", 3.0f, false));
    c->AddClip(AnimationClip("die", 9.0f, false));
    Animator& a = Run(c);
    EXPECT_FLOAT_EQ(a.ClipLength("Die"), 1.5f);
    EXPECT_FLOAT_EQ(a.ClipLength("die"), 9.0f);
    EXPECT_FLOAT_EQ(a.ClipLength("Di"), 0);
    EXPECT_FLOAT_EQ(a.ClipLength(""), 0);
    ASSERT_EQ(a.Clips().size(), 3u);
    EXPECT_EQ(a.Clips()[1]->length, 3.0f);

    Animator& bare = scene().CreateObject("bare").AddComponent<Animator>();
    EXPECT_FLOAT_EQ(bare.ClipLength("Die"), 0);
    EXPECT_TRUE(bare.Clips().empty());
}

TEST_F(AnimatorTest, IsInitialisedNeedsAKnownControllerWithStatesOnAnActiveObject) {
    auto c = NewController("ready");
    AddState(*c, "A", 1.0f, true);
    auto& o = scene().CreateObject("o");
    Animator& a = o.AddComponent<Animator>();
    EXPECT_FALSE(a.IsInitialised()) << "no controller";
    LogCapture log;
    a.controller = "no such controller";
    EXPECT_FALSE(a.IsInitialised());
    EXPECT_FALSE(a.IsInitialised());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    a.SetController(NewController("stateless"));
    EXPECT_FALSE(a.IsInitialised());
    a.SetController(c);
    EXPECT_TRUE(a.IsInitialised());
    o.SetActive(false);
    EXPECT_FALSE(a.IsInitialised());
}

TEST_F(AnimatorTest, EnablingAgainStartsOverWithDefaultParametersInTheDefaultState) {
    auto& body = unit.CreateChild("Body");
    body.GetTransform().SetLocalPosition({1, 0, 0});
    auto c = NewController("restart");
    c->Bool("b").Float("f", 0.25f);
    AddState(*c, "A", 1.0f, true, {{0.0f, "E0"}});
    AddState(*c, "B", 1.0f, true).Curve("Body", "position.x", AnimationCurve::Constant(5));
    c->defaultState = "A";
    c->AddTransition("A", "B").When("b", AnimatorConditionMode::If);
    Animator& a = Run(c);
    Enter();
    a.SetBool("b", true);
    a.SetFloat("f", 9);
    Frames(2);
    ASSERT_EQ(a.CurrentStateName(), "B");
    unit.SetActive(false);
    unit.SetActive(true);
    EXPECT_EQ(a.CurrentStateName(), "A");
    EXPECT_FALSE(a.GetBool("b"));
    EXPECT_FLOAT_EQ(a.GetFloat("f"), 0.25f);
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"E0"}));
    EXPECT_FLOAT_EQ(body.GetTransform().LocalPosition().x, 1) << "back to its own rest, not where B left it";
}

TEST_F(AnimatorTest, ACopyRunsTheSameControllerWithItsOwnParameters) {
    auto c = NewController("copied");
    c->Bool("b");
    AddState(*c, "A", 1.0f, true);
    AddState(*c, "B", 1.0f, true);
    c->AddTransition("A", "B").When("b", AnimatorConditionMode::If);
    Animator& a = Run(c);
    a.speed = 0.5f;
    Enter();
    SceneObject& copy = Instantiate(unit);
    Animator* b = copy.GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Controller(), c.get());
    EXPECT_FLOAT_EQ(b->speed, 0.5f);
    b->SetBool("b", true);
    Frames(2);
    EXPECT_EQ(b->CurrentStateName(), "B");
    EXPECT_EQ(a.CurrentStateName(), "A");
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnceAndAnUnknownStateWarns) {
    auto c = NewController("play");
    AddState(*c, "A", 1.0f, true);
    AddState(*c, "B", 2.0f, true, {{0.0f, "E0"}, {1.0f, "E1"}});
    Animator& a = Run(c);
    Enter();
    a.Play("B");
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_EQ(journal, (std::vector<std::string>{"E0"}));
    a.Play("B", 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"E0", "E1"})) << "entered exactly at the event";
    LogCapture log;
    a.Play("Nope");
    a.Play("Nope");
    EXPECT_EQ(a.CurrentStateName(), "B");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}
