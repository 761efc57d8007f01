/*
 * Puts a probe and a small target into a physics world and checks whether the probe finds it with
 * a fan of lines, a circle or a box. The table-driven tests build a fresh probe for each row, call
 * CheckTarget with a facing, then destroy what they built and step once, so that no row sees the
 * objects of the last. CheckTarget also leaves state behind, such as the facing, the mirrored
 * offsets and the fan limit, and several tests read that back after the call.
 */
#include "game/archers/CheckTargetHelper.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using game::CheckTargetHelper;
using Type = CheckTargetHelper::CheckTargetType;

namespace {
// Fan ends come out of float arithmetic and are compared with this tolerance; the mirrored offsets
// only change sign and are compared exactly.
constexpr float eps = 1e-5f;

/// A unit carrying the probe at the origin; targets are small boxes on the player layer.
class CheckTargetTest : public testutil::PhysicsTest {
  protected:
    // The circle of radius 1 and the box of 2 by 2 both reach 1 sideways from their centre, so the
    // same offset and target suit either shape.
    CheckTargetHelper& Probe(Type type) {
        SceneObject& carrier = Object("carrier", {0, 0}, enemy);
        carrier.AddComponent<BoxCollider2D>();  // its own body, on a layer the probe ignores
        auto& probe = carrier.AddComponent<CheckTargetHelper>();
        probe.checkTargetType = type;
        probe.targetLayer = LayerBits::Layer(player);
        probe.radius = 1;
        probe.size = {2, 2};
        return probe;
    }
    SceneObject& Target(Vec2 at, float size = 0.5f) {
        return Box("target", at, {size, size}, player).Object();
    }
};
}  // namespace

TEST_F(CheckTargetTest, EachShapeFindsATargetOnTheSideItFacesOnly) {
    struct Case {
        Type type;
        float targetX;
        int direction;
        bool found;
    };
    // With an offset of 2 the circle and the box cover x from 1 to 3, and the target covers 2.25
    // to 2.75. Facing left moves them to -3 to -1, so a target on the right is missed. The last
    // row passes a value that is none of the three shapes: nothing is found, yet the facing is
    // still recorded.
    const Case cases[] = {
        {Type::LookAHead, 2.5f, 1, true},
        {Type::LookAHead, 2.5f, -1, false},
        {Type::LookAHead, -2.5f, -1, true},
        {Type::LookAHead, -2.5f, 1, false},
        {Type::Circle, 2.5f, 1, true},
        {Type::Circle, 2.5f, -1, false},
        {Type::Circle, -2.5f, -1, true},
        {Type::Circle, -2.5f, 1, false},
        {Type::Box, 2.5f, 1, true},
        {Type::Box, 2.5f, -1, false},
        {Type::Box, -2.5f, -1, true},
        {Type::Box, -2.5f, 1, false},
        {static_cast<Type>(7), 2.5f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " target at " << c.targetX
                                        << " facing " << c.direction);
        CheckTargetHelper& probe = Probe(c.type);
        probe.circleOffset = {2, 0};
        probe.boxOffset = {2, 0};
        SceneObject& target = Target({c.targetX, 0});
        EXPECT_EQ(probe.CheckTarget(c.direction), c.found);
        EXPECT_EQ(probe.Dir(), c.direction);
        Destroy(probe.Object());
        Destroy(target);
        Steps(1);
    }
}

// The circle and box are casts of no length: they follow the world's query settings as casts do.
TEST_F(CheckTargetTest, CircleAndBoxFollowTheQuerySettingsOfACastOfNoLength) {
    struct Case {
        bool startInside;
        bool hitTriggers;
        bool targetIsTrigger;
        bool found;
    };
    const Case cases[] = {
        {true, true, false, true},
        {false, true, false, false},  // a cast reports only what it meets on its way, and it has none
        {true, true, true, true},
        {true, false, true, false},
    };
    for (Type type : {Type::Circle, Type::Box}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(type) << " start inside "
                                            << c.startInside << " hit triggers " << c.hitTriggers
                                            << " trigger target " << c.targetIsTrigger);
            // These settings belong to the physics world and not to the probe, so each row sets
            // both before its check. The target already lies within the shape at the start, which
            // is why the result depends on the first one.
            Physics2D::SetQueriesStartInColliders(c.startInside);
            Physics2D::SetQueriesHitTriggers(c.hitTriggers);
            CheckTargetHelper& probe = Probe(type);
            probe.circleOffset = {2, 0};
            probe.boxOffset = {2, 0};
            SceneObject& target = Box("target", {2.5f, 0}, {0.5f, 0.5f}, player, c.targetIsTrigger).Object();
            EXPECT_EQ(probe.CheckTarget(1), c.found);
            Destroy(probe.Object());
            Destroy(target);
            Steps(1);
        }
    }
}

TEST_F(CheckTargetTest, CircleAndBoxOffsetsMirrorWithEachCallWhateverSignTheyWereGiven) {
    for (Type type : {Type::Circle, Type::Box}) {
        SCOPED_TRACE(static_cast<int>(type));
        CheckTargetHelper& probe = Probe(type);
        // A reference to the probe's own field, since CheckTarget writes the mirrored offset back
        // into it. The facing alone decides the sign of x: -2 becomes 2 facing right, and
        // repeating a call changes nothing.
        Vec2& offset = type == Type::Circle ? probe.circleOffset : probe.boxOffset;
        offset = {-2, 0.5f};
        probe.CheckTarget(1);
        EXPECT_EQ(offset, (Vec2{2, 0.5f}));
        probe.CheckTarget(-1);
        EXPECT_EQ(offset, (Vec2{-2, 0.5f}));
        probe.CheckTarget(-1);
        EXPECT_EQ(offset, (Vec2{-2, 0.5f}));
        probe.CheckTarget(1);
        EXPECT_EQ(offset, (Vec2{2, 0.5f}));
        // A facing other than +1 counts as left, as for the fan: it never scales or wipes the offset.
        probe.CheckTarget(0);
        EXPECT_EQ(offset, (Vec2{-2, 0.5f}));
        probe.CheckTarget(3);
        EXPECT_EQ(offset, (Vec2{-2, 0.5f}));
        Destroy(probe.Object());
        Steps(1);
    }
}

TEST_F(CheckTargetTest, TheFanEndsAreSpreadEvenlyOverAStretchWidthHighDetectDistanceAhead) {
    struct Case {
        int lines;
        int direction;
        std::vector<float> heights;
    };
    const Case cases[] = {
        {5, 1, {2.5f, 1.5f, 0.5f, -0.5f, -1.5f, -2.5f}},
        {5, -1, {2.5f, 1.5f, 0.5f, -0.5f, -1.5f, -2.5f}},
        {2, 1, {2.5f, 0, -2.5f}},
        {1, 1, {2.5f, -2.5f}},
        {0, 1, {0}},  // a single line has no spread: straight ahead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines facing " << c.direction);
        CheckTargetHelper& probe = Probe(Type::LookAHead);
        probe.numberLineCheck = c.lines;
        // Away from the origin, so the ends are shown to be world positions: x is 6 facing right
        // and -4 facing left.
        probe.GetTransform().SetPosition({1, 2, 0});
        probe.CheckTarget(c.direction);
        float aheadX = 1 + 5.0f * static_cast<float>(c.direction);
        EXPECT_NEAR(probe.LimitUp().x, aheadX, eps);
        EXPECT_NEAR(probe.LimitUp().y, 2 + 2.5f, eps);
        for (size_t i = 0; i < c.heights.size(); ++i) {
            Vec2 end = probe.LineEnd(static_cast<int>(i));
            EXPECT_NEAR(end.x, aheadX, eps) << "line " << i;
            EXPECT_NEAR(end.y, 2 + c.heights[i], eps) << "line " << i;
        }
        Destroy(probe.Object());
        Steps(1);
    }
}

TEST_F(CheckTargetTest, TheLinesFindWhatLiesOnThemAndNoLinesFindNothing) {
    struct Case {
        int lines;
        Vec2 target;
        bool found;
    };
    // (4.8, 2.4) lies on the top line only, (2.5, 0.5) between two, (2.5, 0) on the middle one, which a
    // count of 0 keeps.
    const Case cases[] = {
        {5, {4.8f, 2.4f}, true}, {0, {4.8f, 2.4f}, false}, {0, {2.5f, 0}, true},
        {4, {2.5f, 0}, true},    {5, {2.5f, 0.5f}, false}, {-1, {2.5f, 0}, false},
    };
    // At 2.5 ahead the fan has half its final spread. With a count of 5 it has lines at 0.25 and
    // 0.75 there, and the target, 0.3 high around 0.5, fits between them. A count of 4 gives five
    // lines, the third at height 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.lines << " lines, target at " << c.target.x << "," << c.target.y);
        CheckTargetHelper& probe = Probe(Type::LookAHead);
        probe.numberLineCheck = c.lines;
        SceneObject& target = Target(c.target, 0.3f);
        EXPECT_EQ(probe.CheckTarget(1), c.found);
        EXPECT_EQ(probe.CheckTargetManual(1, 5), c.found) << "the manual fan is the same fan";
        Destroy(probe.Object());
        Destroy(target);
        Steps(1);
    }
}

TEST_F(CheckTargetTest, TheCheckPointIsTheCarrierUntilOneIsGivenAndTheFanStartsThere) {
    CheckTargetHelper& probe = Probe(Type::LookAHead);
    SceneObject& low = Target({2.5f, 0});
    EXPECT_TRUE(probe.CheckTarget(1));
    EXPECT_EQ(probe.checkPoint.Get(), &probe.Object()) << "kept for later calls";

    SceneObject& head = probe.Object().CreateChild("head");
    head.GetTransform().SetLocalPosition({0, 3, 0});
    probe.checkPoint = &head;
    // The lowest line drops from 3 to 0.5 over a distance of 5, so it is at 1.75 when it passes
    // the target, whose top is at 0.25.
    EXPECT_FALSE(probe.CheckTarget(1)) << "from 3 up, the fan passes over the target at 2.5 ahead";
    Destroy(low);
    Target({2.5f, 3});
    Steps(1);
    EXPECT_TRUE(probe.CheckTarget(1));
}

TEST_F(CheckTargetTest, TheManualFanReachesItsOwnDistanceWhateverTheTypeAndNeedsNoCheckPoint) {
    CheckTargetHelper& probe = Probe(Type::Circle);
    Target({8, 0.4f});  // on the fan's third line, 10 long
    EXPECT_FALSE(probe.CheckTarget(1)) << "the circle around the carrier is far from it";
    EXPECT_FALSE(probe.CheckTargetManual(1, 5));
    // Cleared by hand, so that no point kept from an earlier call can serve as the start. At
    // length 10 the third line ends at height 0.5 and passes x = 8 at 0.4; at length 5 it stopped
    // short of the target.
    probe.checkPoint = nullptr;
    EXPECT_TRUE(probe.CheckTargetManual(1, 10));
    EXPECT_NEAR(probe.LimitUp().x, 10, eps);
    EXPECT_FALSE(probe.CheckTargetManual(-1, 10));
    EXPECT_EQ(probe.Dir(), -1);
}
