/*
 * Pins down how a curve is evaluated: linear and step keys, times outside the keys, curves with
 * one key or none, and the search that starts from a remembered segment. Most tests build a small
 * curve and compare a table of times with values worked out by hand.
 */
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::KeyInterpolation;

TEST(AnimationCurveTest, LinearKeysInterpolateAndHoldOutsideTheirRange) {
    AnimationCurve c = AnimationCurve::Linear({{1, 10}, {0, 0}, {2, 0}});  // given out of order
    struct Case {
        float t, expected;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {1.5f, 5}, {2, 0}, {9, 0}};
    // Between keys the value is proportional: 0.25 gives 0 + 10 * 0.25 = 2.5, and 1.5 is halfway
    // down from 10 to 0, so 5.
    for (const Case& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.expected) << "t=" << k.t;
    EXPECT_FALSE(c.IsDiscrete());
}

TEST(AnimationCurveTest, StepKeysHoldUntilTheNextKeyTime) {
    AnimationCurve c = AnimationCurve::Step({{0, 1}, {0.5f, 0}, {1, 1}});
    EXPECT_FLOAT_EQ(c.Evaluate(0.49f), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0) << "the new value applies from its key's time";
    EXPECT_FLOAT_EQ(c.Evaluate(0.99f), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 1);
    EXPECT_TRUE(c.IsDiscrete());
}

TEST(AnimationCurveTest, MixedKeysStepOnlyWhereTheKeySaysSo) {
    AnimationCurve c;
    c.AddKey(0, 0, KeyInterpolation::Step);
    c.AddKey(1, 10);
    c.AddKey(2, 20);
    EXPECT_FLOAT_EQ(c.Evaluate(0.9f), 0);
    // The step belongs to the key that starts a segment, so from 1 to 2 the curve runs linearly
    // and is 15 halfway.
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 15);
    EXPECT_FALSE(c.IsDiscrete());
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreFlat) {
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    // With no keys there is nothing that steps, so an empty curve does not count as discrete.
    EXPECT_FALSE(AnimationCurve().IsDiscrete());
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(4).Evaluate(-2), 4);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(4).Evaluate(100), 4);
}

TEST(AnimationCurveTest, ASearchStartedFromTheLastSegmentFindsTheRightOneAfterSeeksAndWraps) {
    AnimationCurve c;
    c.AddKey(0, 0);
    c.AddKey(1, 10);
    c.AddKey(2, 10, KeyInterpolation::Step);
    c.AddKey(3, 30);
    c.AddKey(3, 50);  // two keys at one time: from 3 on the later one leads
    c.AddKey(4, 0);
    struct Case {
        float t, expected;
    } played[] = {// forwards, then a seek back, a jump ahead, a loop's wrap, the ends and past them
                  {0.5f, 5},    {0.75f, 7.5f}, {1.5f, 10},     {2.5f, 10},    {3, 50},
                  {3.5f, 25},   {0.25f, 2.5f}, {3.75f, 12.5f}, {0.1f, 1},     {2, 10},
                  {1.999f, 10}, {-1, 0},       {9, 0},         {3.25f, 37.5f}};
    // Passed by reference and carried from call to call, so each search starts where the last one
    // ended.
    int segment = 0;
    for (const Case& k : played) EXPECT_FLOAT_EQ(c.Evaluate(k.t, segment), k.expected) << "t=" << k.t;
    // Six keys have indices 0 to 5: 4 is a real segment but the wrong one, and the others cannot
    // start any.
    for (int stale : {-3, 4, 5, 99}) {
        segment = stale;  // left by a longer curve, say
        EXPECT_FLOAT_EQ(c.Evaluate(1.5f, segment), 10) << "hint " << stale;
        EXPECT_EQ(segment, 1);
    }
}
