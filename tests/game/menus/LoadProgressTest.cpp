/*
 * Checks the two steps behind a loading bar: progress, which counts as complete at 0.9, becomes a
 * fraction from 0 to 1, and the fraction becomes a whole percent.
 */
#include "game/menus/LoadProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using game::LoadProgress;

// Progress is divided by 0.9, so 0.45 gives 0.5. NaN has to come out as 0, though it compares
// false with every bound.
TEST(LoadProgressTest, ALoadOfNinetyPercentOrMoreFillsTheBarAndNothingLeavesZeroToOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float progress, fraction;
    } cases[] = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {0.95f, 1}, {1, 1}, {-0.2f, 0}, {nan, 0}, {1e30f, 1}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(LoadProgress::Fraction(c.progress), c.fraction) << c.progress;
}

// Cut down, not rounded: 0.999 reads "99%", so "100%" appears only for a full bar.
TEST(LoadProgressTest, TheLabelShowsWholePercentsCutDown) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fraction;
        const char* text;
    } cases[] = {{0, "0%"}, {0.456f, "45%"}, {0.999f, "99%"}, {1, "100%"}, {3, "100%"}, {-1, "0%"}, {nan, "0%"}};
    for (const Case& c : cases) EXPECT_EQ(LoadProgress::PercentText(c.fraction), c.text) << c.fraction;
}

TEST(LoadProgressTest, ALoadClimbsInWholePercentsFromZeroToOneHundred) {
    int last = -1;
    for (int i = 0; i <= 100; ++i) {
        float progress = 0.9f * static_cast<float>(i) / 100.0f;
        std::string text = LoadProgress::PercentText(LoadProgress::Fraction(progress));
        int percent = std::stoi(text);
        EXPECT_GE(percent, last) << "never back";
        // Float division can land just under a whole percent and be cut to one less, so a smaller
        // number passes but a larger one does not.
        EXPECT_LE(percent, i) << "never ahead of the load";
        last = percent;
    }
    EXPECT_EQ(last, 100);
}
