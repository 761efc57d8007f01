/*
 * Runs an enemy's grenade throw in a simulated physics scene: launch angle and speed, choice of
 * target, rate limit, the hit on a wall and the error when the hand is missing. The fixture builds
 * a grenade template and a unit whose one hand serves as both throwPosition and checkPoint. Tests
 * set the thrower's public fields, then call Throw, CheckPlayer or Action themselves. Stepping the
 * physics afterwards turns the throwing force into speed and carries the grenade into contact.
 */
#include "game/enemies/EnemyThrowAttack.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/EnemyArena.h"
#include "game/enemies/SimpleProjectile.h"
#include "game/level/TheFortrest.h"

using namespace engine;
using game::EnemyThrowAttack;

namespace {

/// A grenadier at x = 4 with its hand 1 above the ground, throwing a 1-unit-mass grenade.
class ThrowTest : public testutil::EnemyArena {
  protected:
    EnemyThrowAttack* thrower = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* grenade = nullptr;

    void SetUp() override {
        EnemyArena::SetUp();
        grenade = &Template("Grenade");
        grenade->layer = enemy;
        grenade->AddComponent<CircleCollider2D>().SetRadius(0.1f);
        grenade->GetComponent<CircleCollider2D>()->SetTrigger(true);
        grenade->AddComponent<Rigidbody2D>();
        auto& shot = grenade->AddComponent<game::SimpleProjectile>();
        shot.Explosion = true;
        // The enemy layer, shared by the thrower and its grenade, is left out of the mask, so
        // neither counts as something to hit.
        shot.LayerCollision = LayerBits::Layer(player) | LayerBits::Layer(ground);

        SceneObject& unit = Object("Grenadier", {4, 0}, enemy);
        hand = &unit.CreateChild("Hand");
        hand->GetTransform().SetLocalPosition({-0.3f, 1, 0});
        thrower = &unit.AddComponent<EnemyThrowAttack>();
        thrower->throwPosition = hand;
        thrower->checkPoint = hand;
        thrower->_Grenade = grenade;
        thrower->targetPlayer = LayerBits::Layer(player);
        Steps(1);
    }
    // `left` is the wall's left face: with 0 the box is centred at 0.5 and spans x from 0 to 1, so
    // its right face is towards the thrower.
    game::TheFortrest& Wall(float left) {
        SceneObject& o = Box("Wall", {left + 0.5f, 1.5f}, {1, 3}, player).Object();
        o.SetActive(false);  // the wall picks its level as it wakes
        auto& wall = o.AddComponent<game::TheFortrest>();
        // The level list has to be filled before the object is switched on, because waking reads
        // it.
        wall.fortrestLevels = {game::FortrestLevel{}};
        o.SetActive(true);
        return wall;
    }
};

}  // namespace

TEST_F(ThrowTest, FacingLeftItThrowsAt135DegreesWhateverItsAngleFacingRightAtItsAngle) {
    struct Case {
        bool facingRight;
        float angleThrow, launch;
    };
    for (Case c : {Case{false, 60, 135}, Case{false, 20, 135}, Case{true, 60, 60}, Case{true, 20, 20}}) {
        SCOPED_TRACE(c.angleThrow);
        thrower->angleThrow = c.angleThrow;
        // Equal bounds leave no spread in the force, so the speed can be worked out exactly.
        thrower->throwForceMin = thrower->throwForceMax = 300;
        thrower->addTorque = 100;
        thrower->damage = 35;
        SceneObject* g = thrower->Throw(c.facingRight);
        ASSERT_NE(g, nullptr);
        EXPECT_NEAR(g->GetTransform().EulerAngles().z, c.launch, 1e-3f);
        EXPECT_EQ(g->GetComponent<game::Projectile>()->NewDamage, 35) << "a grenade's damage does not vary";
        EXPECT_EQ(g->GetComponent<game::Projectile>()->Owner.Get(), nullptr);
        Steps(1);  // the force acts over one physics step
        auto* body = g->GetComponent<Rigidbody2D>();
        float a = c.launch * math::Deg2Rad;
        Vec2 v = body->Velocity();
        // One step of 300 on a unit mass is 6 units a second along the launch, gravity aside.
        EXPECT_NEAR(v.x, 6 * std::cos(a), 0.05f);
        // 300 * step is 6, so step is 0.02 and gravity takes about 0.196 off the upward speed,
        // more than the tolerance would hide.
        EXPECT_NEAR(v.y, 6 * std::sin(a) - 9.81f * step, 0.05f);
        // At 135 degrees the cosine is negative and the spin must not be positive; at 60 and 20
        // both are positive.
        EXPECT_EQ(body->AngularVelocity() > 0, std::cos(a) > 0) << "spins forward the way it flies";
        Destroy(*g);
        Steps(1);
    }
}

TEST_F(ThrowTest, OnlyTheWallIsATargetUnlessAnyoneWillDo) {
    thrower->radiusDetectPlayer = 3;
    Target("Archer", 2, {0.4f, 1});
    thrower->onlyAttackTheFortrest = true;
    EXPECT_FALSE(thrower->CheckPlayer()) << "an archer alone does not draw a grenade";
    thrower->onlyAttackTheFortrest = false;
    EXPECT_TRUE(thrower->CheckPlayer());
    thrower->onlyAttackTheFortrest = true;
    // The hand is at x = 3.7, so the wall's face at x = 1 is 2.7 away, within the radius of 3.
    Wall(0);
    EXPECT_TRUE(thrower->CheckPlayer());
}

TEST_F(ThrowTest, TheRateIsStampedOnlyWhenThereIsAGrenade) {
    // Time has to pass first, or a stamp of the current time could not be told from the untouched
    // 0.
    RunSeconds(1);
    thrower->_Grenade = nullptr;
    thrower->Action();
    EXPECT_EQ(thrower->lastShoot, 0);
    EXPECT_TRUE(thrower->AllowAction());
    thrower->_Grenade = grenade;
    thrower->Action();
    EXPECT_EQ(thrower->lastShoot, Time::time);
    EXPECT_FALSE(thrower->AllowAction());
    EXPECT_FALSE(thrower->isAttacking) << "nothing sets it for a throw";
}

TEST_F(ThrowTest, TheGrenadeFliesOntoTheWallAndHitsItOnce) {
    game::TheFortrest& wall = Wall(0);  // face at x = 1, 3 from the hand
    Steps(1);
    // Read from the wall rather than written as a number, so the check holds whatever health its
    // level gives.
    float full = wall.currentHealth;
    thrower->damage = 35;
    thrower->Throw(false);
    // Long enough for the flight and the clean-up; a second hit in that time would take 70 instead
    // of 35.
    RunSeconds(2);
    EXPECT_EQ(wall.currentHealth, full - 35);
    EXPECT_TRUE(FindObjectsOfType<game::SimpleProjectile>().empty()) << "spent on the hit";
}

TEST_F(ThrowTest, WithoutAThrowPositionNothingIsThrownAndTheFaultIsLoggedOnce) {
    LogCapture log;
    thrower->throwPosition = nullptr;
    EXPECT_EQ(thrower->Throw(false), nullptr);
    EXPECT_EQ(thrower->Throw(false), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
