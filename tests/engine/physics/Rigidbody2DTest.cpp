/*
 * Checks how rigid bodies move, collide and follow their objects, mostly against figures worked
 * out by hand from the 0.02 s step. A typical case builds a body, sets its state, runs a number of
 * steps and compares the transform, the body and sometimes a point query, which should all tell
 * the same story. Many cases switch gravity off so that a single velocity, force or spin explains
 * the whole result. Several act between steps, by moving, reparenting, deactivating or copying
 * objects, to see that the physics world picks up the change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/physics/PhysicsFixture.h"

using namespace engine;
using testutil::PhysicsTest;

namespace {
// Magnitude of the default downward gravity; the expectations supply the minus sign themselves.
constexpr float g = 9.81f;
}

class Rigidbody2DTest : public PhysicsTest {
  protected:
    // The body joins the circle on the same object, and the result is the body, so tests reach the
    // collider through Object().
    Rigidbody2D& Ball(const std::string& name, Vec2 at, float radius = 0.5f) {
        auto& circle = Circle(name, at, radius);
        return circle.Object().AddComponent<Rigidbody2D>();
    }
};

class GravityScales : public Rigidbody2DTest, public ::testing::WithParamInterface<float> {};

TEST_P(GravityScales, ABodyFallsUnderTheWorldsGravityTimesItsScale) {
    float scale = GetParam();
    auto& rb = Ball("ball", {0, 100});
    rb.SetGravityScale(scale);
    Steps(50);  // one second
    EXPECT_NEAR(rb.Velocity().y, -g * scale, 1e-3f);
    // Box2D integrates velocity first, then position: after n steps of h, y drops by g h² n(n+1)/2.
    float drop = g * scale * step * step * 50 * 51 / 2;
    // At scale 1 the drop is 9.81 × 0.0004 × 1275 = 5.0031, while the continuous formula gives
    // 4.905. The tolerance is tight enough to tell the two apart.
    EXPECT_NEAR(At(rb.Object()).y, 100 - drop, 1e-3f) << "the step writes the body back to its transform";
    EXPECT_NEAR(rb.Position().y, At(rb.Object()).y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Scales, GravityScales, ::testing::Values(0.0f, 1.0f, 3.5f),
                         [](const ::testing::TestParamInfo<float>& p) {
                             // Test names allow no dot, so 3.5 becomes 35 tenths and then
                             // "Scale3_5". Rounding keeps a float just below a whole tenth from
                             // being cut down. A negative scale would put a minus sign in the
                             // name, which GoogleTest does not accept.
                             const int tenths = static_cast<int>(std::lround(p.param * 10));
                             return "Scale" + std::to_string(tenths / 10) + "_" + std::to_string(tenths % 10);
                         });

TEST_F(Rigidbody2DTest, AForceActsForOnePhysicsStep) {
    Physics2D::SetGravity({0, 0});
    auto& light = Ball("light", {0, 0});
    auto& heavy = Ball("heavy", {0, 10});
    heavy.SetMass(2);
    auto& pushed = Ball("pushed", {0, 20});
    // Straight after creation, before the world has built the bodies: the force waits for them.
    light.AddForce({300, 0});
    heavy.AddForce({300, 0});
    // An impulse changes velocity by impulse / mass at once, without the step length: 3 / 1 = 3.
    pushed.AddForce({3, 0}, ForceMode2D::Impulse);
    Steps(1);
    EXPECT_NEAR(light.Velocity().x, 6, 1e-4f) << "300 × 0.02 s / mass 1";
    EXPECT_NEAR(heavy.Velocity().x, 3, 1e-4f);
    EXPECT_NEAR(pushed.Velocity().x, 3, 1e-4f);
    light.AddForce({300, 0});
    light.AddForce({-150, 0});  // forces of one step add up
    Steps(5);
    // The two forces leave 150, which adds 150 × 0.02 = 3 to the earlier 6. Had they lasted all
    // five steps, the speed would be 21.
    EXPECT_NEAR(light.Velocity().x, 9, 1e-4f) << "and are gone after their step";
}

TEST_F(Rigidbody2DTest, TorqueSpinsTheObjectAndFreezingRotationStopsIt) {
    Physics2D::SetGravity({0, 0});
    auto& free = Ball("free", {0, 0});
    auto& frozen = Ball("frozen", {0, 5});
    frozen.SetFreezeRotation(true);
    // Without drag the spin stays constant, so the angle after 50 steps is simply speed times
    // time.
    free.SetAngularDrag(0);
    free.AddTorque(1);
    frozen.AddTorque(1);
    Steps(1);
    // A disc of mass 1 and radius 0.5 has inertia 0.125: 1 × 0.02 / 0.125 rad/s.
    EXPECT_NEAR(free.AngularVelocity(), 0.16f * math::Rad2Deg, 1e-3f);
    EXPECT_EQ(frozen.AngularVelocity(), 0);
    Steps(49);
    // 0.16 rad/s is about 9.17°/s, and the first step already turns the body, so all 50 steps
    // count: about 9.17° in one second.
    EXPECT_NEAR(free.Rotation(), 0.16f * math::Rad2Deg * 50 * step, 1e-2f);
    EXPECT_NEAR(free.GetTransform().EulerAngles().z, free.Rotation(), 1e-2f);
    EXPECT_EQ(frozen.GetTransform().EulerAngles().z, 0);
}

TEST_F(Rigidbody2DTest, ASpinningObjectThatFacesRightStaysMirrored) {
    Physics2D::SetGravity({0, 0});
    auto& rb = Ball("grenade", {0, 0});
    // Turned half round about y, the object's right axis points along -x, which reads as 180° in
    // the plane. The body's rotation therefore starts from 180 and not from 0.
    rb.GetTransform().SetEulerAngles({0, 180, 0});
    rb.SetAngularDrag(0);
    rb.SetAngularVelocity(90);
    Steps(25);  // half a second: a quarter turn
    Vec3 right = rb.GetTransform().Right();
    float angle = std::atan2(right.y, right.x);
    // atan2 answers within ±π, so 225° comes back as -135°. Taking the remainder by a full turn
    // makes both count as the same angle.
    EXPECT_NEAR(std::remainder(angle - rb.Rotation() * math::Deg2Rad, 2 * math::Pi), 0, 1e-3f);
    EXPECT_NEAR(rb.GetTransform().TransformDirection({0, 0, 1}).z, -1, 1e-4f) << "still turned about y";
    // 25 steps of 0.02 s at 90°/s add 45° to the starting 180°. The remainder also accepts the
    // same angle written as -135°.
    EXPECT_NEAR(std::remainder(rb.Rotation() - 225, 360.0f), 0, 1e-2f)
        << "from 180°, a quarter turn at 90°/s";
}

TEST_F(Rigidbody2DTest, KinematicBodiesIgnoreGravityAndForcesAndMoveByTheirVelocity) {
    auto& rb = Ball("arrow", {0, 0});
    rb.SetKinematic(true);
    rb.SetVelocity({4, 1});
    // On a dynamic body of mass 1 this force would add 1000 × 0.02 = 20 to the speed in one step,
    // so any effect would show clearly in the final position.
    rb.AddForce({1000, 0});
    Steps(50);
    EXPECT_NEAR(At(rb.Object()).x, 4, 1e-3f);
    EXPECT_NEAR(At(rb.Object()).y, 1, 1e-3f);

    // The arrow's removal: a flying dynamic body stopped where it is.
    auto& flying = Ball("flying", {0, 10});
    flying.SetVelocity({5, 5});
    Steps(10);
    Vec2 stopped = At(flying.Object());
    // A kinematic body still travels by its velocity, so switching the mode alone would not be
    // enough to hold it in place.
    flying.SetVelocity({0, 0});
    flying.SetKinematic(true);
    Steps(20);
    // Compared exactly, since a stopped body must not drift even by a rounding error.
    EXPECT_EQ(At(flying.Object()), stopped);
    EXPECT_TRUE(flying.IsKinematic());
}

TEST_F(Rigidbody2DTest, ADynamicBoxComesToRestOnTheGroundUnlessTheirLayersIgnoreEachOther) {
    Box("ground", {0, -0.5f}, {20, 1}, ground);
    auto& crate = Box("crate", {0, 3}, {1, 1});
    auto& rb = crate.Object().AddComponent<Rigidbody2D>();
    auto& ghost = Box("ghost", {3, 3}, {1, 1}, enemy);
    ghost.Object().AddComponent<Rigidbody2D>();
    // Just this pair of layers is ignored: the crate, on layer 0, still meets the same ground.
    Physics2D::IgnoreLayerCollision(enemy, ground);
    Steps(150);
    // The ground is 1 high and centred at -0.5, so its top is at 0 and a crate 1 high rests with
    // its centre at 0.5.
    EXPECT_NEAR(At(crate.Object()).y, 0.5f, 0.03f);
    EXPECT_NEAR(rb.Velocity().y, 0, 1e-2f);
    // Free fall over 150 steps covers about 44 units, taking the ghost to roughly -41, well past
    // this bound.
    EXPECT_LT(At(ghost.Object()).y, -20) << "fell through";
}

TEST_F(Rigidbody2DTest, ABoxLandsOnAFloorMovedAndTurnedWhileOnlySensorsWereFalling) {
    // Box2D is left behind by a moved collider with no body of its own until a solid body could
    // meet it; the first such body must find the floor where it is now.
    auto& floor = Box("floor", {0, -0.5f}, {4, 1}, ground);
    // The spark has a body but its sole shape becomes a trigger, so no solid body exists while the
    // floor is moved.
    Ball("spark", {50, 50}).GetComponent<CircleCollider2D>()->SetTrigger(true);
    Steps(5);
    floor.GetTransform().SetPosition({10, 1.5f, 0});
    floor.GetTransform().SetRotation(Quat::AngleAxisZ(90));  // standing up: 1 wide, 4 high
    Steps(5);
    // Standing up, the floor reaches from -0.5 to 3.5, so this point is inside. Moved but not
    // turned, it would end at y = 2 and the query would miss.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 3.4f}, LayerBits::Layer(ground)), &floor) << "queries see it at once";
    auto& crate = Box("crate", {10, 6}, {1, 1});
    auto& rb = crate.Object().AddComponent<Rigidbody2D>();
    Steps(150);
    // The floor's top at 3.5 plus half the crate's height gives 4.
    EXPECT_NEAR(At(crate.Object()).y, 4.0f, 0.03f) << "on top of the floor where it stands now";
    EXPECT_NEAR(rb.Velocity().y, 0, 1e-2f);
}

TEST_F(Rigidbody2DTest, ATriggerCountsInItsBodysMassThoughBox2DNeverPairsIt) {
    // A body whose only shape is a trigger two units to the right spins about that trigger's middle.
    Physics2D::SetGravity({0, 0});
    auto& tip = Circle("tip", {0, 0}, 0.5f, 0, true);
    // The offset puts the shape's centre at (2, 0) while the object stays at the origin, so the
    // centre of mass and the object's position differ.
    tip.SetOffset({2, 0});
    auto& rb = tip.Object().AddComponent<Rigidbody2D>();
    Steps(1);
    rb.SetAngularVelocity(90);
    Steps(50);  // one second: nearly a quarter turn (the default angular drag slows it a little)
    const Vec2 origin = At(tip.Object());
    EXPECT_NEAR((origin - Vec2{2, 0}).Length(), 2, 0.01f) << "the object's origin circles the trigger";
    // The distance check would also pass if the object spun in place at (0, 0). This one tells the
    // cases apart: a quarter turn about (2, 0) brings the origin close to (2, -2).
    EXPECT_LT(origin.y, -1.9f);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), &tip) << "where the engine has it, though Box2D's broad phase has it not";
}

TEST_F(Rigidbody2DTest, CodeMovesABodyByMovingItsObjectOrAParent) {
    Physics2D::SetGravity({0, 0});
    auto& rb = Ball("ball", {0, 0});
    rb.SetVelocity({1, 0});
    Steps(1);
    rb.GetTransform().SetPosition({10, 10, 0});
    Steps(1);
    // The step after the teleport adds 1 × 0.02 to the new x of 10.
    EXPECT_NEAR(At(rb.Object()).x, 10.02f, 1e-4f) << "teleported, velocity kept";
    EXPECT_NEAR(At(rb.Object()).y, 10, 1e-4f);

    auto& holder = Object("holder", {0, 0});
    rb.GetTransform().SetParent(&holder.GetTransform());
    holder.GetTransform().SetPosition({-5, 0, 0});
    // No step runs between the parent's move and this query, so the collider must follow at once:
    // 10.02 - 5 = 5.02.
    EXPECT_EQ(Physics2D::OverlapPoint({5.02f, 10}), &rb.Object().GetComponent<Collider2D>()[0]);
}

TEST_F(Rigidbody2DTest, ABodyTheStepMovedFollowsAMoveOfAnObjectAboveItsParent) {
    Physics2D::SetGravity({0, 0});
    auto& unit = Object("unit", {0, 0});
    // An extra level between the unit and the ball, so the object moved later is not the ball's
    // direct parent.
    auto& look = unit.CreateChild("look");
    auto& rb = Ball("ball", {0, 0});
    rb.GetTransform().SetParent(&look.GetTransform());
    rb.SetVelocity({1, 0});
    Steps(2);  // the step writes the ball back each time; nothing reads its pose after that
    unit.GetTransform().SetPosition({10, 0, 0});
    Steps(1);
    // Two steps bring the ball to 0.04, the unit's move carries it to 10.04, and the last step
    // adds 0.02.
    EXPECT_NEAR(At(rb.Object()).x, 10.06f, 1e-4f) << "carried by the unit, then one step on";
}

TEST_F(Rigidbody2DTest, AReactivatedBodyStartsWhereItsObjectIsNowWithItsVelocity) {
    Physics2D::SetGravity({0, 0});
    auto& rb = Ball("ball", {0, 0});
    rb.SetVelocity({2, 0});
    Steps(5);
    rb.Object().SetActive(false);
    Steps(5);
    EXPECT_NEAR(At(rb.Object()).x, 0.2f, 1e-4f) << "an inactive object is not moved";
    // Moved while inactive, so on return the body must take this pose and not the one it had when
    // it was switched off.
    rb.GetTransform().SetPosition({0, 5, 0});
    rb.Object().SetActive(true);
    EXPECT_EQ(rb.Velocity(), (Vec2{2, 0}));
    Steps(1);
    EXPECT_NEAR(At(rb.Object()).x, 0.04f, 1e-4f);
    EXPECT_NEAR(At(rb.Object()).y, 5, 1e-4f);
}

TEST_F(Rigidbody2DTest, ACollidersBodyIsTheNearestAboveItAndChangesWhenReparented) {
    Physics2D::SetGravity({0, 0});
    auto& body = Ball("body", {0, 0});
    body.SetVelocity({1, 0});
    auto& loose = Box("loose", {0, 3}, {1, 1});
    Steps(1);
    EXPECT_EQ(loose.AttachedRigidbody(), nullptr);

    // Reparenting keeps the world position. The body is already at 0.02, so a kept local position
    // would end at 1.02 and fail the check below.
    loose.GetTransform().SetParent(&body.GetTransform());
    Steps(50);
    EXPECT_EQ(loose.AttachedRigidbody(), &body);
    EXPECT_NEAR(At(loose.Object()).x, 1, 1e-3f) << "carried along by the body";
    EXPECT_EQ(Physics2D::OverlapPoint({1, 3}), &loose);

    loose.GetTransform().SetParent(nullptr);
    Steps(50);
    EXPECT_EQ(loose.AttachedRigidbody(), nullptr);
    EXPECT_NEAR(At(loose.Object()).x, 1, 1e-3f) << "static again";
    // One step, then 50 carrying the box, then 50 alone: 101 × 0.02 = 2.02.
    EXPECT_NEAR(At(body.Object()).x, 2.02f, 1e-3f);

    // Disabling the body leaves its colliders static where they are.
    loose.GetTransform().SetParent(&body.GetTransform());
    // The box is still a child of the body's object here; disabling the component is enough to
    // detach it.
    body.SetEnabled(false);
    Steps(10);
    EXPECT_EQ(loose.AttachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(At(loose.Object())), &loose);
}

TEST_F(Rigidbody2DTest, CopiesOfATemplateBringTheirSettingsAndTakePart) {
    auto& tpl = engine.TemplateScene().CreateObject("grenade");
    auto& rbTpl = tpl.AddComponent<Rigidbody2D>();
    rbTpl.SetMass(2);
    rbTpl.SetGravityScale(3);
    auto& boxTpl = tpl.AddComponent<BoxCollider2D>();
    boxTpl.SetSize({2, 1});
    boxTpl.SetTrigger(true);
    // Asked while the template is the sole object with a collider, at the spot where it was
    // created.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr) << "templates take no part";

    SceneObject& copy = Instantiate(tpl, {5, 0, 0}, Quat::Identity());
    auto* rb = copy.GetComponent<Rigidbody2D>();
    auto* box = copy.GetComponent<BoxCollider2D>();
    EXPECT_EQ(rb->Mass(), 2);
    EXPECT_EQ(rb->GravityScale(), 3);
    EXPECT_TRUE(box->IsTrigger());
    // Found before any step has run. The copied width of 2 reaches from 4 to 6; a box 1 wide would
    // end at 5.5 and miss this point.
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 0}), box);
    rb->AddForce({100, 0});
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-4f) << "100 × 0.02 / 2";
    // Mass does not enter into gravity: -3 × 9.81 × 0.02 is about -0.589, although the copy has
    // mass 2.
    EXPECT_NEAR(rb->Velocity().y, -3 * g * step, 1e-4f);
}
