#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AnimatorControllerTest, ASoundControllerHasNoProblems) {
    AnimatorController c("sound");
    c.Float("speed").Trigger("hit").Bool("isDead").Int("combo");
    c.AddClip(AnimationClip("Idle", 1, true));
    c.AddClip(AnimationClip("Hit", 0.3f, false).Event(0.1f, "Flinch"));
    c.AddState("Idle", "Idle").speedParameter = "speed";
    c.AddState("Hit", "Hit");
    c.AddState("Dead", "");  // holds the rest pose
    c.AddAnyStateTransition("Hit").When("hit", AnimatorConditionMode::If);
    c.AddTransition("Hit", "Idle").ExitTime(1);
    c.AddTransition("Idle", "Dead")
        .When("isDead", AnimatorConditionMode::If)
        .When("combo", AnimatorConditionMode::Less, 2);
    EXPECT_TRUE(c.Problems().empty()) << c.Problems().front();
}

TEST(AnimatorControllerTest, ProblemsListEveryFaultOfTheDefinition) {
    struct Case {
        const char* label;
        void (*spoil)(AnimatorController&);
    } cases[] = {
        {"missing default", [](AnimatorController& c) { c.defaultState = "Nope"; }},
        {"missing clip", [](AnimatorController& c) { c.AddState("Run", "Run"); }},
        {"speed from a bool", [](AnimatorController& c) { c.states[0].speedParameter = "flag"; }},
        {"from a missing state", [](AnimatorController& c) { c.AddTransition("Nope", "Idle").ExitTime(1); }},
        {"to a missing state", [](AnimatorController& c) { c.AddTransition("Idle", "Nope").ExitTime(1); }},
        {"always true", [](AnimatorController& c) { c.AddTransition("Idle", "Idle"); }},
        {"missing parameter",
         [](AnimatorController& c) {
             c.AddAnyStateTransition("Idle").When("nope", AnimatorConditionMode::If);
         }},
        {"greater on a bool",
         [](AnimatorController& c) {
             c.AddAnyStateTransition("Idle").When("flag", AnimatorConditionMode::Greater);
         }},
        {"if on a float",
         [](AnimatorController& c) { c.AddAnyStateTransition("Idle").When("f", AnimatorConditionMode::If); }},
        {"if-not on a trigger",
         [](AnimatorController& c) {
             c.AddAnyStateTransition("Idle").When("t", AnimatorConditionMode::IfNot);
         }},
        {"event past the end",
         [](AnimatorController& c) { c.AddClip(AnimationClip("Odd", 1, false).Event(1.5f, "X")); }},
        {"zero length", [](AnimatorController& c) { c.AddClip(AnimationClip("Flat", 0, false)); }},
    };
    for (const Case& k : cases) {
        AnimatorController c("spoilt");
        c.Bool("flag").Float("f").Trigger("t");
        c.AddClip(AnimationClip("Idle", 1, true));
        c.AddState("Idle", "Idle");
        k.spoil(c);
        EXPECT_EQ(c.Problems().size(), 1u) << k.label;
    }
    EXPECT_EQ(AnimatorController("empty").Problems().size(), 1u);
}
