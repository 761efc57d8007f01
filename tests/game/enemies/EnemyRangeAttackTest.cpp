/*
 * Checks how a gunner picks a target, aims, and fires volleys of pooled bullets. SetUp prepares a
 * motionless bullet, so a shot can be read where it left the muzzle, and Shots() gathers the ones
 * in flight. CheckPlayer stores the target that an aimed Shoot later uses, while Action starts the
 * rate and marks the unit as attacking. A volley runs on over later frames, so its timing is read
 * frame by frame.
 */
#include "game/enemies/EnemyRangeAttack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/archers/UpgradedCharacterParameter.h"
#include "game/enemies/EnemyArena.h"
#include "game/enemies/SimpleProjectile.h"

using namespace engine;
using game::EnemyRangeAttack;
using game::SimpleProjectile;

namespace {

/// A gunner at x = 4 whose muzzle is its check point, 0.6 above its feet, with a pool of bullets.
class RangeTest : public testutil::EnemyArena {
  protected:
    EnemyRangeAttack* range = nullptr;
    SceneObject* gunner = nullptr;
    SceneObject* muzzle = nullptr;

    void SetUp() override {
        EnemyArena::SetUp();
        SceneObject& bullet = Template("Bullet");
        bullet.AddComponent<CircleCollider2D>().SetRadius(0.05f);
        bullet.AddComponent<SimpleProjectile>().Speed = 0;  // stays where it was fired, to be read
        // This must follow the arena's SetUp, which creates the pool, and the bullet's components
        // must be complete before copies are made.
        game::SpawnSystemHelper::PreloadObject(&bullet, 8);

        gunner = &Object("Gunner", {4, 0}, enemy);
        muzzle = &gunner->CreateChild("Muzzle");
        // The muzzle ends up at x = 4 - 0.3 = 3.7, y = 0.6, the point the expected positions and
        // directions are worked out from.
        muzzle->GetTransform().SetLocalPosition({-0.3f, 0.6f, 0});
        range = &gunner->AddComponent<EnemyRangeAttack>();
        range->checkPoint = muzzle;
        range->shootingPoint = muzzle;
        range->enemyLayer = LayerBits::Layer(player);
        range->bullet = bullet.GetComponent<game::Projectile>();
        Steps(1);
    }
    /// The bullets in flight, oldest first.
    std::vector<SimpleProjectile*> Shots() { return FindObjectsOfType<SimpleProjectile>(); }
};

}  // namespace

TEST_F(RangeTest, AVolleyOfThreeFiresAtZeroTwoAndFourTenthsAndEndsOneSecondAfterItsLastWait) {
    range->multiShoot = 3;
    range->multiShootRate = 0.2f;
    // Action sets isAttacking. Without it the flag would be off from the start and `cleared` would
    // be recorded at once.
    range->Action();
    float start = Time::time;
    range->Shoot(false);
    std::vector<float> fired;
    size_t seen = 0;
    float cleared = -1;
    // 120 frames are 2.4 s, well past the latest end allowed below, 1.68 s.
    for (int i = 0; i < 120; ++i) {
        if (Shots().size() > seen) {
            seen = Shots().size();
            fired.push_back(Time::time - start);
        }
        // The value -1 means not cleared yet, so only the first frame with the flag off is
        // recorded.
        if (!range->isAttacking && cleared < 0) cleared = Time::time - start;
        Steps(1);
    }
    // Each wait ends on the first frame at or after its time, so each may add up to a frame.
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_NEAR(fired[0], 0, 1e-4f);
    EXPECT_GE(fired[1], 0.2f - 1e-4f);
    EXPECT_LE(fired[1], 0.2f + step + 1e-4f);
    EXPECT_GE(fired[2], 0.4f - 1e-4f);
    EXPECT_LE(fired[2], 0.4f + 2 * step + 1e-4f);
    // Each of the three shots is followed by a wait of 0.2 s, the last one too: 0.6 s, then 1 s
    // more. The upper limit allows a frame for each of these four waits.
    EXPECT_GE(cleared, 1.6f - 1e-4f);
    EXPECT_LE(cleared, 1.6f + 4 * step + 1e-4f);
}

TEST_F(RangeTest, StraightShotsGoTheWayTheShooterFacesAndTurnWithIt) {
    struct Case {
        bool facingRight;
        float x, turn;
    };
    // The turn is the angle of the direction itself: (-1, 0) points at 180 degrees and (1, 0) at
    // 0.
    for (Case c : {Case{false, -1, 180}, Case{true, 1, 0}}) {
        SCOPED_TRACE(c.facingRight);
        range->Shoot(c.facingRight);
        SimpleProjectile* shot = Shots().back();
        EXPECT_EQ(shot->Direction, (Vec2{c.x, 0}));
        EXPECT_NEAR(shot->GetTransform().EulerAngles().z, c.turn, 1e-3f);
        EXPECT_EQ(shot->Owner.Get(), gunner);
        Vec3 at = shot->GetTransform().Position();
        // The shot leaves from x = 3.7 in both cases, because passing a facing to Shoot does not
        // mirror the muzzle.
        EXPECT_NEAR(at.x, 3.7f, 1e-4f);
        EXPECT_NEAR(at.y, 0.6f, 1e-4f);
    }
}

TEST_F(RangeTest, ItPicksTheDamageableTargetNearestAcrossAndAimsAtItsOffset) {
    EXPECT_FALSE(range->CheckPlayer(false)) << "nothing in reach";
    range->detectDistance = 5;
    Box("Rock", {3.2f, 0.5f}, {0.2f, 1}, player);  // nearest, but nothing can hurt it
    // The wall's centre is at x = 0.5 and the archer's at 1.4, so the archer is the nearer of the
    // two that can be hurt.
    Target("Wall", 0, {1, 3});
    Target("Archer", 1.2f, {0.4f, 1});
    ASSERT_TRUE(range->CheckPlayer(false));
    EXPECT_NEAR(range->Target().x, 1.4f, 1e-4f) << "the archer's centre";

    range->aimTarget = true;
    range->aimTargetOffset = {0, 0.5f};
    // The aim uses the target kept by the CheckPlayer call above, so that call has to come first.
    range->Shoot(false);
    Vec2 d = Shots().back()->Direction;
    // From the muzzle to the archer's centre (1.4, 0.5), raised by the offset of 0.5, is (-2.3,
    // 0.4), which has a length of about 2.33 and gives a direction near (-0.985, 0.171).
    Vec2 want{1.4f - 3.7f, 0.5f + 0.5f - 0.6f};
    float len = std::sqrt(want.x * want.x + want.y * want.y);
    EXPECT_NEAR(d.x, want.x / len, 1e-4f);
    EXPECT_NEAR(d.y, want.y / len, 1e-4f);
}

TEST_F(RangeTest, EachShotCarriesTheDamageWithinTenPercentUnroundedAndTheUpgradesEffect) {
    range->damage = 30;
    // With one shot per call, the last entry of Shots() belongs to the call just made.
    range->multiShoot = 1;
    bool fraction = false;
    for (int i = 0; i < 40; ++i) {
        range->Shoot(false);
        float d = Shots().back()->NewDamage;
        EXPECT_GE(d, 27);
        EXPECT_LE(d, 33);
        // One damage with a fraction among the 40 is enough to show that no rounding takes place.
        fraction |= d != std::trunc(d);
        // A bullet that is switched off no longer appears in Shots(), which is why the list is
        // empty after the loop.
        Shots().back()->Object().SetActive(false);
    }
    EXPECT_TRUE(fraction) << "the damage is not rounded";
    EXPECT_EQ(Shots().empty(), true);

    // A unit with an upgrade record gives its weapon effect to each shot.
    SceneObject& unit = Object("Upgraded", {6, 0}, enemy);
    auto& record = unit.AddComponent<game::UpgradedCharacterParameter>();
    record.weaponEffect.effectType = game::WEAPON_EFFECT::POISON;
    auto& body = unit.AddComponent<game::Enemy>();
    body.upgradedCharacterID = &record;
    auto& upgraded = unit.AddComponent<EnemyRangeAttack>();
    upgraded.shootingPoint = &unit;
    upgraded.bullet = range->bullet;
    // The frame runs Start on the new parts, after the record has been linked to the Enemy, before
    // the effect is asked for.
    Steps(1);
    ASSERT_NE(upgraded.HasWeaponEffect(), nullptr);
    upgraded.Shoot(true);
    const game::WeaponEffect* effect = Shots().back()->GetWeaponEffect();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->effectType, game::WEAPON_EFFECT::POISON);
}

TEST_F(RangeTest, TheRateIsStrictFromTheDecision) {
    range->shootingRate = 1;
    // No shot is fired in this test: Action alone starts the rate. After 50 frames the wait equals
    // it, and frame 51 exceeds it.
    range->Action();
    EXPECT_TRUE(range->isAttacking);
    RunSeconds(1);
    EXPECT_FALSE(range->AllowAction());
    Steps(1);
    EXPECT_TRUE(range->AllowAction());
}

TEST_F(RangeTest, WithoutABulletTheVolleyFiresNothingAndSaysSoOnce) {
    LogCapture log;
    range->bullet = nullptr;
    range->multiShoot = 2;
    range->Shoot(false);
    // The volley gets time to go on after its first shot, so the single error counted below stands
    // for the whole volley.
    RunSeconds(0.5f);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
