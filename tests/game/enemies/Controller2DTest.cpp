#include "game/enemies/Controller2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using game::Controller2D;

namespace {

constexpr float skin = Controller2D::skinWidth;
constexpr float gravity = -20;

/// A world of ground-layer colliders and one unit box on the enemy layer, moved by its controller
/// once per frame with its walking speed and gravity, as a walking unit does.
class MovementTest : public testutil::PhysicsTest {
  protected:
    Controller2D* unit = nullptr;
    Vec3 velocity;

    std::vector<SceneObject*> made;

    Controller2D& Unit(Vec2 at, Vec2 size = {1, 1}) {
        SceneObject& o = Object("unit", at, enemy);
        made.push_back(&o);
        o.AddComponent<BoxCollider2D>().SetSize(size);
        unit = &o.AddComponent<Controller2D>();
        unit->collisionMask = LayerBits::Layer(ground);
        Steps(1);  // Start: ray spacing and facing
        return *unit;
    }
    /// A flat floor whose top is at `top`, from x0 to x1.
    BoxCollider2D& Solid(const std::string& name, Vec2 at, Vec2 size) {
        BoxCollider2D& box = Box(name, at, size, ground);
        made.push_back(&box.Object());
        return box;
    }
    BoxCollider2D& Floor(float x0, float x1, float top = 0, const std::string& name = "floor") {
        return Solid(name, {(x0 + x1) / 2, top - 0.5f}, {x1 - x0, 1});
    }
    EdgeCollider2D& Line(const std::string& name, std::vector<Vec2> points) {
        SceneObject& o = Object(name, {0, 0}, ground);
        made.push_back(&o);
        auto& edge = o.AddComponent<EdgeCollider2D>();
        edge.SetPoints(std::move(points));
        return edge;
    }
    /// Empties the world for the next case of a table.
    void Clear() {
        for (SceneObject* o : made) Destroy(*o);
        made.clear();
        unit = nullptr;
        velocity = {};
        Steps(1);
    }
    /// Runs `frames` frames of walking at `speed` (units per second) with gravity; `each` sees every
    /// frame's displacement.
    void Walk(float speed, int frames, Vec2 input = {}, const std::function<void(Vec3)>& each = {}) {
        for (int f = 0; f < frames; ++f) {
            velocity.x = speed;
            velocity.y += gravity * step;
            Vec3 moved = unit->Move(velocity * step, input, false);
            if (unit->collisions.below || unit->collisions.above) velocity.y = 0;
            if (each) each(moved);
            Steps(1);
        }
    }
    Bounds2D Box2() const { return unit->GetComponent<BoxCollider2D>()->Bounds(); }
    float Bottom() const { return Box2().min.y; }
};

}  // namespace

// ---- flat ground and walls ---------------------------------------------------------------------------

TEST_F(MovementTest, WalksAlongFlatGroundAtItsOwnSpeedStandingOnIt) {
    auto& floor = Floor(-20, 20);
    Unit({0, 0.5f});
    int grounded = 0;
    Walk(3, 30, {}, [&](Vec3 moved) {
        EXPECT_NEAR(moved.x, 3 * step, 1e-6f);
        EXPECT_NEAR(moved.y, 0, 1e-6f);
        grounded += unit->collisions.below;
        EXPECT_TRUE(unit->collisions.isGrounedAhead);
        EXPECT_FALSE(unit->collisions.left || unit->collisions.right || unit->isWall);
    });
    EXPECT_EQ(grounded, 30);
    EXPECT_NEAR(At(unit->Object()).x, 1.8f, 1e-4f);
    EXPECT_NEAR(Bottom(), 0, 1e-5f) << "resting on the floor";
    EXPECT_EQ(unit->collisions.hitBelowObj.Get(), &floor.Object());
    EXPECT_EQ(unit->collisions.faceDir, 1);
    EXPECT_EQ(unit->collisions.velocityOld.x, 3 * step);

    Walk(-3, 1);
    EXPECT_EQ(unit->collisions.faceDir, -1);
    Walk(0, 1);
    EXPECT_EQ(unit->collisions.faceDir, -1) << "standing still keeps the facing";
}

TEST_F(MovementTest, WalksIntoAWallUntilItsBoxTouchesItTheRayBoxASkinWidthShort) {
    Floor(-20, 20);
    auto& wall = Solid("wall", {3, 2}, {1, 4});  // its face at x = 2.5
    Unit({0, 0.5f});
    Walk(5, 40);
    EXPECT_NEAR(Box2().max.x, 2.5f, 1e-5f);
    EXPECT_NEAR(unit->raycastOrigins.bottomRight.x, 2.5f - skin, 1e-5f);
    EXPECT_TRUE(unit->collisions.right);
    EXPECT_FALSE(unit->collisions.left);
    EXPECT_TRUE(unit->isWall);
    EXPECT_TRUE(unit->collisions.below) << "still standing on the floor";
    unit->Move({0.1f, 0, 0}, Vec2{}, false);  // no vertical part: the wall is the last blocking hit
    EXPECT_EQ(unit->collisions.ClosestHit.Collider(), &wall);

    Walk(-5, 1);
    EXPECT_FALSE(unit->collisions.right);
    EXPECT_FALSE(unit->isWall);
    EXPECT_LT(Box2().max.x, 2.5f) << "walks away freely";
}

TEST_F(MovementTest, AStandingUnitSettlesAgainstAWallItFacesWithinItsShortLook) {
    struct Case {
        float gap;
        int faceDir;
        float expectedGap;
    };
    // The idle rays are 0.075 long from the ray box: a wall up to 0.06 from the box is reached.
    for (Case c : {Case{0.05f, 1, 0}, Case{0.055f, 1, 0}, Case{0.07f, 1, 0.07f}, Case{0.05f, -1, 0.05f}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.gap << " facing " << c.faceDir);
        Solid("wall", {3, 2}, {1, 4});
        Unit({2.5f - c.gap - 0.5f, 2});
        unit->collisions.faceDir = c.faceDir;
        unit->Move({0, 0, 0}, Vec2{}, false);
        EXPECT_NEAR(2.5f - Box2().max.x, c.expectedGap, 1e-5f);
        EXPECT_EQ(unit->collisions.right, c.expectedGap == 0);
        Clear();
    }
}

TEST_F(MovementTest, OnlySurfacesBetween85And95DegreesFromUpAreWalls) {
    struct Case {
        float surfaceAngle;  // of the surface's normal from straight up
        bool wall;
    };
    for (Case c : {Case{84, false}, Case{86, true}, Case{90, true}, Case{94, true}, Case{96, false}}) {
        SCOPED_TRACE(testing::Message() << c.surfaceAngle << " degrees");
        // A line through (1, 0.5) whose normal, facing the unit, is that far from straight up.
        float a = c.surfaceAngle * math::Deg2Rad;
        Vec2 normal{-std::sin(a), std::cos(a)};
        Vec2 along{normal.y, -normal.x};
        Line("face", {Vec2{1.1f, 0.5f} - along * 3, Vec2{1.1f, 0.5f} + along * 3});
        Unit({0, 0.5f});
        unit->UpdateRaycastOrigins();
        unit->HorizontalCollisions(velocity = {1, 0, 0});
        EXPECT_EQ(unit->isWall, c.wall);
        Clear();
    }
}

// ---- slopes ---------------------------------------------------------------------------------------------

TEST_F(MovementTest, ClimbsSlopesUpTo80DegreesAtItsWalkingSpeedAndIsStoppedBySteeperOnes) {
    struct Case {
        float angle;
        bool climbs;
    };
    for (Case c : {Case{30, true}, Case{45, true}, Case{80, true}, Case{81, false}, Case{89, false}}) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees");
        float a = c.angle * math::Deg2Rad;
        Floor(-20, 2);
        Line("slope", {{2, 0}, {2 + 20 * std::cos(a), 20 * std::sin(a)}});
        Unit({0, 0.5f});
        std::vector<Vec3> moves;
        Walk(3, 60, {}, [&](Vec3 moved) { moves.push_back(moved); });

        if (c.climbs) {
            EXPECT_GT(Bottom(), 0.5f) << "it went up";
            EXPECT_TRUE(unit->collisions.climbingSlope);
            EXPECT_TRUE(unit->collisions.below);
            EXPECT_NEAR(unit->collisions.slopeAngle, c.angle, 1e-3f);
            Vec3 last = moves.back();
            EXPECT_NEAR(Vec2(last).Length(), 3 * step, 1e-4f) << "the same speed along the slope";
            EXPECT_NEAR(std::atan2(last.y, last.x) * math::Rad2Deg, c.angle, 1e-2f);
            // The box rides on the slope: its leading bottom corner is on the surface, not in it.
            float surface = (Box2().max.x - 2) * std::tan(a);
            EXPECT_NEAR(Bottom(), surface, 0.02f);
        } else {
            EXPECT_NEAR(Bottom(), 0, 1e-4f) << "still on the floor";
            EXPECT_TRUE(unit->collisions.right) << "blocked like a wall";
            EXPECT_FALSE(unit->collisions.climbingSlope);
            EXPECT_NEAR(Box2().max.x, 2 + 1 / std::tan(a) * (unit->raycastOrigins.bottomRight.y), 0.02f);
        }
        Clear();
    }
}

TEST_F(MovementTest, ACeilingOverANearlyFlatSlopeOnlyShortensTheStep) {
    // The ceiling touches the head, nearer than a skin to the top rays, so the climb it allows is
    // negative, and on a nearly flat slope the step it implies is huge. The step may only get shorter.
    for (float angle : {0.05f, 0.5f, 10.0f}) {
        SCOPED_TRACE(testing::Message() << angle << " degrees");
        float a = angle * math::Deg2Rad;
        const float meets = 2 + skin / std::tan(a);  // where the leading ray first meets the slope
        Floor(-20, 2);
        Line("slope", {{2, 0}, {2 + 300 * std::cos(a), 300 * std::sin(a)}});
        Solid("ceiling", {meets, 1.5f - skin / 3}, {400, 1});
        Unit({meets - 0.5f + skin - 0.03f, 0.5f});
        const float before = At(unit->Object()).x;
        std::vector<Vec3> moves;
        Walk(3, 1, {}, [&](Vec3 moved) { moves.push_back(moved); });
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_TRUE(unit->collisions.climbingSlope) << "the fixture reaches the slope";
        EXPECT_TRUE(unit->collisions.above) << "and the ceiling";
        EXPECT_GE(moves[0].x, 0);
        EXPECT_LE(moves[0].x, 3 * step + 1e-6f);
        EXPECT_NEAR(At(unit->Object()).x, before, 3 * step + 1e-4f);
        Clear();
    }
}

TEST_F(MovementTest, WalksDownASlopeKeepingContactInsteadOfSteppingOffIt) {
    Floor(-10, 0, 3, "plateau");
    Line("slope", {{0, 3}, {3, 0}});  // 45 degrees down to the right
    Floor(3, 20);
    Unit({-1, 3.5f});
    int onSlopeFrames = 0;
    Walk(3, 150, {}, [&](Vec3) {
        Bounds2D b = Box2();
        if (b.min.x < 0.1f || b.min.x > 2.9f) return;  // its trailing corner is over the slope
        ++onSlopeFrames;
        EXPECT_TRUE(unit->collisions.below) << "at x " << b.min.x;
        EXPECT_TRUE(unit->collisions.descendingSlope) << "at x " << b.min.x;
        EXPECT_NEAR(b.min.y, 3 - b.min.x, 0.02f) << "the trailing corner stays on the surface";
    });
    EXPECT_GT(onSlopeFrames, 40);
    EXPECT_NEAR(Bottom(), 0, 1e-4f) << "and walks on along the floor below";
    EXPECT_TRUE(unit->collisions.below);
}

TEST_F(MovementTest, AFacingRightUnitClimbingIntoASteeperSlopeStopsAtTheBendAndDoesNotSinkIntoIt) {
    // Both facings, the world mirrored for the one walking left. The slope turns from 20 to 60
    // degrees; each move is long enough to cross the bend in one go.
    for (float side : {1.0f, -1.0f}) {
        SCOPED_TRACE(side > 0 ? "facing and walking right" : "facing and walking left");
        float t20 = std::tan(20 * math::Deg2Rad), t60 = std::tan(60 * math::Deg2Rad);
        auto height = [&](float x) {
            float d = x * side - 1;  // along the walk, from the foot of the slope
            return d <= 0 ? 0 : d <= 2 ? d * t20 : 2 * t20 + (d - 2) * t60;
        };
        Line("ground", {{-10 * side, 0}, {1 * side, 0}, {3 * side, 2 * t20}, {5 * side, 2 * t20 + 2 * t60}});
        Unit({-0.5f * side, 0.5f});
        if (side > 0) unit->GetTransform().SetLocalEulerAngles({0, 180, 0});  // units face right so
        for (int f = 0; f < 40 && (side > 0 ? Box2().max.x : -Box2().min.x) < 4.5f; ++f)
            Walk(20 * side, 1, {}, [&](Vec3) {
                // The ray box's leading corner, which the rays keep off the surface.
                Bounds2D b = Box2();
                float leading = side > 0 ? b.max.x - skin : b.min.x + skin;
                EXPECT_GE(b.min.y + skin, height(leading) - 1e-4f)
                    << "it sank into the slope at x " << leading;
            });
        EXPECT_GT(Bottom(), 2 * t20) << "it climbed on up the steeper part";
        Clear();
    }
}

// ---- one-way platforms -----------------------------------------------------------------------------

TEST_F(MovementTest, JumpsUpThroughAOneWayPlatformLandsOnItAndDropsThroughOnInputDown) {
    auto& floor = Floor(-20, 20);
    auto& platform = Solid("platform", {0, 2}, {6, 0.2f});  // top at 2.1
    platform.Object().tag = "Through";
    Unit({0, 0.5f});

    velocity.y = 10;  // up to about 2.5 above the floor
    bool bumped = false;
    for (int f = 0; f < 60 && !(unit->collisions.below && Bottom() > 1); ++f)
        Walk(0, 1, {}, [&](Vec3) { bumped |= unit->collisions.above; });
    EXPECT_FALSE(bumped) << "passed up through the platform";
    EXPECT_NEAR(Bottom(), 2.1f, 1e-4f) << "landed on it";
    EXPECT_EQ(unit->collisions.hitBelowObj.Get(), &platform.Object());
    Walk(0, 10);
    EXPECT_NEAR(Bottom(), 2.1f, 1e-4f) << "and stays on it";

    Walk(0, 1, {0, -1});
    EXPECT_TRUE(unit->collisions.fallingThroughPlatform);
    EXPECT_FALSE(unit->collisions.below);
    Walk(0, 8, {0, -1});  // 0.18 s since the drop began
    EXPECT_TRUE(unit->collisions.fallingThroughPlatform);
    Walk(0, 2);
    EXPECT_FALSE(unit->collisions.fallingThroughPlatform) << "cleared 0.2 s after the drop began";
    Walk(0, 40);
    EXPECT_NEAR(Bottom(), 0, 1e-4f) << "fell on through to the floor";
    EXPECT_EQ(unit->collisions.hitBelowObj.Get(), &floor.Object());
}

TEST_F(MovementTest, AboveAndBelowFollowTheUnitsOwnUpWithInverseGravity) {
    struct Case {
        bool inverse;
        float vy;
        bool below, above;
    };
    for (Case c : {Case{false, -0.5f, true, false}, Case{false, 0.5f, false, true},
                   Case{true, -0.5f, false, true}, Case{true, 0.5f, true, false}}) {
        SCOPED_TRACE(testing::Message() << "inverse " << c.inverse << " vy " << c.vy);
        Floor(-5, 5, 0, "floor");
        Floor(-5, 5, 1.2f, "ceiling").GetTransform().Translate({0, 1, 0});  // bottom face at 1.2
        Unit({0, 0.6f});
        unit->inverseGravity = c.inverse;
        unit->Move({0, c.vy, 0}, Vec2{}, false);
        EXPECT_EQ(unit->collisions.below, c.below);
        EXPECT_EQ(unit->collisions.above, c.above);
        Clear();
    }
}

TEST_F(MovementTest, AOneWayPlatformLetsAnInverseGravityUnitThroughDownwards) {
    Line("platform", {{-5, 0}, {5, 0}}).Object().tag = "Through";
    Unit({0, 1});
    unit->inverseGravity = true;
    unit->Move({0, -2, 0}, Vec2{}, false);
    EXPECT_NEAR(Box2().max.y, -0.5f, 1e-5f) << "moving toward its own up side it passes";
    EXPECT_FALSE(unit->collisions.above || unit->collisions.below);
    unit->Move({0, 1, 0}, Vec2{}, false);
    EXPECT_NEAR(Box2().max.y, 0, 1e-4f) << "and lands on the underside, its own top";
    EXPECT_TRUE(unit->collisions.below);
}

// ---- the move's other switches ----------------------------------------------------------------------

TEST_F(MovementTest, StandingOnPlatformAlwaysReportsGroundAndTheFourArgumentFormStoresItsFlags) {
    Unit({0, 10});
    unit->Move({0.1f, -0.1f, 0}, true, true, false);
    EXPECT_TRUE(unit->collisions.below) << "nothing under it, but the caller says it stands";
    EXPECT_TRUE(unit->IsFacingRight());
    EXPECT_FALSE(unit->IgnoreCheckGroundAhead());
    EXPECT_EQ(unit->playerInput, (Vec2{0, 0}));
    unit->Move({0.1f, -0.1f, 0}, false, false, true);
    EXPECT_FALSE(unit->collisions.below);
}

TEST_F(MovementTest, WithoutHandlePhysicItMovesThroughEverything) {
    Floor(-20, 20);
    Solid("wall", {1.2f, 2}, {0.2f, 4});
    Unit({0, 0.5f});
    unit->HandlePhysic = false;
    Vec3 moved = unit->Move({2, -0.3f, 0}, Vec2{}, false);
    EXPECT_EQ(moved, (Vec3{2, -0.3f, 0}));
    EXPECT_FALSE(unit->collisions.right || unit->collisions.below || unit->isWall);
}

TEST_F(MovementTest, TheGroundAheadProbeLooksUnderTheLeadingCornerOrTheFacingWhenStill) {
    Floor(-20, 0.2f);  // under the unit's left corner, not its right one
    Unit({0, 0.5f});
    struct Case {
        float vx;
        bool facingRight;
        bool ground;
    };
    // Walking left or right goes by the move; standing still by the facing passed with it.
    for (Case c :
         {Case{-0.01f, true, true}, Case{0.01f, false, false}, Case{0, true, false}, Case{0, false, true}}) {
        SCOPED_TRACE(testing::Message() << "vx " << c.vx << " facing right " << c.facingRight);
        unit->GetTransform().SetPosition({0, 0.5f, 0});
        unit->Move({c.vx, 0, 0}, false, c.facingRight, true);
        EXPECT_EQ(unit->collisions.isGrounedAhead, c.ground);
    }
}

TEST_F(MovementTest, AUnitWithoutABoxColliderDoesNotMoveAndSaysSoOnce) {
    SceneObject& o = Object("ghost", {0, 0}, enemy);
    auto& c = o.AddComponent<Controller2D>();
    LogCapture log;
    Steps(1);
    EXPECT_EQ(c.Move({1, 1, 0}, Vec2{}, false), (Vec3{}));
    c.Move({1, 1, 0}, Vec2{}, false);
    EXPECT_EQ(At(o), (Vec2{0, 0}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"ghost\" has a movement controller but no box collider", LogLevel::Error));
}

TEST(Controller2DAngle, IsTheUnsignedAngleInDegreesAndZeroForAZeroVector) {
    struct Case {
        Vec2 a, b;
        float degrees;
    };
    for (Case c : {Case{{0, 1}, {0, 1}, 0}, Case{{1, 0}, {0, 1}, 90}, Case{{-1, 0}, {0, 1}, 90},
                   Case{{-3, -3}, {0, 1}, 135}, Case{{0, -2}, {0, 5}, 180}, Case{{0, 0}, {0, 1}, 0},
                   Case{{1e-16f, 0}, {0, 1}, 0}}) {
        EXPECT_NEAR(Controller2D::Angle(c.a, c.b), c.degrees, 1e-3f) << c.a.x << "," << c.a.y;
    }
}
