/*
 * Checks the bounds of the float and int ranges and that a seed repeats its sequence. The
 * generator is static, so each test seeds it before drawing.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Random;

TEST(Random, FloatRangeIncludesBothEndsAndTakesEitherOrder) {
    Random::Seed(7);
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(2.0f, -1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 2.0f);
    }
    EXPECT_EQ(Random::Range(3.5f, 3.5f), 3.5f);
}

TEST(Random, IntRangeExcludesUpperAndTakesEqualOrReversedBounds) {
    Random::Seed(11);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Random::Range(5, 5), 5);
    seen.clear();
    // With the bounds reversed it is still the larger one, 4, that is left out.
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(4, 1));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    for (int i = 0; i < 1000; ++i) {
        // The distance between these bounds does not fit in an int, so computing it as a plain int
        // difference would overflow.
        int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, SameSeedSameSequence) {
    Random::Seed(42);
    float a = Random::Value();
    int b = Random::Range(0, 1000);
    Random::Seed(42);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}
