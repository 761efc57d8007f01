/*
 * Fires projectiles through a small physics level and checks how they fly, what they hit and how
 * they end. The helper launches a bullet while its object is inactive and then wakes it; several
 * tests launch it a second time with another form of the same call to set damage, an effect or a
 * return flight. Results are read from the hits noted by targets, the recorded sounds and the
 * impact effects still shown. Because sounds and effects pile up within a test, they are cleared
 * before a count that must stand alone. Distances follow from steps of 0.02 s and a default speed
 * of 3.
 */
#include "game/enemies/SimpleProjectile.h"

#include "game/level/GameManager.h"
#include "tests/game/enemies/ShotFixture.h"

using namespace engine;
using game::SimpleProjectile;
using game::WeaponEffect;
using testutil::DamageTarget;

namespace {

class SimpleProjectileTest : public testutil::ShotTest {
  protected:
    // It has no collider, so bullets can name it as their owner without ever running into it.
    SceneObject& gunner = Object("Gunner", {8, 0}, enemyLayer);

    /// A bullet in flight, as a range attack launches it.
    SimpleProjectile& Bullet(const std::string& name, Vec2 at, SceneObject* owner, Vec2 direction,
                             float damage = 0) {
        SceneObject& o = Object(name, at, bullets);
        // The object sleeps until its layers, sounds and launch values are set, so it wakes as a
        // complete shot.
        o.SetActive(false);
        o.AddComponent<CircleCollider2D>().SetRadius(0.1f);
        o.GetComponent<CircleCollider2D>()->SetTrigger(true);
        auto& b = o.AddComponent<SimpleProjectile>();
        b.LayerCollision = LayerBits::Layer(playerLayer).With(ground).With(bullets);
        b.soundHitEnemy = hitClip;
        b.soundHitNothing = missClip;
        b.DestroyEffect = &impact;
        b.Initialize(owner, direction, {}, false, damage, damage, 0, {}, nullptr);
        o.SetActive(true);
        return b;
    }
    static bool Flying(const SimpleProjectile& b) { return b.Object().ActiveSelf(); }
};

TEST_F(SimpleProjectileTest, IgnoresItsOwnShooterAndFliesOn) {
    DamageTarget& self = Target("Self", {1, 0}, {0.5f, 1}, playerLayer);
    SimpleProjectile& b = Bullet("Bullet", {0, 0}, &self.Object(), {1, 0}, 25);
    // 30 steps are 0.6 s, or 1.8 units at speed 3. That carries the bullet right through the
    // target, which spans x from 0.75 to 1.25.
    Steps(30);
    EXPECT_TRUE(Flying(b));
    EXPECT_TRUE(self.hits.empty());
    EXPECT_NEAR(At(b.Object()).x, 30 * step * 3, 1e-3f);
    EXPECT_TRUE(Played().empty());
}

TEST_F(SimpleProjectileTest, BulletsOfOneShooterPassEachOtherAndOfTwoShootersBothEnd) {
    SimpleProjectile& a = Bullet("A", {0, 0}, &gunner, {1, 0});
    SimpleProjectile& b = Bullet("B", {1, 0}, &gunner, {-1, 0});
    // The two start 1 apart and each covers 1.2 in 0.4 s, so they have met and passed.
    Steps(20);
    EXPECT_TRUE(Flying(a));
    EXPECT_TRUE(Flying(b));

    SceneObject& otherGunner = Object("OtherGunner", {9, 0}, enemyLayer);
    // This pair flies at a height of 3, out of the way of the first two, which are still in the
    // air. With radii of 0.1 they touch after closing 0.8 at 6 units a second, about 7 of the 10
    // steps.
    SimpleProjectile& c = Bullet("C", {0, 3}, &gunner, {1, 0});
    SimpleProjectile& d = Bullet("D", {1, 3}, &otherGunner, {-1, 0});
    device.ClearPlays();
    Steps(10);
    EXPECT_FALSE(Flying(c));
    EXPECT_FALSE(Flying(d));
    EXPECT_EQ(Played(), (std::vector<std::string>{"Miss", "Miss"}));
    EXPECT_EQ(ImpactsShown().size(), 2u);
}

TEST_F(SimpleProjectileTest, DealsItsLaunchDamageOrItsOwnDamageWhenLaunchedWithNone) {
    WeaponEffect effect;
    effect.effectType = game::WEAPON_EFFECT::FREEZE;
    struct Case {
        float newDamage;
        int ownDamage;
        float expected;
    };
    // A launch damage of 0 means the projectile's own whole-number damage counts, while 33.5
    // replaces the own 30, fraction included.
    for (Case c : {Case{0, 30, 30}, Case{0, 45, 45}, Case{33.5f, 30, 33.5f}}) {
        DamageTarget& wall = Target("Wall", {-1, 0}, {0.5f, 4}, playerLayer);
        SimpleProjectile& b = Bullet("Bullet", {0, 0}, &gunner, {-1, 0}, c.newDamage);
        b.Damage = c.ownDamage;
        // Launched once more because the helper passes no weapon effect. This form also carries
        // the damage, as its sixth argument.
        b.Initialize(&gunner, {-1, 0}, {}, false, false, c.newDamage, &effect);
        device.ClearPlays();
        Steps(20);
        ASSERT_EQ(wall.hits.size(), 1u);
        const DamageTarget::Hit& hit = wall.hits[0];
        EXPECT_EQ(hit.damage, c.expected);
        EXPECT_EQ(hit.force, Vec2(0, 0));
        EXPECT_EQ(hit.instigator, &gunner);
        EXPECT_EQ(hit.bodyPart, game::BODYPART::NONE);
        EXPECT_EQ(hit.forceEffect, game::WEAPON_EFFECT::NONE);
        ASSERT_TRUE(hit.weaponEffect.has_value());
        EXPECT_EQ(hit.weaponEffect->effectType, game::WEAPON_EFFECT::FREEZE);
        EXPECT_FALSE(Flying(b));
        EXPECT_EQ(Played(), std::vector<std::string>{"Hit"});
        ASSERT_EQ(ImpactsShown().size(), 1u);
        EXPECT_NEAR(At(*ImpactsShown()[0]).x, hit.hitPoint.x, 1e-5f) << "the effect shows where it ended";
        // The wall's near face is at -1 + 0.25 = -0.75, and a bullet of radius 0.1 touches it with
        // its centre at -0.65. One step covers 0.06, which the tolerance has to allow for.
        EXPECT_NEAR(hit.hitPoint.x, -0.65f, 0.07f) << "hit where it touched the wall";
        Destroy(wall.Object());
        // Hidden so that the next case again finds exactly one effect on show.
        ImpactsShown()[0]->SetActive(false);
        Steps(1);
    }
}

TEST_F(SimpleProjectileTest, AnyDamageShootsItDownOnce) {
    Steps(1);  // the pool fills
    for (float damage : {0.0f, 1.0f, 1e6f}) {
        SimpleProjectile& b = Bullet("Bullet", {0, 0}, &gunner, {-1, 0});
        device.ClearPlays();
        // The first call ends the bullet whatever the amount, even 0. The second reaches one that
        // is already over and must add no sound.
        b.TakeDamage(damage, {}, {}, nullptr, game::BODYPART::HEAD, nullptr, game::WEAPON_EFFECT::LIGHTING);
        b.TakeDamage(damage, {}, {}, nullptr, game::BODYPART::HEAD, nullptr, game::WEAPON_EFFECT::LIGHTING);
        EXPECT_FALSE(Flying(b));
        EXPECT_EQ(Played(), std::vector<std::string>{"Miss"}) << "ended once, one sound";
    }
}

TEST_F(SimpleProjectileTest, EndsAfterItsLifetimeShowingItsEffectWhereItIs) {
    SimpleProjectile& b = Bullet("Bullet", {0, 0}, &gunner, {0, 1});
    b.Speed = 1;
    // 149 steps are 2.98 s and two more make 3.02 s, so the checks sit on either side of the 3 s
    // lifetime. At speed 1 the bullet ends about 3 units up.
    Steps(149);
    EXPECT_TRUE(Flying(b)) << "2.98 s";
    Steps(2);
    EXPECT_FALSE(Flying(b)) << "3 s";
    ASSERT_EQ(ImpactsShown().size(), 1u);
    EXPECT_NEAR(At(*ImpactsShown()[0]).y, 3.0f, 0.05f);
    EXPECT_TRUE(Played().empty()) << "no sound for running out of time";

    // Handed out again, it has its whole lifetime once more.
    b.Initialize(&gunner, {0, 1}, {}, false, false, 0, nullptr);
    b.Object().SetActive(true);
    EXPECT_FLOAT_EQ(b.TimeToLiveLeft(), 3);
}

TEST_F(SimpleProjectileTest, AnExploderLeavesANewExplosionWhereItEnds) {
    SceneObject& blast = engine.TemplateScene().CreateObject("Blast");
    auto copies = [&] {
        int n = 0;
        // Pooled copies are left out: the explosion has to be a new object, not one lent by the
        // pool.
        for (const auto& r : scene().Roots()) n += r->name == "Blast" && !r->isPooled;
        return n;
    };
    SimpleProjectile& grenade = Bullet("Grenade", {0, 0}, nullptr, {-1, 0});
    grenade.ExplosionObj = &blast;
    grenade.Explosion = true;
    Scenery("Ground", {-1, 0}, {0.5f, 4});
    Steps(20);
    EXPECT_FALSE(Flying(grenade));
    ASSERT_EQ(copies(), 1);
    for (const auto& r : scene().Roots())
        if (r->name == "Blast") {
            EXPECT_NEAR(r->GetTransform().Position().x, At(grenade.Object()).x, 1e-5f);
        }

    // Flies into the same ground as the grenade and has an explosion object too, but its Explosion
    // flag stays off.
    SimpleProjectile& dud = Bullet("Dud", {0, 0}, nullptr, {-1, 0});
    dud.ExplosionObj = &blast;
    Steps(20);
    EXPECT_FALSE(Flying(dud));
    EXPECT_EQ(copies(), 1) << "only exploding projectiles leave one";
}

TEST_F(SimpleProjectileTest, FliesStraightAddingOnlyTheSidewaysPartOfItsInitialVelocity) {
    SimpleProjectile& b = Bullet("Bullet", {0, 0}, &gunner, {0.6f, 0.8f});
    // In 0.2 s at speed 2 the x part gives 0.2 * (0.6 + 1) * 2 = 0.64, so the initial velocity is
    // added before the speed multiplies it. The y part gives 0.2 * 0.8 * 2 = 0.32, with the upward
    // 5 dropped.
    b.Initialize(&gunner, {0.6f, 0.8f}, {1, 5}, false, false, 0, nullptr);
    b.Speed = 2;
    Steps(10);
    Vec2 at = At(b.Object());
    EXPECT_NEAR(at.x, 10 * step * (0.6f + 1) * 2, 1e-4f);
    EXPECT_NEAR(at.y, 10 * step * 0.8f * 2, 1e-4f);
}

TEST_F(SimpleProjectileTest, AReturningExploderFliesHomeAndEndsThereOrWhereItIsWithoutAHome) {
    SceneObject& thrower = Object("Thrower", {0, 0}, enemyLayer);
    SimpleProjectile& b = Bullet("Boomerang", {0, 0}, &thrower, {1, 0});
    b.Initialize(&thrower, {1, 0}, {}, true, true, 0, nullptr);
    b.timeToLive = 1;
    b.Speed = 2;
    // The lifetime was changed after the launch, so the object is switched off and on to start its
    // countdown from the new value.
    b.Object().SetActive(false);
    b.Object().SetActive(true);
    Steps(49);
    EXPECT_FALSE(b.IsComingBack());
    Steps(2);
    EXPECT_TRUE(b.IsComingBack());
    EXPECT_NEAR(At(b.Object()).x, 2.0f, 0.06f) << "out for a second at 2 units a second";
    Steps(20);
    EXPECT_TRUE(Flying(b));
    EXPECT_NEAR(At(b.Object()).x, 1.2f, 0.06f) << "on its way back at the same speed";
    // About 1.2 units from home, it needs to cover only some 0.94 to come within 0.26, and 40
    // steps allow 1.6.
    Steps(40);
    EXPECT_FALSE(Flying(b)) << "home, within 0.26 of its thrower";
    EXPECT_TRUE(ImpactsShown().empty()) << "coming home is not an end with an effect";

    SimpleProjectile& orphan = Bullet("Orphan", {0, 2}, &thrower, {1, 0});
    orphan.Initialize(&thrower, {1, 0}, {}, true, true, 0, nullptr);
    orphan.timeToLive = 0.5f;
    orphan.Object().SetActive(false);
    orphan.Object().SetActive(true);
    // The owner vanishes while the shot is still outbound, so the loss shows only when it should
    // turn round after 0.5 s, between steps 24 and 26.
    Destroy(thrower);
    Steps(24);
    EXPECT_TRUE(Flying(orphan));
    Steps(2);
    EXPECT_FALSE(Flying(orphan)) << "no thrower to go back to: it ends where it is";
    EXPECT_EQ(ImpactsShown().size(), 1u);
}

TEST_F(SimpleProjectileTest, ACopyHandedOutAgainInFlightStartsAsANewShot) {
    // The pool hands out its oldest copy even when it is still flying: here a boomerang on its way
    // home is launched again, still active, as a plain bullet from somewhere else.
    SceneObject& thrower = Object("Thrower", {0, 0}, enemyLayer);
    SimpleProjectile& b = Bullet("Boomerang", {0, 0}, &thrower, {1, 0});
    b.Initialize(&thrower, {1, 0}, {}, true, true, 0, nullptr);
    b.timeToLive = 1;
    b.Speed = 2;
    b.Object().SetActive(false);
    b.Object().SetActive(true);
    // 60 steps are 1.2 s, so its outbound second is over and it has turned for home.
    Steps(60);
    ASSERT_TRUE(b.IsComingBack());

    b.Object().GetTransform().SetPosition({-5, 3, 0});
    b.Initialize(&gunner, {1, 0}, {}, false, 10, 10, 0, {}, nullptr);
    // The object is active already, so waking it cannot be what resets the shot; the launch itself
    // has to clear the return flight and refill the lifetime.
    b.Object().SetActive(true);
    EXPECT_FALSE(b.IsComingBack());
    EXPECT_FALSE(b.CanGoBackOwner) << "this kind of launch never returns";
    EXPECT_FLOAT_EQ(b.TimeToLiveLeft(), 1) << "a full lifetime";
    Steps(25);
    EXPECT_TRUE(Flying(b));
    EXPECT_NEAR(At(b.Object()).x, -4, 0.06f) << "outbound from where it was put";
    EXPECT_FLOAT_EQ(At(b.Object()).y, 3);
    // With the 25 steps before, this makes 55 steps or 1.1 s, just past the new lifetime of 1 s.
    Steps(30);
    EXPECT_FALSE(Flying(b)) << "ends after its new lifetime, not back at the thrower";
    EXPECT_EQ(ImpactsShown().size(), 1u);
}

TEST_F(SimpleProjectileTest, AHeldProjectileNeitherMovesNorAges) {
    SimpleProjectile& b = Bullet("Bullet", {0, 0}, &gunner, {1, 0});
    b.IOnStopMovingOn();
    // 4 s, longer than the whole lifetime of 3 s, so a bullet that still aged while held would be
    // gone.
    Steps(200);
    EXPECT_TRUE(Flying(b));
    EXPECT_EQ(At(b.Object()), Vec2(0, 0));
    EXPECT_FLOAT_EQ(b.TimeToLiveLeft(), 3);
    b.IOnStopMovingOff();
    Steps(10);
    EXPECT_GT(At(b.Object()).x, 0);
}

TEST_F(SimpleProjectileTest, ShowsTheVisualOfItsKindAndListsItselfWithTheLevelOnce) {
    auto& gm = scene().CreateObject("GameManager").AddComponent<game::GameManager>();
    SimpleProjectile& b = Bullet("Bullet", {0, 0}, &gunner, {1, 0});
    SceneObject& normal = b.Object().CreateChild("Normal");
    SceneObject& dart = b.Object().CreateChild("Dart");
    b.NormalFX = &normal;
    b.DartFX = &dart;
    Steps(1);
    EXPECT_TRUE(normal.ActiveSelf());
    EXPECT_FALSE(dart.ActiveSelf());
    auto listed = [&] {
        int n = 0;
        // The list holds interface pointers, so the bullet is cast to that interface before
        // comparing.
        for (const auto& l : gm.listeners) n += l.Get() == static_cast<game::IListener*>(&b);
        return n;
    };
    EXPECT_EQ(listed(), 1);

    // Launched again from the pool as the other kind.
    b.DestroyProjectile();
    // The true in fourth place is what switches the visual to DartFX. Being launched twice must
    // not list the bullet twice.
    b.Initialize(nullptr, {1, 0}, {}, true, false, 0, nullptr);
    b.Object().SetActive(true);
    Steps(1);
    EXPECT_FALSE(normal.ActiveSelf());
    EXPECT_TRUE(dart.ActiveSelf());
    EXPECT_EQ(listed(), 1);
}

TEST_F(SimpleProjectileTest, StartsWithoutALevelController) {
    // No GameManager exists in this scene, so the bullet has to start without a list to join.
    SimpleProjectile& b = Bullet("Bullet", {0, 0}, &gunner, {1, 0});
    Steps(2);
    EXPECT_TRUE(b.HasStarted());
    EXPECT_TRUE(Flying(b));
}

}  // namespace
