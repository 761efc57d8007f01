/*
 * Checks how the rays of a game unit are laid out from its box collider. A helper builds a unit
 * whose settings are in place before it becomes active, and most tests then run a physics step,
 * update the origins and compare the ray box and spacings with values worked out by hand. The
 * origins are a snapshot: they stay put until they are updated again, which the first test relies
 * on. Tests that loop over cases destroy their unit after each one.
 */
#include "game/enemies/RaycastController.h"

#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using game::RaycastController;

namespace {
constexpr float skin = RaycastController::skinWidth;
constexpr float eps = 1e-5f;

class RaycastControllerTest : public testutil::PhysicsTest {
  protected:
    RaycastController& Controller(Vec2 at, Vec2 size, bool disableBox = false) {
        SceneObject& o = Object("unit", at, enemy);
        o.SetActive(false);  // so that the settings are in place before it wakes, as in a template copy
        o.AddComponent<BoxCollider2D>().SetSize(size);
        auto& c = o.AddComponent<RaycastController>();
        c.disableBoxColliderOnStart = disableBox;
        o.SetActive(true);
        return c;
    }
};
}  // namespace

TEST_F(RaycastControllerTest, TheRayBoxIsTheColliderShrunkByTheSkinWidthOnEverySide) {
    RaycastController& c = Controller({2, 1}, {1, 2});
    Steps(1);
    c.UpdateRaycastOrigins();
    EXPECT_NEAR(c.raycastOrigins.bottomLeft.x, 1.5f + skin, eps);
    EXPECT_NEAR(c.raycastOrigins.bottomLeft.y, 0 + skin, eps);
    EXPECT_NEAR(c.raycastOrigins.topRight.x, 2.5f - skin, eps);
    EXPECT_NEAR(c.raycastOrigins.topRight.y, 2 - skin, eps);
    // The other two corners are compared exactly, since they must reuse the same floats as the
    // first two.
    EXPECT_EQ(c.raycastOrigins.topLeft, (Vec2{c.raycastOrigins.bottomLeft.x, c.raycastOrigins.topRight.y}));
    EXPECT_EQ(c.raycastOrigins.bottomRight,
              (Vec2{c.raycastOrigins.topRight.x, c.raycastOrigins.bottomLeft.y}));

    c.GetTransform().Translate({1, 0, 0});  // origins follow the box at the next update only
    EXPECT_NEAR(c.raycastOrigins.bottomLeft.x, 1.5f + skin, eps);
    c.UpdateRaycastOrigins();
    EXPECT_NEAR(c.raycastOrigins.bottomLeft.x, 2.5f + skin, eps);
}

TEST_F(RaycastControllerTest, ABoxNarrowerThanTwoSkinsShrinksToItsMiddleNeverInsideOut) {
    struct Case {
        Vec2 size;
        float left, right, bottom, top;  // of the ray box, around a centre at (0, 0)
    };
    // A box 0.02 wide would have its left edge pass its right one once the skin is taken off both
    // sides, so both are expected at the middle, 0. The last case is the limit, where exactly
    // nothing is left.
    for (Case k : {Case{{0.02f, 1}, 0, 0, -0.5f + skin, 0.5f - skin},
                   Case{{1, 0.01f}, -0.5f + skin, 0.5f - skin, 0, 0},
                   Case{{2 * skin, 2 * skin}, 0, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << k.size.x << " x " << k.size.y);
        RaycastController& c = Controller({0, 0}, k.size);
        Steps(1);
        c.UpdateRaycastOrigins();
        EXPECT_NEAR(c.raycastOrigins.bottomLeft.x, k.left, eps);
        EXPECT_NEAR(c.raycastOrigins.topRight.x, k.right, eps);
        EXPECT_NEAR(c.raycastOrigins.bottomLeft.y, k.bottom, eps);
        EXPECT_NEAR(c.raycastOrigins.topRight.y, k.top, eps);
        EXPECT_GE(c.horizontalRaySpacing, 0);
        EXPECT_GE(c.verticalRaySpacing, 0);
        Destroy(c.Object());
        Steps(1);
    }
}

TEST_F(RaycastControllerTest, RayCountsAreRaisedToTwoAndSpreadOverTheRayBox) {
    struct Case {
        int asked, used;
    };
    for (Case k : {Case{-3, 2}, Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{4, 4}, Case{9, 9}}) {
        SCOPED_TRACE(testing::Message() << k.asked << " rays");
        RaycastController& c = Controller({0, 0}, {1, 2});
        c.horizontalRayCount = c.verticalRayCount = k.asked;
        // Called with no step before it, so the raised counts must come from this call itself.
        c.CalculateRaySpacing();
        EXPECT_EQ(c.horizontalRayCount, k.used);
        EXPECT_EQ(c.verticalRayCount, k.used);
        // Horizontal rays are stacked along the height of 2 and vertical ones along the width of
        // 1. Four rays leave three gaps, hence the division by one less than the count.
        EXPECT_NEAR(c.horizontalRaySpacing, (2 - 2 * skin) / static_cast<float>(k.used - 1), eps);
        EXPECT_NEAR(c.verticalRaySpacing, (1 - 2 * skin) / static_cast<float>(k.used - 1), eps);
        Destroy(c.Object());
        Steps(1);
    }
}

TEST_F(RaycastControllerTest, ADisabledBoxTakesNoPartInPhysicsButStillShapesTheRays) {
    RaycastController& c = Controller({0, 0}, {1, 1}, true);
    Steps(1);
    auto* box = c.GetComponent<BoxCollider2D>();
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(c.boxcollider.Get(), box) << "taken from the unit";
    EXPECT_FALSE(Physics2D::OverlapPoint({0, 0})) << "no longer in the world";
    // The counts are left at their default here, and the division by 3 means four rays.
    EXPECT_NEAR(c.verticalRaySpacing, (1 - 2 * skin) / 3, eps);
}

TEST_F(RaycastControllerTest, FindsABoxColliderAddedAfterIt) {
    SceneObject& o = Object("unit", {0, 0}, enemy);
    auto& c = o.AddComponent<RaycastController>();
    // The box comes second on purpose: the controller is already on an active object when its
    // collider arrives.
    o.AddComponent<BoxCollider2D>().SetSize({3, 1});
    LogCapture log;
    Steps(1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_NEAR(c.verticalRaySpacing, (3 - 2 * skin) / 3, eps);
}
