/*
 * Checks how the box, circle, edge and polygon colliders turn their fields and transform into
 * world geometry. Shapes are set up through the fixture's helpers, then measured through Bounds,
 * point tests and rays, whose expected values follow from the coordinates given. The later tests
 * cover edges under a falling body, degenerate outlines and copying from a template. Geometry set
 * on a collider reaches the queries without a step in between, so most tests ask straight after
 * setting it.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using testutil::PhysicsTest;

namespace {
constexpr float eps = 1e-4f;

void ExpectBounds(const Bounds2D& b, Vec2 min, Vec2 max) {
    EXPECT_NEAR(b.min.x, min.x, eps);
    EXPECT_NEAR(b.min.y, min.y, eps);
    EXPECT_NEAR(b.max.x, max.x, eps);
    EXPECT_NEAR(b.max.y, max.y, eps);
}
}  // namespace

using Collider2DTest = PhysicsTest;

TEST_F(Collider2DTest, BoundsFollowOffsetScaleAndFacingEvenWhenDisabled) {
    auto& box = Box("unit", {10, 0}, {2, 1});
    box.SetOffset({1, 0});
    box.GetTransform().SetLocalScale({2, 3, 1});
    // The offset is scaled too: the centre is at 10 + 1 * 2 = 12 and the half width is 2 * 2 / 2 =
    // 2, giving 10 to 14. The half height is 1 * 3 / 2 = 1.5.
    ExpectBounds(box.Bounds(), {10, -1.5f}, {14, 1.5f});
    box.GetTransform().SetLocalEulerAngles({0, 180, 0});  // faces right: the offset mirrors
    // The half turn about y puts the centre at 10 - 2 = 8, so the box spans 6 to 10.
    ExpectBounds(box.Bounds(), {6, -1.5f}, {10, 1.5f});
    box.SetEnabled(false);  // the movement controller keeps its box only for these bounds
    ExpectBounds(box.Bounds(), {6, -1.5f}, {10, 1.5f});

    auto& ball = Circle("ball", {0, 0}, 1);
    ball.GetTransform().SetLocalScale({2, 3, 1});
    // A circle stays round under uneven scale and takes the larger factor: 1 * 3, not 1 * 2.
    ExpectBounds(ball.Bounds(), {-3, -3}, {3, 3});

    auto& line = Object("line", {0, 5}).AddComponent<EdgeCollider2D>();
    line.SetPoints({{-2, 0}, {1, 1}, {3, -1}});
    ExpectBounds(line.Bounds(), {-2, 4}, {3, 6});
}

TEST_F(Collider2DTest, AConcavePolygonHasItsNotch) {
    // A U shape: two arms and a floor, open at the top.
    auto& u = Object("u", {0, 0}).AddComponent<PolygonCollider2D>();
    // The floor fills y from 0 to 1 and the arms reach up to 3, so the notch is the area between x
    // = -1 and 1 above y = 1.
    u.SetPoints({{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}});
    EXPECT_TRUE(u.OverlapPoint({-1.5f, 2.5f}));
    EXPECT_TRUE(u.OverlapPoint({0, 0.5f}));
    EXPECT_FALSE(u.OverlapPoint({0, 2}));
    RaycastHit2D down = Physics2D::Raycast({0, 5}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down.distance, 4, eps) << "down through the notch onto the floor";
    EXPECT_NEAR(down.normal.y, 1, eps);
    RaycastHit2D across = Physics2D::Raycast({-5, 2}, {1, 0});
    ASSERT_TRUE(across);
    EXPECT_NEAR(across.distance, 3, eps);
    // The ray at y = 2 passes through both arms, which belong to the same collider and so give a
    // single hit.
    EXPECT_EQ(Physics2D::RaycastAll({-5, 2}, {1, 0}).size(), 1u) << "one collider, however many pieces";

    LogCapture log;
    auto& bow = Object("bow", {10, 0}).AddComponent<PolygonCollider2D>();
    bow.SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});  // crosses itself
    // Makes the collider build its shape now, while the log is being captured, since that is when
    // the outline is judged.
    Physics2D::SyncTransforms();
    EXPECT_TRUE(log.Contains("crosses itself", LogLevel::Warning));
}

TEST_F(Collider2DTest, EdgesAreSolidFromBothSidesAndCarryBodies) {
    auto& floor = Object("floor", {0, 0}, ground).AddComponent<EdgeCollider2D>();
    floor.SetPoints({{-10, 0}, {0, -1}, {10, 0}});
    // The line dips to y = -1 at x = 0: 5 + 1 = 6 from above and 5 - 1 = 4 from below. At x = 5 it
    // is halfway up, at -0.5.
    EXPECT_NEAR(Physics2D::Raycast({0, 5}, {0, -1}).distance, 6, eps);
    EXPECT_NEAR(Physics2D::Raycast({0, -5}, {0, 1}).distance, 4, eps);
    EXPECT_NEAR(Physics2D::Raycast({5, 5}, {0, -1}).point.y, -0.5f, eps);

    auto& crate = Box("crate", {-5, 3}, {1, 1});
    crate.Object().AddComponent<Rigidbody2D>();
    Steps(100);
    // The line's lowest point is -1 and the crate's half height is 0.5, so a centre below -1.5
    // would put the whole crate under it.
    EXPECT_GT(At(crate.Object()).y, -1.5f) << "landed on the edge rather than falling through";

    floor.SetPoints({{0, 0}});  // too few points: no shape
    // The Ground mask asks about the floor's layer alone, wherever the crate has come to rest.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}, 10, LayerBits::Of({"Ground"})));
}

TEST_F(Collider2DTest, CopiesCarryTheShapeFields) {
    // The original lives in the template scene; the queries at the end are about the instance
    // placed at the origin.
    auto& tpl = engine.TemplateScene().CreateObject("shapes");
    auto& box = tpl.AddComponent<BoxCollider2D>();
    box.SetSize({3, 2});
    box.SetOffset({1, 1});
    box.SetTrigger(true);
    tpl.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    tpl.AddComponent<EdgeCollider2D>().SetPoints({{0, 0}, {4, 4}});
    tpl.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {1, 0}, {0, 1}});

    SceneObject& copy = Instantiate(tpl, {0, 0, 0}, Quat::Identity());
    EXPECT_EQ(copy.GetComponent<BoxCollider2D>()->Size(), (Vec2{3, 2}));
    EXPECT_EQ(copy.GetComponent<BoxCollider2D>()->Offset(), (Vec2{1, 1}));
    EXPECT_TRUE(copy.GetComponent<BoxCollider2D>()->IsTrigger());
    EXPECT_EQ(copy.GetComponent<CircleCollider2D>()->Radius(), 0.5f);
    EXPECT_EQ(copy.GetComponent<EdgeCollider2D>()->Points().size(), 2u);
    EXPECT_EQ(copy.GetComponent<PolygonCollider2D>()->Points().size(), 3u);
    // The point also lies on the edge from (0, 0) to (4, 4), but an edge has no area and is not
    // counted. The box counts although it is a trigger.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.2f, 0.2f}).size(), 3u) << "the box, the circle and the triangle";
}
