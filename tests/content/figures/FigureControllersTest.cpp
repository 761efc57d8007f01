/*
 * Drives the figures' animator controllers one frame at a time and checks both their structure and
 * the states they reach. A test attaches a figure to an object, sets parameters on its Animator,
 * runs frames and reads the name of the current state. At least one frame runs between setting a
 * parameter and reading the state it should lead to. Clip events travel through a FigureEvents
 * component on the same object into the fixture's journal, which shows whether an attack reached
 * its key frames.
 */
#include "content/figures/FigureControllers.h"

#include <algorithm>

#include "content/figures/FigureBuilder.h"
#include "content/figures/FigureTestUnit.h"
#include "engine/EngineFixture.h"

using namespace engine;
using namespace content;
using T = AnimatorParameterType;

namespace {

// The anim pointer is null until Make has run, and State dereferences it, so tests call Make first
// or work with an Animator of their own.
class FigureControllersTest : public testutil::EngineTest {
  protected:
    SceneObject& unit = scene().CreateObject("unit");
    Animator* anim = nullptr;

    // The event receiver goes on before the figure, and one frame runs at the end so that the
    // controller is already in its starting state when the caller gets the Animator.
    Animator& Make(FigureKind k) {
        unit.AddComponent<testutil::FigureEvents>().journal = &journal;
        FigureBuilder::Attach(unit, k);
        anim = unit.GetComponent<Animator>();
        Frames(1);
        return *anim;
    }
    // Counts frames at 60 a second. Adding a half rounds to the nearest frame instead of cutting
    // off, so 0.3 s gives 18 frames even if the float product falls just short of 18.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    std::string_view State() { return anim->CurrentStateName(); }
};

struct Param {
    const char* name;
    T type;
};

}  // namespace

TEST_F(FigureControllersTest, EveryControllerIsSoundAndHasTheParametersItsUnitsSet) {
    const Param base[] = {{"speed", T::Float},      {"isRunning", T::Bool},  {"isStunning", T::Bool},
                          {"isDead", T::Bool},      {"isFreezing", T::Bool}, {"isLighting", T::Bool},
                          {"isPoisoning", T::Bool}, {"spawn", T::Trigger},   {"shoot", T::Trigger},
                          {"hit", T::Trigger},      {"stun", T::Trigger}};
    const Param enemy[] = {{"throw", T::Trigger}, {"melee", T::Trigger}, {"callMinion", T::Trigger}};
    const Param archer[] = {{"isLoading", T::Bool}, {"victory", T::Bool}, {"die2", T::Trigger}};
    for (FigureKind k : kAllFigureKinds) {
        SCOPED_TRACE(FigureKindName(k));
        auto c = FigureControllers::Build(k);
        auto problems = c->Problems();
        EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
        // The ASSERT returns from this lambda only, so a missing parameter is reported and the
        // loops go on to the next one. It also keeps an index of -1 from reaching the parameters
        // list.
        auto expect = [&](const Param& p) {
            int i = c->FindParameter(p.name);
            ASSERT_GE(i, 0) << p.name;
            EXPECT_EQ(c->parameters[i].type, p.type) << p.name;
        };
        for (const Param& p : base) expect(p);
        if (IsArcher(k))
            for (const Param& p : archer) expect(p);
        else
            for (const Param& p : enemy) expect(p);
        EXPECT_GE(c->ClipLength("Die"), 1.0f);
    }
}

TEST_F(FigureControllersTest, AnEnemyWalksWhileMovingAndStandsWhenStopped) {
    Animator& a = Make(FigureKind::SwordFighter);
    EXPECT_EQ(State(), "Idle");
    a.SetFloat("speed", 3);
    Frames(1);
    EXPECT_EQ(State(), "Walk");
    Seconds(0.5f);
    // Normalised time keeps counting past 1 when a clip loops, so 1.5 means one and a half walk
    // cycles within half a second at speed 3.
    EXPECT_GT(a.NormalisedTime(), 1.5f) << "the walk cycle follows the speed";
    a.SetFloat("speed", 0);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(FigureControllersTest, EachAttackTriggerPlaysItsClipAndCallsTheUnitOnceAtItsKeyFrame) {
    // The events field is the whole journal expected, in order. Comparing complete lists catches
    // an event fired twice as well as one that is missing.
    struct Case {
        FigureKind kind;
        const char* trigger;
        const char* state;
        std::vector<std::string> events;
    } cases[] = {
        {FigureKind::SwordFighter, "melee", "Attack", {"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}},
        {FigureKind::Gunner, "shoot", "Shoot", {"AnimShoot"}},
        {FigureKind::Grenadier, "throw", "Throw", {"AnimThrow"}},
        {FigureKind::Summoner, "callMinion", "Cast", {"AnimCallMinion"}},
    };
    for (const Case& k : cases)
        for (float scale : {1.0f, 2.0f}) {
            SCOPED_TRACE(std::string(k.trigger) + " at time scale " + std::to_string(scale));
            // The journal is shared by all rounds, so events of the previous attack must go before
            // this one is counted.
            journal.clear();
            auto& u = scene().CreateObject("u");
            u.AddComponent<testutil::FigureEvents>().journal = &journal;
            FigureBuilder::Attach(u, k.kind);
            Animator& a = *u.GetComponent<Animator>();
            // The previous round may have left the scale at 2, so the figure's first frame is put
            // back to normal speed before the scale under test applies.
            Time::timeScale = 1;
            Frames(1);
            Time::timeScale = scale;
            // Walking first makes the attack start from a moving state, and leaving the speed at 1
            // means the figure must return to Walk, not Idle.
            a.SetFloat("speed", 1);
            Frames(2);
            a.SetTrigger(k.trigger);
            Frames(1);
            EXPECT_EQ(a.CurrentStateName(), k.state) << "from walking";
            Seconds(1.2f);
            EXPECT_EQ(journal, k.events);
            EXPECT_EQ(a.CurrentStateName(), "Walk") << "back to moving once the clip is over";
            Destroy(u);
            Frames(1);
        }
}

TEST_F(FigureControllersTest, AHitInterruptsAnAttackAndTheFigureRecovers) {
    Animator& a = Make(FigureKind::SwordFighter);
    a.SetTrigger("melee");
    // Three frames are 0.05 s into the swing. The empty journal at the end shows that neither
    // melee event had fired by then, nor did later.
    Frames(3);
    a.SetTrigger("hit");
    Frames(1);
    EXPECT_EQ(State(), "Hit");
    Seconds(0.5f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(journal.empty()) << "the interrupted swing never landed";
}

TEST_F(FigureControllersTest, StunAndFreezeHoldWhileTheirFlagsAreSet) {
    Animator& a = Make(FigureKind::Brute);
    // The trigger and the flag are set together, as the state needs an entry and a reason to stay.
    // After the flag is cleared a whole second is allowed for the return to Idle, while Frozen
    // gets a single frame.
    a.SetTrigger("stun");
    a.SetBool("isStunning", true);
    Frames(1);
    EXPECT_EQ(State(), "Stun");
    Seconds(2);
    EXPECT_EQ(State(), "Stun");
    a.SetBool("isStunning", false);
    Seconds(1);
    EXPECT_EQ(State(), "Idle");
    // Both flags lead to the same Frozen state. Each is cleared again before the next round, so
    // neither can hold the state on behalf of the other.
    for (const char* flag : {"isFreezing", "isLighting"}) {
        a.SetBool(flag, true);
        Frames(1);
        EXPECT_EQ(State(), "Frozen") << flag;
        Seconds(1.5f);
        EXPECT_EQ(State(), "Frozen") << flag;
        a.SetBool(flag, false);
        Frames(1);
        EXPECT_EQ(State(), "Idle") << flag;
    }
}

TEST_F(FigureControllersTest, DeathIsFinalWhateverComesAfter) {
    Animator& a = Make(FigureKind::Gunner);
    a.SetFloat("speed", 2);
    Frames(2);
    a.SetBool("isDead", true);
    Frames(1);
    EXPECT_EQ(State(), "Die");
    Seconds(0.3f);
    // All of these arrive 0.3 s into the fall, while the clip is still running, because Die lasts
    // at least a second.
    for (const char* t : {"hit", "stun", "spawn", "shoot"}) a.SetTrigger(t);
    a.SetBool("isFreezing", true);
    Seconds(3);
    EXPECT_EQ(State(), "Die");
    EXPECT_GT(a.NormalisedTime(), 1) << "played through once, not restarted";
}

TEST_F(FigureControllersTest, AnArchersSecondDeathStaysTheDeathItPicked) {
    for (bool second : {false, true}) {
        SCOPED_TRACE(second);
        // Each round needs a figure that has not died yet, so it gets its own object instead of
        // the fixture's single unit.
        auto& u = scene().CreateObject("archer");
        FigureBuilder::Attach(u, FigureKind::Archer);
        Animator& a = *u.GetComponent<Animator>();
        Frames(1);
        // As the archer's death does it: the flag, then the coin toss for the second fall.
        a.SetBool("isDead", true);
        // With both parameters set before the same frame, both deaths are possible and die2 has to
        // win. The check 3 s later shows that the figure does not then slide into the other fall.
        if (second) a.SetTrigger("die2");
        Frames(1);
        EXPECT_EQ(a.CurrentStateName(), second ? "Die2" : "Die");
        Seconds(3);
        EXPECT_EQ(a.CurrentStateName(), second ? "Die2" : "Die");
        Destroy(u);
        Frames(1);
    }
}

TEST_F(FigureControllersTest, AnArcherShootsReloadsAndCheers) {
    Animator& a = Make(FigureKind::ArcherElemental);
    a.SetTrigger("shoot");
    Frames(1);
    EXPECT_EQ(State(), "Shoot");
    Seconds(0.1f);
    // Loading begins about six frames after the shot and must take over on the next frame. Reload
    // then lasts as long as the flag, not as long as a clip.
    a.SetBool("isLoading", true);
    Frames(1);
    EXPECT_EQ(State(), "Reload");
    Seconds(1);
    EXPECT_EQ(State(), "Reload");
    a.SetBool("isLoading", false);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    a.SetBool("victory", true);
    Frames(1);
    EXPECT_EQ(State(), "Victory");
}
