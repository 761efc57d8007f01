/*
 * Checks a component that samples a cubic Bézier curve into points and hands them to the edge
 * collider on the same object. Curve sets up one arch, from (0, 0) to (8, 0) with its top at
 * height 3, and varies just the number of segments. The tests compare the points directly, then
 * cast a ray at the finished collider.
 */
#include "game/view/BezierCollider2D.h"

#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using game::BezierCollider2D;

namespace {

void Curve(BezierCollider2D& b, int quantity) {
    b.firstPoint = {0, 0};
    b.handlerFirstPoint = {0, 4};
    b.handlerSecondPoint = {8, 4};
    b.secondPoint = {8, 0};
    b.pointsQuantity = quantity;
}

using BezierCollider2DTest = testutil::PhysicsTest;

}  // namespace

TEST_F(BezierCollider2DTest, PointsRunFromTheFirstThroughTheCurveToTheSecond) {
    auto& b = scene().CreateObject("Curve").AddComponent<BezierCollider2D>();
    Curve(b, 4);
    auto points = b.calculate2DPoints();
    ASSERT_EQ(points.size(), 5u);
    // Four segments need five points. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, so x = 3 +
    // 1 = 4 and y = 1.5 + 1.5 = 3.
    const Vec2 expected[] = {
        {0, 0}, {1.25f, 2.25f}, {4, 3}, {6.75f, 2.25f}, {8, 0}};  // t = 0, .25, .5, .75, 1
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-5f) << i;
    }
    // One segment or fewer, even a negative count, leaves the straight line between the two ends.
    for (int quantity : {1, 0, -3}) {
        Curve(b, quantity);
        EXPECT_EQ(b.calculate2DPoints(), (std::vector<Vec2>{{0, 0}, {8, 0}})) << quantity;
    }
    Curve(b, 2);
    EXPECT_EQ(b.calculate2DPoints().size(), 3u);
    // A huge count is capped at kMaxPoints segments, which gives one point more than that.
    Curve(b, 1'000'000);
    EXPECT_EQ(b.calculate2DPoints().size(), static_cast<size_t>(BezierCollider2D::kMaxPoints) + 1);
}

TEST_F(BezierCollider2DTest, FeedsTheEdgeColliderBesideItSoRaysLandOnTheCurve) {
    SceneObject& line = scene().CreateObject("Ground");
    // Kept inactive so that the curve is complete before waking passes it on.
    line.SetActive(false);
    line.GetTransform().SetLocalPosition({-4, -1, 0});
    auto& edge = line.AddComponent<EdgeCollider2D>();
    Curve(line.AddComponent<BezierCollider2D>(), 16);
    line.SetActive(true);  // wakes: the curve goes to the edge
    EXPECT_EQ(edge.Points().size(), 17u);
    Steps(1);
    // The object's shift of (-4, -1) puts the top of the arch, (4, 3), at (0, 2) in the world,
    // right below the ray.
    RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -1});  // over the middle of the curve
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, -1 + 3, 0.02f);

    auto* lone = &scene().CreateObject("No edge").AddComponent<BezierCollider2D>();
    EXPECT_FALSE(lone->Apply());
}
