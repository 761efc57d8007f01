/*
 * Draws from seeded generators and checks that equal seeds agree, different seeds diverge, values
 * stay within -1 to 1 and their mean is close to zero.
 */
#include "engine/audio/synth/Noise.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Noise;

TEST(Noise, SameSeedSameSoundAndCentredInRange) {
    Noise a(5), b(5), c(6);
    double sum = 0.0;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        float v = a.Next();
        ASSERT_EQ(v, b.Next());
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        differs |= v != c.Next();
        sum += v;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 100000.0, 0.0, 0.01);
    Noise zero(0);
    EXPECT_NE(zero.Next(), zero.Next()) << "seed 0 must not get stuck";
}
