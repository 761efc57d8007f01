/*
 * Checks envelope levels at chosen times: between breakpoints, beyond both ends, in the percussive
 * and ADSR shapes, and with breakpoints out of order.
 */
#include "engine/audio/synth/Envelope.h"

#include <gtest/gtest.h>

using engine::Envelope;

TEST(Envelope, FollowsItsBreakpointsAndHoldsTheEnds) {
    Envelope e({{0.0f, 0.0f}, {0.1f, 1.0f}, {0.3f, 0.5f}});
    struct Case {
        float t, level;
    };
    for (Case c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.05f, 0.5f}, Case{0.1f, 1.0f},
                   Case{0.2f, 0.75f}, Case{0.3f, 0.5f}, Case{9.0f, 0.5f}})
        EXPECT_NEAR(e.At(c.t), c.level, 1e-5f) << c.t;
    EXPECT_FLOAT_EQ(e.Length(), 0.3f);
}

TEST(Envelope, PositiveCurveFallsFastFirstAndPercussiveStartsAtOnce) {
    Envelope hit = Envelope::Percussive(0.002f, 0.5f, 5.0f);
    EXPECT_EQ(hit.At(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(hit.At(0.002f), 1.0f);
    // 0.127 s is the 2 ms attack plus a quarter of the 0.5 s decay, where a straight line would
    // still be at 0.75.
    EXPECT_LT(hit.At(0.127f), 0.35f)
        << "a quarter of the way down a natural decay has lost most of its level";
    EXPECT_GT(hit.At(0.127f), 0.0f);
    EXPECT_EQ(hit.At(0.6f), 0.0f);

    Envelope adsr = Envelope::Adsr(0.01f, 0.1f, 0.6f, 0.5f, 0.2f);
    EXPECT_NEAR(adsr.At(0.3f), 0.6f, 1e-5f);
    EXPECT_NEAR(adsr.At(0.7f), 0.0f, 1e-5f);
    EXPECT_GT(adsr.At(0.55f), 0.0f);
}

TEST(Envelope, TimesGoingBackwardsAreHeldInsteadOfBreakingTheCurve) {
    // The last breakpoint steps back to 0.1 s. Its time is held at 0.2 s, but its level of 0 still
    // applies from there on.
    Envelope e({{0.0f, 0.0f}, {0.2f, 1.0f}, {0.1f, 0.0f}});
    EXPECT_FLOAT_EQ(e.Length(), 0.2f);
    EXPECT_GE(e.At(0.1f), 0.0f);
    EXPECT_FLOAT_EQ(e.At(0.5f), 0.0f);
}
