#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

using engine::AnimationCurve;
using engine::KeyInterpolation;

TEST(AnimationCurveTest, LinearKeysInterpolateAndHoldOutsideTheirRange) {
    AnimationCurve c = AnimationCurve::Linear({{1, 10}, {0, 0}, {2, 0}});  // given out of order
    struct Case {
        float t, expected;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 2.5f}, {1, 10}, {1.5f, 5}, {2, 0}, {9, 0}};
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
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 15);
    EXPECT_FALSE(c.IsDiscrete());
}

TEST(AnimationCurveTest, EmptyAndSingleKeyCurvesAreFlat) {
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_FALSE(AnimationCurve().IsDiscrete());
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(4).Evaluate(-2), 4);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(4).Evaluate(100), 4);
}
