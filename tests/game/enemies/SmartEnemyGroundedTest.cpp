/*
 * Runs walking enemies in a small arena and checks what they do over game time: entrance, sight
 * and attack, status effects, death, and attacks interrupted before their key frame. Tests set up
 * a unit, then either run for a fixed time or wait for a condition with a time limit, and read
 * position, velocity and state. Blows and shots come from key frames in animation clips, so an
 * attack is decided first and lands later; several tests look at the gap between the two. The last
 * test needs no arena and drives the speed smoothing directly.
 */
#include "game/enemies/SmartEnemyGrounded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/enemies/EnemyArena.h"
#include "game/enemies/SimpleProjectile.h"

using namespace engine;
using game::ATTACKTYPE;
using game::ENEMYEFFECT;
using game::ENEMYSTATE;
using game::SmartEnemyGrounded;
using game::STARTBEHAVIOR;
using testutil::DamageLog;

namespace {

class WalkerTest : public testutil::EnemyArena {
  protected:
    /// Runs frames until `done` or `seconds` are over; the game time it took, or -1.
    template <class F>
    float Until(F done, float seconds) {
        // The condition is tested before the first step, so one that already holds gives 0, which
        // the death test uses for bodies gone at once. Callers that only need it to happen check
        // for a result of at least 0.
        float start = Time::time;
        for (int i = 0; i < static_cast<int>(seconds / step); ++i) {
            if (done()) return Time::time - start;
            Steps(1);
        }
        // Looks once more, because the last step of the loop has not been checked yet.
        return done() ? Time::time - start : -1;
    }
    /// A pooled bullet the range units fire.
    game::SimpleProjectile& Bullets() {
        SceneObject& t = Template("Bullet");
        t.AddComponent<CircleCollider2D>().SetRadius(0.05f);
        auto& shot = t.AddComponent<game::SimpleProjectile>();
        // Six copies are made ready. The component returned belongs to the template, and that is
        // what a range attack takes as its bullet.
        game::SpawnSystemHelper::PreloadObject(&t, 6);
        return shot;
    }
};

}  // namespace

// ---- entrance and walking -------------------------------------------------------------------------

TEST_F(WalkerTest, WalksTheWayItsStartSendsIt) {
    struct Case {
        bool placedRight;
        STARTBEHAVIOR start;
        bool facesRight;
    };
    // A walking start decides the direction even against the side the unit was placed facing; with
    // NONE the placement stands.
    const Case cases[] = {{true, STARTBEHAVIOR::WALK_LEFT, false},
                          {false, STARTBEHAVIOR::NONE, false},
                          {false, STARTBEHAVIOR::WALK_RIGHT, true},
                          {true, STARTBEHAVIOR::NONE, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.start));
        SmartEnemyGrounded& u = Walker("u", 5, ATTACKTYPE::MELEE, 1, c.placedRight, 0, c.start);
        EXPECT_EQ(u.isFacingRight(), c.facesRight);
        EXPECT_EQ(u.Direction().x, c.facesRight ? 1 : -1);
        RunSeconds(1);
        EXPECT_EQ(X(u) > 5, c.facesRight);
        EXPECT_NEAR(std::fabs(X(u) - 5), 0.9f, 0.15f) << "about walking speed, eased in";
        EXPECT_EQ(u.enemyState, ENEMYSTATE::WALK);
        Destroy(u.Object());
        Steps(1);
    }
}

TEST_F(WalkerTest, AWallOnItsWayStopsItButItKeepsWalking) {
    SmartEnemyGrounded& u = Walker("u", 3, ATTACKTYPE::MELEE);
    // Layer 0 is added to what the body collides with, so the fence blocks the unit although its
    // probe does not notice it.
    u.GetController()->collisionMask = LayerBits::Layer(ground) | LayerBits::Layer(0);
    Box("Fence", {1.5f, 1}, {0.2f, 2}, 0);  // not on the layer the probe looks at
    RunSeconds(3);
    // The fence's right face is at 1.5 + 0.1 = 1.6, and half the unit's width is 0.25, so its
    // centre rests at 1.85.
    EXPECT_NEAR(X(u), 1.6f + 0.25f, 0.02f);
    EXPECT_EQ(u.velocity.x, 0);
    EXPECT_EQ(u.enemyState, ENEMYSTATE::WALK);
}

TEST_F(WalkerTest, WhileTheGameIsNotPlayingItStandsStill) {
    SmartEnemyGrounded& u = Walker("u", 3, ATTACKTYPE::MELEE);
    RunSeconds(0.5f);
    gm->Gamepause();
    // One frame passes before the position is noted, and from then on it must not change at all.
    Steps(1);
    float x = X(u);
    RunSeconds(1);
    EXPECT_EQ(X(u), x);
    EXPECT_EQ(u.velocity.x, 0);
    gm->UnPause();
    RunSeconds(0.5f);
    EXPECT_LT(X(u), x);
}

// ---- seeing and attacking -------------------------------------------------------------------------

TEST_F(WalkerTest, OnFirstSightAMeleeUnitHaltsForItsDelayThenWalksIntoReachAndStrikes) {
    DamageLog& wall = Target("Wall", -1);  // face at x = 0
    SmartEnemyGrounded& u = Walker("u", 3, ATTACKTYPE::MELEE, 1.5f);
    u.delayChasePlayerWhenDetect = 1;
    // The idle state marks the moment of sighting; the halt is timed from there.
    float sight = Until([&] { return u.enemyState == ENEMYSTATE::IDLE; }, 5);
    ASSERT_GE(sight, 0);
    EXPECT_TRUE(u.isPlayerDetected);
    float halt = Until([&] { return u.enemyState != ENEMYSTATE::IDLE; }, 3);
    EXPECT_NEAR(halt, 1, 0.05f);
    EXPECT_EQ(u.enemyState, ENEMYSTATE::WALK) << "nothing in reach yet";

    ASSERT_GE(Until([&] { return u.enemyState == ENEMYSTATE::ATTACK; }, 5), 0);
    float decided = Time::time;
    ASSERT_GE(Until([&] { return !wall.hits.empty(); }, 2), 0);
    // The blow lands at the attack clip's key frame (0.42 s in), not at the decision.
    EXPECT_NEAR(wall.hits[0].at - decided, 0.42f + step, 0.06f);
    EXPECT_EQ(wall.hits[0].instigator, &u.Object());
    float x = X(u);
    // Three seconds at one blow a second add to the first blow, while the unit has to stay exactly
    // where it stood.
    RunSeconds(3);
    EXPECT_EQ(X(u), x);
    EXPECT_GE(wall.hits.size(), 3u) << "one blow a second";
}

TEST_F(WalkerTest, ARangeUnitWithNothingInReachCutsItsHaltShort) {
    Target("Wall", -1);
    SmartEnemyGrounded& u = Walker("u", 7, ATTACKTYPE::RANGE, 5);
    // With a reach of only 2, the wall is too far to shoot at when it is first seen, so nothing
    // holds the unit in place.
    u.RangeAttack()->detectDistance = 2;
    u.delayChasePlayerWhenDetect = 1;
    RunSeconds(1.2f);  // past the volley rate
    ASSERT_GE(Until([&] { return u.isPlayerDetected; }, 5), 0);
    // A single frame is far less than the 1 s delay, so walking here means the halt was cut short.
    Steps(1);
    EXPECT_EQ(u.enemyState, ENEMYSTATE::WALK) << "range units look before the halt is over";
}

TEST_F(WalkerTest, ARangeUnitStandsBetweenVolleysAndWalksOnWhenItsTargetIsGone) {
    game::SimpleProjectile& bullet = Bullets();
    SceneObject& wall = Target("Wall", -1).Object();
    SmartEnemyGrounded& u = Walker("u", 4, ATTACKTYPE::RANGE, 2.5f);
    u.RangeAttack()->bullet = &bullet;
    ASSERT_GE(Until([&] { return u.RangeAttack()->isAttacking; }, 6), 0);
    // The decision came in the frame the unit first saw the wall: the halt of that sighting does not
    // undo it, however often the probe saw the wall meanwhile.
    int lapses = 0;
    // The state is read before each step, so the very frame of the decision counts too. A single
    // frame in another state would show as a lapse.
    for (int i = 0; i < 100; ++i, Steps(1)) lapses += u.enemyState != ENEMYSTATE::ATTACK;
    EXPECT_EQ(lapses, 0);
    float x = X(u);
    RunSeconds(3);
    EXPECT_NEAR(X(u), x, 0.01f) << "only the last of its walk eases out";
    EXPECT_EQ(u.enemyState, ENEMYSTATE::ATTACK);
    // An inactive wall can no longer be seen or shot at, so the attack state must give way to
    // walking.
    wall.SetActive(false);
    EXPECT_GE(Until([&] { return u.enemyState == ENEMYSTATE::WALK; }, 3), 0);
    RunSeconds(0.5f);
    EXPECT_LT(X(u), x);
}

// ---- status effects and hits ----------------------------------------------------------------------

TEST_F(WalkerTest, FrozenItFallsWithoutWalkingShockedItHangsPoisonedItCrawls) {
    struct Case {
        const char* name;
        ENEMYEFFECT effect;
        bool falls;
        float speedFactor;
    };
    for (Case c :
         {Case{"frozen", ENEMYEFFECT::FREEZE, true, 0}, Case{"shocked", ENEMYEFFECT::SHOKING, false, 0},
          Case{"poisoned", ENEMYEFFECT::POISON, true, 0.3f}}) {
        SCOPED_TRACE(c.name);
        SmartEnemyGrounded& u = Walker("u", 5, ATTACKTYPE::MELEE, 1, false, 2);
        u.gravity = 10;
        RunSeconds(1);  // landed and at full speed
        // Lifted again once it walks at full speed, so that all three effects begin in mid-air
        // with the same motion.
        u.Object().GetTransform().SetPosition({5, 2, 0});
        // The effect is set directly below, so the slow-down that goes with poison is given by
        // hand.
        if (c.effect == ENEMYEFFECT::POISON) u.multipleSpeed = u.poisonSlowSpeed;
        u.SetEnemyEffect(c.effect);
        RunSeconds(0.3f);
        // The slow-down of poison scales the whole move, the fall with it.
        float fallen = 2 - Y(u);
        // Free fall at gravity 10 covers about 0.45 in 0.3 s. Poison scales that by 0.3 to about
        // 0.135, still above the limit of 0.1, while a shocked unit stays up.
        EXPECT_EQ(fallen > 0.1f, c.falls) << fallen;
        // Measured only after those 0.3 s, when the earlier walk has eased out. A poisoned unit
        // then covers 0.5 * 0.3 = 0.15 in half a second, the other two nothing.
        float x = X(u);
        RunSeconds(0.5f);
        EXPECT_NEAR(x - X(u), 0.5f * c.speedFactor, 0.03f);
        if (c.effect == ENEMYEFFECT::POISON) {
            EXPECT_NEAR(u.anim->GetFloat("speed"), 1, 0.01f) << "the clip shows the unslowed pace";
        }
        Destroy(u.Object());
        Steps(1);
    }
}

TEST_F(WalkerTest, AKnockBackThrowsItBackAndUpAndItEasesBackToWalking) {
    SmartEnemyGrounded& u = Walker("u", 5, ATTACKTYPE::MELEE);
    u.hitBehavior = game::HITBEHAVIOR::CANKNOCKBACK;
    u.gravity = 20;
    RunSeconds(1);
    u.TakeDamage(1, {3, 2}, {5, 0.5f}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NONE);
    // The force becomes the velocity as it is, in the same call. The unit walks left, so a
    // positive x throws it back.
    EXPECT_EQ(u.velocity, (Vec3{3, 2, 0}));
    float x = X(u);
    Steps(5);
    EXPECT_GT(X(u), x) << "thrown back";
    EXPECT_GT(Y(u), 0.05f) << "and up";
    RunSeconds(1.5f);
    EXPECT_NEAR(Y(u), 0, 0.02f);
    EXPECT_NEAR(u.velocity.x, -1, 0.02f) << "walking again";
}

TEST_F(WalkerTest, AStunnedUnitIgnoresTheHitReactionButStillTakesDamage) {
    SmartEnemyGrounded& u = Walker("u", 5, ATTACKTYPE::MELEE);
    Steps(2);
    u.Stun(1);
    Steps(1);
    EXPECT_TRUE(u.isStunning);
    int before = u.currentHealth;
    // The force would throw a unit that is awake; here only the health may change.
    u.TakeDamage(10, {3, 2}, {5, 0.5f}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NONE);
    EXPECT_EQ(u.currentHealth, before - 10);
    RunSeconds(0.3f);  // the walk eases out
    float x = X(u);
    RunSeconds(0.3f);
    EXPECT_NEAR(X(u), x, 0.01f) << "a stunned unit does not walk";
    // The waits add up to 1.1 s, just past the stun of 1 s, so the unit has had about a tenth of a
    // second to move on.
    RunSeconds(0.5f);
    EXPECT_FALSE(u.isStunning);
    EXPECT_LT(X(u), x);
}

// ---- death ------------------------------------------------------------------------------------------

TEST_F(WalkerTest, TheBodyGoesByHowTheUnitDied) {
    struct Case {
        const char* name;
        game::DIEBEHAVIOR behaviour;
        ENEMYEFFECT effect;
        float goneAfter;  // seconds after the death; 0 at once
    };
    // The burning unit has the same NORMAL behaviour as the first one, yet it goes after 1 s, so
    // the effect it dies with decides over the behaviour.
    const Case cases[] = {{"normal", game::DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 1.4f + 2},
                          {"destroy", game::DIEBEHAVIOR::DESTROY, ENEMYEFFECT::NONE, 0},
                          {"blown up", game::DIEBEHAVIOR::BLOWUP, ENEMYEFFECT::NONE, 0},
                          {"burning", game::DIEBEHAVIOR::NORMAL, ENEMYEFFECT::BURNING, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmartEnemyGrounded& u = Walker("u", 5, ATTACKTYPE::MELEE);
        u.dieBehavior = c.behaviour;
        Steps(2);
        // Zero damage sets it alight without costing health; the blow that follows is what kills
        // it.
        if (c.effect == ENEMYEFFECT::BURNING) u.Burning(0, nullptr);
        u.TakeDamage(1000, {}, {5, 0.5f}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NONE);
        EXPECT_TRUE(u.isDead);
        EXPECT_FALSE(u.GetComponent<BoxCollider2D>()->Enabled()) << "the body takes no more part";
        EXPECT_TRUE(u.anim->GetBool("isDead"));
        float gone = Until([&] { return !u.Object().ActiveSelf(); }, 6);
        EXPECT_NEAR(gone, c.goneAfter, 0.05f);
        Destroy(u.Object());
        Steps(1);
    }
}

TEST_F(WalkerTest, ACorpseStrikesAndShootsNothing) {
    DamageLog& wall = Target("Wall", 4);
    game::SimpleProjectile& bullet = Bullets();
    SmartEnemyGrounded& u = Walker("u", 5.4f, ATTACKTYPE::MELEE);
    // The melee unit gets a range attack as well, so that both key-frame calls have something they
    // could do.
    auto& range = u.Object().AddComponent<game::EnemyRangeAttack>();
    range.bullet = &bullet;
    range.shootingPoint = &u.Object();
    Steps(2);
    u.AnimMeleeAttackStart();
    EXPECT_EQ(wall.hits.size(), 1u) << "alive, the blow lands";
    u.Die();
    // The clip events are called by hand, as a clip still playing at the moment of death might do.
    // Neither may hurt the wall or put a bullet into the scene.
    u.AnimMeleeAttackStart();
    u.AnimShoot();
    Steps(2);
    EXPECT_EQ(wall.hits.size(), 1u);
    EXPECT_TRUE(FindObjectsOfType<game::SimpleProjectile>().empty());
}

TEST_F(WalkerTest, AUnitThatFallsOffTheBattlefieldIsTakenAwayWithoutReward) {
    LogCapture log;
    SmartEnemyGrounded& u = Walker("u", 60, ATTACKTYPE::MELEE);  // past the ground's end
    u.removeBelowY = -5;
    ASSERT_GE(Until([&] { return !u.Object().ActiveSelf(); }, 5), 0);
    EXPECT_TRUE(u.FellOff());
    // This removal sets the death state but not the dead flag, so code that cares about how a unit
    // went must tell the two apart.
    EXPECT_EQ(u.enemyState, ENEMYSTATE::DEATH);
    EXPECT_FALSE(u.IsDead()) << "no death sequence, so no coins or experience";
    EXPECT_TRUE(log.Contains("fell off the battlefield", LogLevel::Warning));
}

// ---- attacks whose key frame never comes -----------------------------------------------------------

TEST_F(WalkerTest, AVolleyCutShortBeforeItsShotEndsWithItsClip) {
    SceneObject& wall = Target("Wall", 2).Object();
    game::SimpleProjectile& bullet = Bullets();
    SmartEnemyGrounded& u = Walker("u", 4, ATTACKTYPE::RANGE, 1.5f);
    game::EnemyRangeAttack& range = *u.RangeAttack();
    range.bullet = &bullet;
    RunSeconds(0.9f);  // nearly past the rate: the decision comes in the next frames
    ASSERT_FALSE(range.isAttacking);
    ASSERT_GE(Until([&] { return range.isAttacking; }, 3), 0);
    ASSERT_TRUE(u.HasPendingAttack());
    Steps(2);  // the shoot clip has begun; its shot comes at 0.12 s
    ASSERT_TRUE(u.anim->IsInState(SmartEnemyGrounded::kShootState));
    // The stun takes the unit out of its shoot clip before the key frame, so the shot that would
    // normally finish the attack never comes.
    u.StunManuallyOn();
    Steps(3);
    EXPECT_FALSE(u.anim->IsInState(SmartEnemyGrounded::kShootState));
    EXPECT_FALSE(range.isAttacking) << "the attack ended with its clip";
    EXPECT_FALSE(u.HasPendingAttack());
    u.StunManuallyOff();
    // With the wall gone no new volley can start, so a unit still in its attack state would be
    // held there by the old one.
    wall.SetActive(false);
    EXPECT_GE(Until([&] { return u.enemyState == ENEMYSTATE::WALK; }, 3), 0) << "not stuck in its attack";
    EXPECT_TRUE(FindObjectsOfType<game::SimpleProjectile>().empty()) << "no late volley";
}

TEST_F(WalkerTest, ASummonCutShortBeforeItsKeyFrameGivesBackTheAttackDecisions) {
    // A unit without an attack of its own makes no decisions that could disturb the summon.
    SmartEnemyGrounded& u = Walker("u", 4, ATTACKTYPE::NONE);
    Steps(2);
    u.CallMinion();
    EXPECT_FALSE(u.AllowsAttackDecisions());
    EXPECT_EQ(u.enemyState, ENEMYSTATE::ATTACK);
    Steps(3);
    ASSERT_TRUE(u.anim->IsInState(SmartEnemyGrounded::kCastState));
    // The hit breaks off the cast clip before its key frame. Decisions must come back with the end
    // of the clip, or the unit would never attack again.
    u.Hit({}, false, false, false);
    Steps(3);
    EXPECT_TRUE(u.AllowsAttackDecisions());
}

TEST_F(WalkerTest, ASummonThatReachesItsKeyFrameWaitsTwoSecondsBeforeDecidingAgain) {
    SmartEnemyGrounded& u = Walker("u", 4, ATTACKTYPE::NONE);
    Steps(2);
    u.CallMinion();
    float t = Until([&] { return !u.HasPendingAttack(); }, 2);
    EXPECT_NEAR(t, 0.6f, 0.1f) << "the cast clip's key frame";
    EXPECT_FALSE(u.AllowsAttackDecisions());
    // The two seconds count from the key frame, not from the call: at 1.9 s decisions are still
    // held back, at 2.1 s they are allowed.
    RunSeconds(1.9f);
    EXPECT_FALSE(u.AllowsAttackDecisions());
    RunSeconds(0.2f);
    EXPECT_TRUE(u.AllowsAttackDecisions());
}

// ---- the speed smoothing --------------------------------------------------------------------------

TEST(SmoothDamp, EasesTowardsTheTargetWithoutOvershootingIt) {
    struct Case {
        float from, to, smooth;
    };
    // Covers rising and falling speeds, a stop, and a turn from -2 to 2 that passes through zero.
    for (Case c : {Case{0, -1, 0.1f}, Case{0, 3, 0.2f}, Case{3, 0, 0.1f}, Case{-2, 2, 0.1f}}) {
        float v = c.from, state = 0, last = c.from;
        bool monotone = true;
        for (int i = 0; i < 90; ++i) {
            // The state is carried from call to call and starts at 0, so one variable has to serve
            // the whole run. 90 frames are 1.5 s, at least 7.5 times the smoothing time in these
            // cases.
            v = SmartEnemyGrounded::SmoothDamp(v, c.to, state, c.smooth, 1.0f / 60);
            // The product is negative only for a step away from the target. From 3 to 0, a drop
            // gives -3 times a negative number, which is positive, and standing still gives 0,
            // which is allowed.
            if ((c.to - c.from) * (v - last) < 0) monotone = false;
            last = v;
        }
        EXPECT_TRUE(monotone);
        EXPECT_NEAR(v, c.to, 1e-3f);
        // Steps in the right direction could still run past the target, so the side on which the
        // speed ends is checked as well.
        EXPECT_TRUE(c.to > c.from ? v <= c.to : v >= c.to);
    }
}
