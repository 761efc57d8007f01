/*
 * Sets the fields of a `CollisionInfo` and checks which of them `Reset` clears, which it keeps,
 * and how it hands the slope angle on to the next move.
 */
#include "game/enemies/CollisionInfo.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"

using game::CollisionInfo;
using CollisionInfoTest = testutil::EngineTest;

TEST_F(CollisionInfoTest, ResetClearsTheContactsAndKeepsWhatOutlivesAMove) {
    engine::SceneObject& ground = scene().CreateObject("ground");
    CollisionInfo c;
    c.above = c.below = c.left = c.right = true;
    c.isGrounedAhead = c.climbingSlope = c.descendingSlope = true;
    // The two angles differ so that the hand-over shows: after `Reset` the old angle is 30, not
    // 10, and the current one is 0.
    c.slopeAngle = 30;
    c.slopeAngleOld = 10;
    c.hitBelowObj = &ground;
    c.hitAboveObj = &ground;
    c.velocityOld = {1, 2, 3};
    c.faceDir = -1;
    c.fallingThroughPlatform = true;

    c.Reset();
    EXPECT_FALSE(c.above || c.below || c.left || c.right);
    EXPECT_FALSE(c.isGrounedAhead || c.climbingSlope || c.descendingSlope);
    EXPECT_EQ(c.slopeAngleOld, 30) << "the last move's slope, for telling a new slope from the same one";
    EXPECT_EQ(c.slopeAngle, 0);
    EXPECT_EQ(c.hitBelowObj.Get(), &ground);
    EXPECT_EQ(c.hitAboveObj.Get(), &ground);
    EXPECT_EQ(c.velocityOld, (engine::Vec3{1, 2, 3}));
    EXPECT_EQ(c.faceDir, -1);
    EXPECT_TRUE(c.fallingThroughPlatform) << "a drop-through lasts its 0.2 s, over several moves";

    // A second reset moves the 0 along too, so resetting twice within one move would lose the
    // previous slope.
    c.Reset();
    EXPECT_EQ(c.slopeAngleOld, 0);
}
