/*
 * Checks the animation clips of the figure kinds, both by playing them on real units and by
 * reading their events and curves directly. Playing shows through the log whether bones and event
 * receivers are found; reading shows whether events fall inside their clips in a workable order
 * and whether loops close.
 */
#include "content/figures/FigureClips.h"

#include <cmath>

#include "content/figures/FigureBuilder.h"
#include "content/figures/FigureControllers.h"
#include "content/figures/FigureTestUnit.h"
#include "engine/EngineFixture.h"

using namespace engine;
using namespace content;
using FigureClipsTest = testutil::EngineTest;

namespace {
// Gives the time of the first event with that operation. The -1 for a missing one fails the
// callers' checks for a time above 0.
float EventTime(const AnimationClip& clip, const std::string& operation) {
    for (const AnimationEvent& e : clip.events)
        if (e.operation == operation) return e.time;
    return -1;
}
}  // namespace

TEST_F(FigureClipsTest, EveryClipOfEveryKindFindsItsBonesAndItsEventsReceivers) {
    for (FigureKind k : kAllFigureKinds) {
        SCOPED_TRACE(FigureKindName(k));
        auto& unit = scene().CreateObject("unit");
        unit.AddComponent<testutil::FigureEvents>();
        FigureBuilder::Attach(unit, k);
        auto* animator = unit.GetComponent<Animator>();
        LogCapture log;
        Frames(1);
        for (const auto& state : animator->Controller()->states) {
            animator->Play(state.name);
            // The clip's length at 60 frames a second plus two spare frames, so that events near
            // its end fire too. A clip of 0.5 seconds gets 32 frames.
            Frames(static_cast<int>(animator->ClipLength(state.clip) * 60) + 2);
        }
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0)
            << (log.Lines().empty() ? "" : log.Lines().front().text);
        // The unit is gone before the next kind's log is opened, so its messages cannot be blamed
        // on that kind.
        Destroy(unit);
        Frames(1);
    }
}

TEST_F(FigureClipsTest, AttackEventsLandInsideTheirClipsInTheOrderTheUnitsNeed) {
    for (FigureKind k : kAllFigureKinds) {
        if (IsArcher(k)) continue;
        SCOPED_TRACE(FigureKindName(k));
        AnimationClip melee = FigureClips::Attack(k);
        float start = EventTime(melee, "AnimMeleeAttackStart"), end = EventTime(melee, "AnimMeleeAttackEnd");
        EXPECT_GT(start, 0);
        // A missing end event gives -1 and fails here, since start is above 0.
        EXPECT_LT(start, end);
        EXPECT_LT(end, melee.length);
        // The first pair is spelled out to fix the element type; the others convert to it.
        for (auto [clip, op] : {std::pair{FigureClips::Shoot(k), "AnimShoot"},
                                {FigureClips::Throw(k), "AnimThrow"},
                                {FigureClips::Cast(k), "AnimCallMinion"}}) {
            float t = EventTime(clip, op);
            EXPECT_GT(t, 0) << op;
            EXPECT_LT(t, clip.length) << op;
        }
        EXPECT_GE(FigureClips::Die(k).length, 1.0f) << "the fall must be readable";
        EXPECT_FALSE(FigureClips::Die(k).loop);
    }
    EXPECT_GE(FigureClips::Die2(FigureKind::Archer).length, 1.0f);
}

TEST_F(FigureClipsTest, TheGrenadeLeavesTheHandWhenTheThrowEventFires) {
    AnimationClip t = FigureClips::Throw(FigureKind::Grenadier);
    float release = EventTime(t, "AnimThrow");
    bool found = false;
    for (const CurveBinding& c : t.curves)
        if (c.property == "grenade.visible") {
            found = true;
            // The grenade in the hand must vanish in one step at the release. A gradual fade would
            // already be below 1 just before it.
            EXPECT_EQ(c.curve.Evaluate(release - 0.01f), 1);
            EXPECT_EQ(c.curve.Evaluate(release), 0);
        }
    // Without this, a clip with no such curve would pass with nothing checked.
    EXPECT_TRUE(found);
}

TEST_F(FigureClipsTest, LoopingClipsEndWhereTheyStart) {
    for (FigureKind k : kAllFigureKinds)
        for (const AnimationClip& clip : FigureClips::All(k)) {
            if (!clip.loop) continue;
            // A curve whose ends differ would make the figure jump each time the clip starts over.
            for (const CurveBinding& c : clip.curves)
                EXPECT_NEAR(c.curve.Evaluate(0), c.curve.Evaluate(clip.length), 1e-4f)
                    << FigureKindName(k) << " " << clip.name << " " << c.property;
        }
}
