#include "game/archers/BallisticAim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::Vec2;
using game::BallisticAim;

namespace {
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinite = std::numeric_limits<float>::infinity();

/// Angles evaluated by a search from `start` to `end` in whole steps of `step`, both ends included.
int AnglesBetween(float start, float end, float step) {
    return static_cast<int>(std::lround(std::fabs(end - start) / step)) + 1;
}
}  // namespace

TEST(BallisticAimTest, LevelTargetsAreShotOneDegreePastTheClosestArc) {
    BallisticAim aim;  // force 20, stepCheck 0.1, stepAngle 1, gravityScale 3.5, g -9.81, step 0.02 s
    struct Case {
        Vec2 target;
        bool right;
        float shot;
        float closest;
    };
    const Case cases[] = {
        {{10, 0}, true, 31, 30},
        {{-10, 0}, false, 149, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aim point (" << c.target.x << ", " << c.target.y << ")");
        LogCapture log;
        BallisticAim::Result r = aim.Search({0, 0}, c.target, c.right);
        EXPECT_TRUE(r.found);
        EXPECT_FALSE(r.bounded);
        EXPECT_EQ(r.angle, c.shot);
        // From the line of sight (0 or 180 degrees) up to the shot angle, one degree at a time.
        EXPECT_EQ(r.angles, 32);
        EXPECT_EQ(log.Lines().size(), 0u);

        float step = c.right ? 1.0f : -1.0f;
        float atClosest = aim.Evaluate({0, 0}, c.target, c.closest, 1 << 20).minDistance;
        EXPECT_LT(atClosest, aim.Evaluate({0, 0}, c.target, c.closest - step, 1 << 20).minDistance);
        EXPECT_LT(atClosest, aim.Evaluate({0, 0}, c.target, c.shot, 1 << 20).minDistance);
    }
}

TEST(BallisticAimTest, RaisedAndLoweredTargetsAreShotAtTheirKnownAngles) {
    // Fixed numbers, worked out once with the default settings: an arc ends at its first falling
    // sample below the aim point, so an arc towards a raised target climbs past the aim point's height
    // before it may stop. Ending it at its first sample below that height instead would stop every arc
    // at the fire point and shoot a raised target two degrees above the line of sight.
    BallisticAim aim;
    struct Case {
        Vec2 target;
        bool right;
        float angle;
        int angles;
    };
    const Case cases[] = {
        {{6, 3}, true, 47.5651f, 22},   {{8, 2}, true, 41.0362f, 28},     {{5, 1}, true, 26.3099f, 16},
        {{-6, 3}, false, 132.435f, 22}, {{8, 6}, true, 56.8699f, 21},     {{4, -3}, true, -26.8699f, 11},
        {{9, -3}, true, 4.56505f, 24},  {{-8, -2}, false, -186.964f, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aim point (" << c.target.x << ", " << c.target.y << ")");
        BallisticAim::Result r = aim.Search({0, 0}, c.target, c.right);
        ASSERT_TRUE(r.found);
        EXPECT_FALSE(r.bounded);
        EXPECT_NEAR(r.angle, c.angle, 1e-3f);
        EXPECT_EQ(r.angles, c.angles);
    }
}

TEST(BallisticAimTest, TheSearchStartsOnTheLineOfSightAndOnlyRaisesTheArc) {
    BallisticAim aim;
    struct Case {
        Vec2 fire;
        Vec2 target;
        bool right;
    };
    const Case cases[] = {
        {{0, 3}, {6, 0}, true},      // an enemy at the foot of the wall, to the right
        {{0, 3}, {2, -2}, true},     // steeply below: the search starts pointing well down
        {{0, 3}, {-6, 0}, false},    // below and to the left
        {{-4, 2}, {8, 1.5f}, true},  // nearly level, off the origin
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fire (" << c.fire.x << ", " << c.fire.y << ") aim (" << c.target.x
                                        << ", " << c.target.y << ")");
        BallisticAim::Result r = aim.Search(c.fire, c.target, c.right);
        float start = BallisticAim::LineOfSight(c.fire, c.target);
        ASSERT_TRUE(r.found);
        EXPECT_FALSE(r.bounded);
        if (c.right) {
            EXPECT_GT(r.angle, start);
        } else {
            EXPECT_LT(r.angle, start);
        }
        EXPECT_EQ(r.angles, AnglesBetween(start, r.angle, 1));
        // The arc one step lower than the one shot is the closest of all evaluated.
        float lower = r.angle - (c.right ? 1.0f : -1.0f);
        float closest = aim.Evaluate(c.fire, c.target, lower, 1 << 20).minDistance;
        EXPECT_LE(closest, aim.Evaluate(c.fire, c.target, r.angle, 1 << 20).minDistance);
        if (r.angles > 2) {
            float twoLower = lower - (c.right ? 1.0f : -1.0f);
            EXPECT_LT(closest, aim.Evaluate(c.fire, c.target, twoLower, 1 << 20).minDistance);
        }
        // Close enough to hit a unit: the arc passes within a few tenths of the aim point.
        EXPECT_LT(closest, 0.3f);
    }
    // Pointing down to begin with.
    EXPECT_LT(BallisticAim::LineOfSight({0, 3}, {2, -2}), -60);
    EXPECT_LT(aim.Search({0, 3}, {2, -2}, true).angle, 0);
}

TEST(BallisticAimTest, ATargetAboveEndsEachArcAtItsFirstFallingSample) {
    BallisticAim aim;
    const Vec2 fire{0, 0}, target{8, 6};  // out of reach upwards: every arc stays below it
    BallisticAim::Result r = aim.Search(fire, target, true);
    ASSERT_TRUE(r.found);
    EXPECT_FALSE(r.bounded);
    EXPECT_LT(r.last.y, target.y);
    // An arc ends one sample past its top, so it never runs longer than the climb.
    BallisticAim::Arc arc = aim.Evaluate(fire, target, r.angle, 1 << 20);
    Vec2 dir = BallisticAim::Direction(r.angle);
    float timeToTop = aim.force * dir.y / (-aim.gravityY * aim.gravityScale);
    float sampleTime = aim.stepTime * aim.stepCheck;
    EXPECT_LE(arc.samples, static_cast<int>(timeToTop / sampleTime) + 3);
    EXPECT_FALSE(arc.cut);
}

TEST(BallisticAimTest, SettingsUnderWhichNoArcFallsStopAtOnceWithOneWarning) {
    struct Case {
        const char* name;
        float gravityY, gravityScale, stepCheck, stepTime, stepAngle, force;
        Vec2 fire, target;
        bool found;
    };
    const Vec2 f{0, 0}, t{10, 0};
    const Case cases[] = {
        {"zero gravity", 0, 3.5f, 0.1f, 0.02f, 1, 20, f, t, true},
        {"upward gravity", 9.81f, 3.5f, 0.1f, 0.02f, 1, 20, f, t, true},
        {"gravityScale 0", -9.81f, 0, 0.1f, 0.02f, 1, 20, f, t, true},
        {"negative gravityScale", -9.81f, -2, 0.1f, 0.02f, 1, 20, f, t, true},
        {"NaN gravity", notANumber, 3.5f, 0.1f, 0.02f, 1, 20, f, t, true},
        {"stepCheck 0", -9.81f, 3.5f, 0, 0.02f, 1, 20, f, t, true},
        {"negative stepCheck", -9.81f, 3.5f, -0.1f, 0.02f, 1, 20, f, t, true},
        {"physics step 0", -9.81f, 3.5f, 0.1f, 0, 1, 20, f, t, true},
        {"NaN stepAngle", -9.81f, 3.5f, 0.1f, 0.02f, notANumber, 20, f, t, true},
        {"infinite force", -9.81f, 3.5f, 0.1f, 0.02f, 1, infinite, f, t, false},
        {"NaN fire point", -9.81f, 3.5f, 0.1f, 0.02f, 1, 20, {notANumber, 0}, t, false},
        {"infinite aim point", -9.81f, 3.5f, 0.1f, 0.02f, 1, 20, f, {10, -infinite}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallisticAim aim;
        aim.gravityY = c.gravityY;
        aim.gravityScale = c.gravityScale;
        aim.stepCheck = c.stepCheck;
        aim.stepTime = c.stepTime;
        aim.stepAngle = c.stepAngle;
        aim.force = c.force;
        LogCapture log;
        BallisticAim::Result r = aim.Search(c.fire, c.target, true);
        EXPECT_TRUE(r.bounded);
        EXPECT_EQ(r.found, c.found);
        EXPECT_EQ(r.angles, 0);
        EXPECT_EQ(r.samples, 0);
        if (c.found) {
            EXPECT_EQ(r.angle, BallisticAim::LineOfSight(c.fire, c.target));
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.Lines()[0].text, r.warning);
    }
}

TEST(BallisticAimTest, SearchesThatWouldRunTooLongStopAtTheirLimitsWithOneWarning) {
    struct Case {
        const char* name;
        float stepCheck, stepAngle;
        Vec2 target;
        bool angleLimit;
    };
    const Case cases[] = {
        // Billions of samples per arc.
        {"tiny sample spacing", 1e-7f, 1, {10, 0}, false},
        // Hundreds of thousands of samples in each of some thirty arcs.
        {"fine sample spacing", 1e-4f, 1, {10, 0}, false},
        // Thousands of angles, each a little closer, before the search would turn.
        {"tiny angle step", 0.1f, 0.002f, {5, -5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallisticAim aim;
        aim.stepCheck = c.stepCheck;
        aim.stepAngle = c.stepAngle;
        LogCapture log;
        BallisticAim::Result r = aim.Search({0, 0}, c.target, true);
        EXPECT_TRUE(r.found);
        EXPECT_TRUE(r.bounded);
        EXPECT_LE(r.angles, BallisticAim::maxAngles);
        EXPECT_LE(r.samples, BallisticAim::maxSamples);
        if (c.angleLimit) {
            EXPECT_EQ(r.angles, BallisticAim::maxAngles);
        }
        EXPECT_TRUE(std::isfinite(r.angle));
        ASSERT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
}

TEST(BallisticAimTest, AZeroAngleStepEndsAfterTheSecondLookAtTheSameArc) {
    BallisticAim aim;
    aim.stepAngle = 0;
    LogCapture log;
    BallisticAim::Result r = aim.Search({0, 0}, {10, 0}, true);
    EXPECT_FALSE(r.bounded);
    EXPECT_EQ(r.angles, 2);
    EXPECT_EQ(r.angle, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(BallisticAimTest, TheFirstSampleIsTheFirePointAndTheLastIsTheArcsEnd) {
    BallisticAim aim;
    BallisticAim::Arc first = aim.Evaluate({1, 2}, {11, 2}, 30, 1);
    EXPECT_EQ(first.samples, 1);
    EXPECT_TRUE(first.cut);
    EXPECT_EQ(first.last, Vec2(1, 2));

    BallisticAim::Arc whole = aim.Evaluate({1, 2}, {11, 2}, 30, 1 << 20);
    EXPECT_FALSE(whole.cut);
    EXPECT_LT(whole.last.y, 2);  // falling and below the aim point
    EXPECT_GT(whole.last.x, 10);
}
