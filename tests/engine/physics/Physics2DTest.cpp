/*
 * Checks the static Physics2D queries against small scenes whose answers can be worked out by
 * hand: rays, segments, overlaps and shape casts, then how the world keeps up with changes to the
 * scene. Each test places colliders through the fixture's helpers and queries them, mostly without
 * stepping, because a query first brings the world in line with the transforms. Query settings and
 * the layer collision matrix belong to the world and start afresh with each one, so tests change
 * them without restoring them. The last tests run on a fixture that installs no physics world.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using testutil::PhysicsTest;

namespace {
constexpr float eps = 1e-4f;
}

// ---- rays --------------------------------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastReportsTheNearestColliderOfTheMaskWithPointNormalDistanceAndFraction) {
    Box("unit", {3, 0}, {1, 1}, enemy);
    Box("wall", {6, 0}, {1, 4}, ground);

    // The unit's near face is at 3 - 0.5 = 2.5. The distance is in world units although the
    // direction has length 2, and the fraction is 2.5 / 10.
    RaycastHit2D any = Physics2D::Raycast({0, 0}, {2, 0}, 10);  // direction need not be unit length
    ASSERT_TRUE(any);
    EXPECT_EQ(any.Object()->name, "unit");
    EXPECT_NEAR(any.point.x, 2.5f, eps);
    EXPECT_NEAR(any.normal.x, -1, eps);
    EXPECT_NEAR(any.distance, 2.5f, eps);
    EXPECT_NEAR(any.fraction, 0.25f, eps);

    RaycastHit2D groundOnly = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerBits::Of({"Ground"}));
    ASSERT_TRUE(groundOnly);
    EXPECT_EQ(groundOnly.Object()->name, "wall") << "the unit in front is on another layer";
    EXPECT_NEAR(groundOnly.distance, 5.5f, eps);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f)) << "too short to reach the unit";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 10)) << "behind the origin";
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerBits::Of({"Player"})));
}

TEST_F(PhysicsTest, RaycastAllListsEachColliderOnceNearestFirst) {
    // Created out of order on purpose, so the sorted result cannot come from creation order.
    Box("far", {9, 0}, {1, 1});
    Box("near", {3, 0}, {1, 1});
    Box("middle", {6, 0}, {1, 1});
    Box("aside", {6, 5}, {1, 1});
    // A concave outline becomes several Box2D shapes; the ray crosses two of them but it is one collider.
    auto& u = Object("u", {12, 0}).AddComponent<PolygonCollider2D>();
    u.SetPoints({{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.5f}, {-0.5f, -0.5f}, {-0.5f, 1}, {-1, 1}});

    auto hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "middle", "far", "u"}));
    ASSERT_EQ(hits.size(), 4u);
    // The left arm of the U begins at 12 - 1 = 11, and only this nearest crossing is reported for
    // the collider.
    EXPECT_NEAR(hits[3].distance, 11, eps);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
}

TEST_F(PhysicsTest, ARayStartingInsideAColliderReportsItAtDistanceZero) {
    Box("inside", {0, 0}, {2, 2});
    Circle("ball", {0, 0}, 0.5f);
    Box("ahead", {5, 0}, {1, 1});

    // The start is about 0.22 from the origin, inside both the ball of radius 0.5 and the box.
    RaycastHit2D hit = Physics2D::Raycast({0.2f, 0.1f}, {0, -1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.fraction, 0);
    EXPECT_EQ(hit.point, (Vec2{0.2f, 0.1f}));
    EXPECT_EQ(hit.normal, (Vec2{0, 1})) << "opposite the ray";

    auto all = Physics2D::RaycastAll({0.2f, 0.1f}, {1, 0}, 10);
    ASSERT_EQ(all.size(), 3u) << "both shapes around the origin at 0, each once, then the box ahead";
    EXPECT_EQ(all[0].distance, 0);
    EXPECT_EQ(all[1].distance, 0);
    EXPECT_EQ(all[2].Object()->name, "ahead");

    // With this off, colliders that contain the start are left out altogether; the ray does not
    // report their far side on the way out either.
    Physics2D::SetQueriesStartInColliders(false);
    RaycastHit2D outside = Physics2D::Raycast({0.2f, 0.1f}, {1, 0}, 10);
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside.Object()->name, "ahead");
}

TEST_F(PhysicsTest, AStartJustOutsideABoxButInsideItsSkinIsNotInside) {
    // Box2D's box around a polygon has a skin of 0.01 all round; the start test is the shape's own.
    Box("crate", {0, 0}, {2, 2});
    auto& turned = Box("turned", {10, 0}, {2, 2});
    // Turned by 45° the box has a corner on the x axis, where its distance from the centre is half
    // the diagonal.
    turned.GetTransform().SetRotation(Quat::Euler({0, 0, 45}));
    Steps(1);
    const float corner = std::sqrt(2.0f);  // the turned box's right-hand corner, from its centre

    struct Case {
        Vec2 start, direction;
        float distance;  // 0: starts inside
    };
    // The crate's face is at x = 1 and its padded box ends at 1.01. A start at 1.005 lies between
    // them, so testing against the padded box would give 0 instead of 0.005. The turned box
    // repeats the check at a corner, where its bounding box alone would not tell inside from
    // outside as the shape does.
    for (const Case& c : std::array<Case, 4>{{
             {{1.005f, 0}, {-1, 0}, 0.005f},             // in the skin: hits the face
             {{0.995f, 0}, {1, 0}, 0},                   // just inside the face
             {{10 + corner - 0.002f, 0}, {1, 0}, 0},     // just inside the turned corner
             {{10 + corner + 0.005f, 0}, {-1, 0}, 0.005f},  // past it, inside its box
         }}) {
        RaycastHit2D hit = Physics2D::Raycast(c.start, c.direction, 5);
        ASSERT_TRUE(hit) << c.start.x;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.start.x;
    }
}

TEST_F(PhysicsTest, QueriesFindWhatMovedFarFromTheRestOfItsLayerAndWhatCameAfterTheLayerEmptied) {
    // Each layer's tree is skipped when a query's box misses everything the layer ever held.
    auto& runner = Box("runner", {0, 0}, {1, 1}, enemy);
    Box("ground", {0, -5}, {4, 1}, ground);
    const LayerBits enemies = LayerBits::Of({"Enemy"});
    Steps(1);
    // Moved well away from where the enemy layer has been so far. If the layer's recorded extent
    // did not grow with it, the three queries below would skip the layer and miss.
    runner.GetTransform().SetPosition({60, 8, 0});
    EXPECT_EQ(Physics2D::Raycast({55, 8}, {1, 0}, 10, enemies).Object(), &runner.Object());
    EXPECT_EQ(Physics2D::CircleCast({60, 20}, 0.2f, {0, -1}, 20, enemies).Object(), &runner.Object());
    EXPECT_EQ(Physics2D::OverlapPoint({60, 8}, enemies), &runner);

    Destroy(runner.Object());
    Steps(1);
    EXPECT_FALSE(Physics2D::Raycast({55, 8}, {1, 0}, 10, enemies));
    // The layer has been empty and now gets a collider on the other side of the origin, so its
    // extent has to take in the new place as well.
    auto& later = Box("later", {-40, 3}, {1, 1}, enemy);
    EXPECT_EQ(Physics2D::Raycast({-45, 3}, {1, 0}, 10, enemies).Object(), &later.Object());
    EXPECT_EQ(Physics2D::OverlapBox({-40, 3}, {0.5f, 0.5f}, 0, enemies), &later);
}

TEST_F(PhysicsTest, DefaultLayersLeaveOutIgnoreRaycastAndTriggersCanBeLeftOut) {
    // Nearest to the origin, so a default mask that included this layer would show up as the wrong
    // name in the first ray.
    Box("hidden", {2, 0}, {1, 1}, Layers::NameToLayer("Ignore Raycast"));
    Box("zone", {4, 0}, {1, 1}, 0, true);
    Box("solid", {6, 0}, {1, 1});

    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).Object()->name, "zone") << "triggers are hit by default";
    // Passing a mask replaces the default one, so "Ignore Raycast" has no special standing under
    // Everything.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::Infinity, LayerBits::Everything()).Object()->name,
              "hidden");
    // Applies to overlaps as well as rays, as the point query on the zone shows.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).Object()->name, "solid");
    EXPECT_EQ(Physics2D::OverlapPoint({4, 0}), nullptr);
}

TEST_F(PhysicsTest, AnUnlimitedRayIsAsPreciseAsAShortOne) {
    Box("ground", {0, -0.5f}, {200, 1}, ground);
    Box("far away", {5000, 0}, {1, 1});  // stretches the world
    RaycastHit2D hit =
        Physics2D::Raycast({3.3f, 40}, {0, -1}, Physics2D::Infinity, LayerBits::Of({"Ground"}));
    ASSERT_TRUE(hit);
    // The ground's top is at -0.5 + 0.5 = 0, so the exact answer is 40. The tight tolerance would
    // expose rounding from a ray stretched to a huge length.
    EXPECT_NEAR(hit.distance, 40, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_EQ(hit.fraction, 0) << "no fraction of an unlimited length";
}

TEST_F(PhysicsTest, LinecastTestsTheSegmentOnly) {
    Box("a", {3, 0}, {1, 1});
    Box("b", {6, 0}, {1, 1});
    EXPECT_EQ(Physics2D::Linecast({0, 0}, {7, 0}).Object()->name, "a");
    // The near face of "a" is at 2.5 and the segment is 7 long.
    EXPECT_NEAR(Physics2D::Linecast({0, 0}, {7, 0}).fraction, 2.5f / 7, eps);
    EXPECT_FALSE(Physics2D::Linecast({0, 0}, {2.4f, 0}));
    // Cast from right to left, so the order follows the segment's own start rather than the x
    // axis.
    EXPECT_EQ(Names(Physics2D::LinecastAll({10, 0}, {0, 0})), (std::vector<std::string>{"b", "a"}));
    // A segment of no length has no direction, so it acts as a point test: (3, 0) lies in "a",
    // while (1, 0) below is in nothing.
    EXPECT_EQ(Physics2D::Linecast({3, 0}, {3, 0}).Object()->name, "a") << "a point segment inside a collider";
    EXPECT_FALSE(Physics2D::Linecast({1, 0}, {1, 0}));
}

TEST_F(PhysicsTest, NonAllocFormsFillTheCallersArrayNearestFirst) {
    for (int i = 1; i <= 5; ++i) Box("b" + std::to_string(i), {2.0f * static_cast<float>(i), 0}, {1, 1});
    std::array<RaycastHit2D, 3> hits;
    // The ray crosses five boxes but the array holds three, so the result is the number written,
    // not the number found. A return equal to the array's size can mean that there were more.
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {1, 0}, hits, 20), 3);
    EXPECT_EQ(hits[0].Object()->name, "b1");
    EXPECT_EQ(hits[2].Object()->name, "b3");
    std::array<Collider2D*, 8> found{};
    // The area spans x from 2.6 to 7.4. b1 ends at 2.5 and b4 begins at 7.5, which leaves b2 and
    // b3.
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({5, 0}, {4.8f, 1}, 0, found), 2);
    // An empty span has room for nothing, so the result is 0 although the area reaches several
    // boxes.
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({5, 0}, {6, 1}, 0, std::span<Collider2D*>(found).first(0)), 0);
}

// ---- overlaps ----------------------------------------------------------------------------------------

TEST_F(PhysicsTest, OverlapsTestTheExactShapesNotTheirBoxes) {
    Circle("ball", {0, 0}, 1);
    Box("crate", {5, 0}, {2, 2});

    // Inside the circle's bounding box, outside the circle.
    EXPECT_EQ(Physics2D::OverlapCircle({0.9f, 0.9f}, 0.2f), nullptr);
    // This centre is about 0.99 from the ball's, just inside its radius of 1. The one above is
    // about 1.27 away, and its own radius of 0.2 does not close the gap.
    EXPECT_EQ(Physics2D::OverlapCircle({0.7f, 0.7f}, 0.05f)->Object().name, "ball");
    // Box2D pads its polygons by a skin of 1 cm; queries do not.
    EXPECT_EQ(Physics2D::OverlapPoint({6.005f, 0}), nullptr);
    // The crate's face is at 6. This circle reaches back to 6.005, which is within the skin but
    // short of the face; the next one reaches 5.995.
    EXPECT_EQ(Physics2D::OverlapCircle({6.015f, 0}, 0.01f), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({6.005f, 0}, 0.01f)->Object().name, "crate");
    // A box turned 45° reaches the corner of the crate that an unturned one misses.
    EXPECT_EQ(Physics2D::OverlapBox({6.9f, 0.5f}, {1.6f, 1.6f}, 0), nullptr);
    // The half width of 0.8 puts the unturned box's left side at 6.1, clear of the face at 6.
    // Turned, its corner reaches out 0.8 * 1.414 = 1.13, to about 5.77.
    EXPECT_EQ(Physics2D::OverlapBox({6.9f, 0.5f}, {1.6f, 1.6f}, 45)->Object().name, "crate");
}

TEST_F(PhysicsTest, OverlapAllFiltersByLayerAndReportsEachColliderOnce) {
    Box("unit1", {0, 0}, {1, 1}, enemy);
    Box("unit2", {1, 0}, {1, 1}, enemy);
    Box("archer", {0.5f, 0.5f}, {1, 1}, player);
    Box("floor", {0, -1}, {10, 1}, ground);
    auto& l = Object("L", {-2, 0}, enemy).AddComponent<PolygonCollider2D>();
    l.SetPoints({{0, 0}, {1, 0}, {1, 0.3f}, {0.3f, 0.3f}, {0.3f, 1}, {0, 1}});  // concave: several shapes

    auto enemies = Names(Physics2D::OverlapCircleAll({0, 0}, 5, LayerBits::Of({"Enemy"})));
    // Sorted because the test relies on no particular order of overlap results.
    std::sort(enemies.begin(), enemies.end());
    EXPECT_EQ(enemies, (std::vector<std::string>{"L", "unit1", "unit2"}));
    // Without a mask the five colliders are the two units, the archer, the floor and the L, which
    // counts once however many shapes it has.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 5).size(), 5u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 5, LayerBits::Of({"Player", "Ground"})).size(), 2u);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 20}, 5).empty());
}

TEST_F(PhysicsTest, OverlapPointFindsAreasButNeverEdges) {
    Circle("ball", {0, 0}, 1);
    auto& line = Object("line", {5, 0}).AddComponent<EdgeCollider2D>();
    line.SetPoints({{-1, 0}, {1, 0}});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->Object().name, "ball");
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    // A circle has an area of its own, so it can touch a line: the centre is 0.05 above it and the
    // radius is 0.1.
    EXPECT_EQ(Physics2D::OverlapCircle({5, 0.05f}, 0.1f)->Object().name, "line");
}

// ---- shape casts -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, ACastOfNoDistanceReportsOverlapsWithTheirNearestPoint) {
    Box("near", {3, 0}, {2, 2}, enemy);
    Box("far", {-8, 0}, {2, 2}, enemy);
    Box("mine", {0, 0}, {1, 1}, player);

    // With neither direction nor distance the cast is an overlap test that also fills in a
    // contact. "mine" is inside the circle but its layer is not in the mask.
    auto hits = Physics2D::CircleCastAll({0, 0}, 10, {0, 0}, 0, LayerBits::Of({"Enemy"}));
    ASSERT_EQ(hits.size(), 2u);
    for (const auto& h : hits) {
        EXPECT_EQ(h.distance, 0);
        // Both hits have distance 0, so their order is not relied on and each is recognised by
        // name.
        if (h.Object()->name == "near") {
            // The nearest point is on the face turned towards the circle's centre: 3 - 1 = 2 here,
            // and -8 + 1 = -7 for "far".
            EXPECT_NEAR(h.point.x, 2, eps);
            EXPECT_NEAR(h.point.y, 0, eps);
            EXPECT_NEAR(h.normal.x, -1, eps);
        } else {
            EXPECT_NEAR(h.point.x, -7, eps);
        }
    }
    RaycastHit2D inside = Physics2D::CircleCast({0, 0}, 0.01f, {0, 0}, 0, LayerBits::Of({"Player"}));
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.point, (Vec2{0, 0})) << "the centre itself, when it lies in the collider";
    // A width of 5 reaches 2.5 from the centre, past the face at 2. The width of 3 below reaches
    // only 1.5.
    EXPECT_TRUE(Physics2D::BoxCast({0, 0}, {5, 1}, 0, {0, 0}, 0, LayerBits::Of({"Enemy"})));
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {3, 1}, 0, {0, 0}, 0, LayerBits::Of({"Enemy"})));
}

TEST_F(PhysicsTest, ShapeCastsSweepToTheFirstContact) {
    Box("wall", {5.5f, 0}, {1, 4});
    Box("ceiling", {0, 5.5f}, {20, 1});

    RaycastHit2D c = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(c);
    EXPECT_EQ(c.Object()->name, "wall");
    // The distance is how far the centre travels: the wall's face is at 5, less the radius of 0.5.
    // The point is the contact on the wall, not the centre.
    EXPECT_NEAR(c.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(c.fraction, 0.45f, 1e-3f);
    EXPECT_NEAR(c.point.x, 5, 1e-3f);
    EXPECT_NEAR(c.normal.x, -1, 1e-3f);

    RaycastHit2D b = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {0, 1}, 10);
    ASSERT_TRUE(b);
    EXPECT_EQ(b.Object()->name, "ceiling");
    // The same sum upwards: the ceiling's underside is at 5 and the box is 0.5 high from its
    // centre.
    EXPECT_NEAR(b.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(b.normal.y, -1, 1e-3f);

    // 4.4 stops 0.1 short of the 4.5 needed to touch the wall.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 4.4f));
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {-1, 0}, 10));
    // The circle touches the ceiling when its centre is at (4.5, 4.5). The wall begins at x = 5
    // and ends at y = 2, so by the time the circle gets that far across it is well above it.
    EXPECT_EQ(Names(Physics2D::CircleCastAll({0, 0}, 0.5f, {1, 1}, 20)),
              (std::vector<std::string>{"ceiling"}))
        << "passes above the wall";
}

// ---- the world follows the scene ---------------------------------------------------------------------

TEST_F(PhysicsTest, QueriesSeeObjectsWhereCodeLeftThemWithoutWaitingForAStep) {
    auto& box = Box("box", {0, 0}, {1, 1});
    auto& parent = Object("parent", {0, 0});
    auto& childBox = parent.CreateChild("child").AddComponent<BoxCollider2D>();
    childBox.GetTransform().SetLocalPosition({10, 0, 0});
    childBox.SetSize({1, 1});

    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &box) << "built at the first query";
    // No step follows, so the query itself must notice the move, both at the old place and at the
    // new one.
    box.GetTransform().SetPosition({3, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), &box);

    parent.GetTransform().SetPosition({0, 4, 0});  // moves the child with it
    // Only the parent was moved, so the change has to reach the child's collider: local (10, 0)
    // under (0, 4) is (10, 4).
    EXPECT_EQ(Physics2D::OverlapPoint({10, 4}), &childBox);

    auto& other = Object("other", {-20, 0});
    childBox.GetTransform().SetParent(&other.GetTransform(), false);  // keeps its local offset of 10
    // The child's world position is now -20 + 10 = -10. Changing the parent counts as a move
    // although the local position is the same.
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 0}), &childBox);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 4}), nullptr);
}

TEST_F(PhysicsTest, InactiveObjectsTakeNoPartAndComeBackWhereTheyAreNow) {
    auto& box = Box("box", {0, 0}, {1, 1});
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}));
    box.Object().SetActive(false);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    // Moved while it is out of the world, so activation has to place it from the current transform
    // and not from where it was left.
    box.GetTransform().SetPosition({5, 0, 0});
    box.Object().SetActive(true);
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), &box);
    // Disabling the collider alone has the same effect as deactivating its object.
    box.SetEnabled(false);
    EXPECT_FALSE(Physics2D::OverlapPoint({5, 0}));
}

TEST_F(PhysicsTest, ScaleAndMirroringShapeTheCollider) {
    auto& box = Box("box", {0, 0}, {1, 1});
    box.SetOffset({2, 0});
    box.GetTransform().SetLocalScale({2, 3, 1});
    // The centre is at 2 * 2 = 4 with half sizes of 1 and 1.5, so the box spans x from 3 to 5 and
    // y up to 1.5, between the two points tested.
    EXPECT_TRUE(Physics2D::OverlapPoint({4.9f, 1.4f}));  // offset and size both scaled
    EXPECT_FALSE(Physics2D::OverlapPoint({4.9f, 1.6f}));
    box.GetTransform().SetLocalEulerAngles({0, 180, 0});  // facing the other way mirrors the offset
    EXPECT_FALSE(Physics2D::OverlapPoint({4, 0}));
    EXPECT_TRUE(Physics2D::OverlapPoint({-4, 0}));
    // This replaces the half turn. The offset of 4 now points along y, and the half height of 1.5
    // lies along x, which is why 1.4 is inside and 1.6 outside.
    box.GetTransform().SetLocalEulerAngles({0, 0, 90});  // the x axis now points up
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 4}));
    EXPECT_TRUE(Physics2D::OverlapPoint({1.4f, 4}));
    EXPECT_FALSE(Physics2D::OverlapPoint({1.6f, 4}));
}

TEST_F(PhysicsTest, LayerChangesAreSeenWhenTheObjectIsNextSynchronised) {
    auto& box = Box("box", {0, 0}, {1, 1}, enemy);
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}, LayerBits::Of({"Enemy"})));
    box.Object().layer = player;
    // The move is what gets the object synchronised, and its new layer is taken over then. At 0.1
    // up the box still covers the origin.
    box.GetTransform().SetPosition({0, 0.1f, 0});
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}, LayerBits::Of({"Enemy"})));
    EXPECT_TRUE(Physics2D::OverlapPoint({0, 0}, LayerBits::Of({"Player"})));
}

TEST_F(PhysicsTest, GeometryChangesApplyAtTheNextQuery) {
    auto& box = Box("box", {0, 0}, {1, 1});
    EXPECT_FALSE(Physics2D::OverlapPoint({1.5f, 0}));
    // A width of 4 reaches x = 2, so the point at 1.5 that was outside is now covered.
    box.SetSize({4, 1});
    EXPECT_TRUE(Physics2D::OverlapPoint({1.5f, 0}));
    box.SetSize({0, 0});  // no shape at all: never hit, never a crash
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
}

TEST_F(PhysicsTest, NumbersThatAreNotFiniteNeverReachBox2D) {
    const float nan = std::nanf("");
    auto& box = Box("box", {0, 0}, {1, 1});
    auto& ball = Circle("ball", {5, 5}, 0.5f);
    ball.Object().AddComponent<Rigidbody2D>();
    Steps(1);
    LogCapture log;
    box.GetTransform().SetPosition({nan, 0, 0});
    ball.GetTransform().SetPosition({5, nan, 0});
    // A box with no usable position is left out of the queries, and its last good place does not
    // answer for it.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(log.Contains("not a finite number", LogLevel::Error));
    // Steps with the body's position still not a number, to show that the simulation gets through
    // it.
    Steps(3);
    box.GetTransform().SetPosition({2, 0, 0});
    ball.GetTransform().SetPosition({5, 5, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), &box) << "back once it is somewhere real";
    Steps(1);
    // The ball falls again from the place it was given, so its body has recovered as well.
    EXPECT_LT(At(ball.Object()).y, 5);

    // A ray whose start, direction or length is not a number finds nothing.
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {nan, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, nan));
    // A radius or size that is not a number shrinks the area to its centre, which lies in the box.
    // An angle that is not a number makes the query find nothing.
    EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, nan), &box) << "a radius of no number is no radius";
    EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {nan, 1}, 0), &box);
    EXPECT_EQ(Physics2D::OverlapBox({2, 0}, {1, 1}, nan), nullptr);
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.1f, {1, 0}, nan));
    // Adding 1e-30 to 2 changes nothing in a float, so the end equals the start. The start is
    // inside the box, hence a hit at distance 0.
    RaycastHit2D tiny = Physics2D::Raycast({2, 0}, {1, 0}, 1e-30f);  // too short to have an end
    ASSERT_TRUE(tiny);
    EXPECT_EQ(tiny.distance, 0);
}

// ---- settings and the world's absence ------------------------------------------------------------------

TEST_F(PhysicsTest, SettingsStartAtTheirDefaultsWithEachWorld) {
    EXPECT_EQ(Physics2D::Gravity(), (Vec2{0, -9.81f}));
    EXPECT_TRUE(Physics2D::QueriesHitTriggers());
    EXPECT_TRUE(Physics2D::QueriesStartInColliders());
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(enemy), LayerBits::Everything());
    Physics2D::IgnoreLayerCollision(enemy, player);
    // Set as (enemy, player) and read back the other way round.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(player, enemy)) << "the matrix is symmetric";
    EXPECT_FALSE(Physics2D::GetLayerCollisionMask(enemy).Contains(player));
    LogCapture log;
    // 40 is not a layer index, so the call logs one error.
    Physics2D::IgnoreLayerCollision(40, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

using NoPhysicsTest = testutil::EngineTest;

TEST_F(NoPhysicsTest, WithoutAWorldQueriesFindNothing) {
    auto& o = scene().CreateObject("box");
    o.AddComponent<BoxCollider2D>();
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetVelocity({1, 2});
    rb.AddForce({3, 0});
    // The velocity is simply kept by the body. The force does not change it, as there is no
    // simulation to apply it.
    EXPECT_EQ(rb.Velocity(), (Vec2{1, 2}));
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 5).empty());
    EXPECT_EQ(Physics2D::Gravity(), (Vec2{0, -9.81f}));
    // Runs frames with a collider and a body present, so their hooks also have to cope without a
    // world.
    Frames(3);
}

TEST_F(NoPhysicsTest, InstallingAWorldLaterPicksUpWhatIsAlreadyThere) {
    auto& box = scene().CreateObject("box").AddComponent<BoxCollider2D>();
    auto& off = scene().CreateObject("off").AddComponent<BoxCollider2D>();
    // Inactive when the world arrives, so it must not be picked up with the other box.
    off.Object().SetActive(false);
    PhysicsWorld::Install(engine);
    EXPECT_EQ(&PhysicsWorld::Install(engine), PhysicsWorld::Current())
        << "installing twice keeps the one world";
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &box);
    // Both boxes are at the origin, so a count of 1 shows that the inactive one stayed out.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
}
