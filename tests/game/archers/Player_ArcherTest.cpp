#include "game/archers/Player_Archer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/BoostItemUI.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "tests/game/enemies/ShotFixture.h"

using namespace engine;
using game::ArrowProjectile;
using game::BallisticAim;
using game::ENEMYEFFECT;
using game::NumberArrow;
using game::Player_Archer;
using game::WEAPON_EFFECT;
using testutil::DamageTarget;

namespace {

/// A level with a running game: physics with the game's layers, a level controller scanning the enemy
/// layer, an arrow template, and archers built as the content builds them (probe, fire point,
/// controller, box), standing still. Frames are one physics step long.
class ArcherTest : public testutil::ShotTest {
  protected:
    game::GameManager* gm = nullptr;
    SceneObject& arrowTemplate = engine.TemplateScene().CreateObject("Arrow");
    SoundClip twang = testutil::TestClip("Twang");

    void SetUp() override {
        ShotTest::SetUp();
        gm = &scene().CreateObject("GameManager").AddComponent<game::GameManager>();
        gm->layerEnemy = LayerBits::Layer(enemyLayer);
        gm->State = game::GameState::Playing;

        arrowTemplate.layer = arrows;
        arrowTemplate.AddComponent<Rigidbody2D>();
        arrowTemplate.CreateChild("head").GetTransform().SetLocalPosition({0.3f, 0, 0});
        auto& arrow = arrowTemplate.AddComponent<ArrowProjectile>();
        arrow.LayerCollision = LayerBits::Layer(enemyLayer).With(ground);
        arrow.soundHitEnemy = hitClip;
        arrow.soundHitNothing = missClip;
    }

    /// An archer whose bow is at `firePoint`, its feet 0.8 below; it sees enemies anywhere within 40
    /// units ahead.
    Player_Archer& Archer(Vec2 firePoint = {0, 0}, bool facingRight = true) {
        SceneObject& o = Object("Archer", {firePoint.x, firePoint.y - 0.8f}, playerLayer);
        if (facingRight) o.GetTransform().SetLocalEulerAngles({0, 180, 0});
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize({0.5f, 1.2f});
        box.SetOffset({0, 0.6f});
        o.AddComponent<game::Controller2D>().collisionMask = LayerBits::Layer(ground);
        auto& probe = o.AddComponent<game::CheckTargetHelper>();
        probe.checkTargetType = game::CheckTargetHelper::CheckTargetType::Box;
        probe.targetLayer = LayerBits::Layer(enemyLayer);
        probe.size = {40, 20};
        probe.boxOffset = {20, 0};
        SceneObject& fire = o.CreateChild("Fire Point");
        fire.GetTransform().SetLocalPosition({0, 0.8f, 0});
        auto& archer = o.AddComponent<Player_Archer>();
        archer.startBehavior = facingRight ? game::STARTBEHAVIOR::WALK_RIGHT : game::STARTBEHAVIOR::WALK_LEFT;
        archer.walkSpeed = 0;
        archer.checkTargetHelper = &probe;
        archer.firePostion = &fire;
        archer.arrow = &arrowTemplate;
        archer.soundShoot = {twang};
        return archer;
    }
    /// Something to shoot at standing at `at`: a small damageable box on the enemy layer.
    DamageTarget& Foe(Vec2 at, Vec2 size = {0.5f, 0.5f}) { return Target("Foe", at, size, enemyLayer); }
    /// A combat unit standing at `at` (its feet), with health to spare.
    game::Enemy& Unit(Vec2 at) {
        SceneObject& o = Object("Unit", at, enemyLayer);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize({0.6f, 1.2f});
        box.SetOffset({0, 0.6f});
        auto& unit = o.AddComponent<game::Enemy>();
        unit.startBehavior = game::STARTBEHAVIOR::PARACHUTE;
        unit.health = 100000;
        return unit;
    }

    /// Every arrow shot so far, removed ones included, in the order they were shot.
    std::vector<ArrowProjectile*> Arrows() {
        std::vector<ArrowProjectile*> out;
        for (const auto& root : scene().Roots())
            if (auto* a = root->GetComponent<ArrowProjectile>()) out.push_back(a);
        for (const auto& root : scene().Roots())  // arrows stuck in something are its children
            for (auto* a : root->GetComponentsInChildren<ArrowProjectile>(true))
                if (&a->Object() != root.get()) out.push_back(a);
        return out;
    }
    /// Steps until the first arrow is shot (at most `frames` frames); false if none is.
    bool StepUntilShot(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            if (!Arrows().empty()) return true;
            Steps(1);
        }
        return !Arrows().empty();
    }
    /// Takes the objects of one case and every arrow out of the scene before the next case.
    void Clear(const std::vector<SceneObject*>& objects) {
        for (ArrowProjectile* a : Arrows())
            if (!a->Object().Parent()) Destroy(a->Object());
        for (SceneObject* o : objects) Destroy(*o);
        Steps(1);
    }
    int Shots() const {
        int n = 0;
        for (const auto& p : device.Plays()) n += p.clip == "Twang";
        return n;
    }
    static float AngleOf(const ArrowProjectile& a) {
        Vec2 v = a.Object().GetComponent<Rigidbody2D>()->Velocity();
        return std::atan2(v.y, v.x) * 57.29578f;
    }
};

TEST_F(ArcherTest, LevelTargetsAreShotAtTheSearchedAngleAtFullSpeed) {
    struct Case {
        bool facingRight;
        Vec2 foe;  // the aim point is 0.1 right and up of it: (10, 0) and (-10, 0)
        float angle;
    };
    for (Case c : {Case{true, {9.9f, -0.1f}, 31}, Case{false, {-10.1f, -0.1f}, 149}}) {
        SCOPED_TRACE(c.facingRight ? "to the right" : "to the left");
        Player_Archer& archer = Archer({0, 0}, c.facingRight);
        DamageTarget& foe = Foe(c.foe);
        ASSERT_TRUE(StepUntilShot());
        ASSERT_EQ(Arrows().size(), 1u);
        ArrowProjectile& arrow = *Arrows()[0];
        EXPECT_EQ(archer.LastShotAngle(), c.angle);
        Vec2 v = arrow.Object().GetComponent<Rigidbody2D>()->Velocity();
        EXPECT_NEAR(v.Length(), archer.force, 1e-3f);
        EXPECT_NEAR(AngleOf(arrow), c.angle, 1e-3f);
        EXPECT_EQ(archer.IsTargetRight(), c.facingRight);
        EXPECT_EQ(arrow.DisableAtYPos(), 0.0f);  // the aim point's height
        // The search's last sample is where the shot arc stops: falling and below the aim point.
        EXPECT_LT(archer.LastArcSample().y, 0);
        Clear({&archer.Object(), &foe.Object()});
    }
}

TEST_F(ArcherTest, TargetsBelowAndAboveGetTheSearchAngleAndTheirDisableHeight) {
    struct Case {
        const char* name;
        Vec2 foe;
        bool stopsAtOnce;
        float angle;  // worked out once with the archer's default settings
    };
    const Case cases[] = {
        {"at the foot of the wall", {4, -3}, false, -25.2724f},
        {"far below", {9, -3}, false, 5.32389f},
        {"above the bow", {6, 3}, true, 47.9395f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player_Archer& archer = Archer({0, 0});
        DamageTarget& foe = Foe(c.foe);
        ASSERT_TRUE(StepUntilShot());
        ArrowProjectile& arrow = *Arrows()[0];
        Vec2 aim = c.foe + archer.aimOffset;
        EXPECT_NEAR(archer.LastShotAngle(), c.angle, 1e-3f);
        EXPECT_NEAR(AngleOf(arrow), c.angle, 1e-3f);
        EXPECT_GT(archer.LastShotAngle(), BallisticAim::LineOfSight({0, 0}, aim));
        EXPECT_EQ(arrow.DisableAtYPos(), aim.y);
        Steps(1);
        // An arrow aimed above its bow is below its disable height as it leaves and gives up at once.
        EXPECT_EQ(arrow.IsHit(), c.stopsAtOnce);
        if (c.stopsAtOnce) {
            EXPECT_TRUE(arrow.Object().ActiveSelf());
            Steps(static_cast<int>(3.0f / step) + 2);
            EXPECT_FALSE(arrow.Object().ActiveSelf());
            EXPECT_TRUE(foe.hits.empty());
        }
        Clear({&archer.Object(), &foe.Object()});
    }
}

TEST_F(ArcherTest, ATargetBehindIsChosenButNeverShotUnlessTheArcherMayShootBehind) {
    Player_Archer& archer = Archer({0, 0});
    // Only the probe ahead gates the scan; the target is found around the archer, behind it here.
    Foe({6, 8}, {0.2f, 0.2f});  // ahead, in the probe: keeps the scan going
    Foe({-2, -0.1f});           // behind, and nearer by x
    archer.onlyShootTargetInFront = true;
    Steps(5);
    int scans = 0;
    bool had = archer.Target() != nullptr;
    for (int i = 0; i < 100; ++i) {  // two seconds
        Steps(1);
        bool has = archer.Target() != nullptr;
        if (has && !had) {
            ++scans;
            EXPECT_LT(archer.AutoShootPoint().x, 0);
        }
        had = has;
    }
    EXPECT_EQ(Shots(), 0);
    EXPECT_TRUE(archer.isAvailable);
    // The target is chosen again at every pass, 0.2 s plus a frame apart: nine times in 2 s.
    EXPECT_GE(scans, 8);
    EXPECT_LE(scans, 10);

    archer.onlyShootTargetInFront = false;
    ASSERT_TRUE(StepUntilShot(30));
    EXPECT_GT(archer.LastShotAngle(), 90);  // over the shoulder
}

TEST_F(ArcherTest, ADoubleShotIsTwoArrowsThreeDegreesApartSharingOneCriticalDraw) {
    Player_Archer& archer = Archer({0, 0});
    archer.numberArrow = NumberArrow::Double;
    archer.criticalRate = 0.5f;
    archer.shootRate = 0;
    arrowTemplate.GetComponent<ArrowProjectile>()->parentToHitObject = false;  // all stay roots, in order
    Foe({9.9f, -0.1f});
    Random::Seed(3);
    // Read each shot's arrows as they leave the bow (a hit stops them; spent arrows are shot again),
    // the higher one first.
    struct Launch {
        float angle;
        bool critical;
    };
    std::vector<Launch> launches;
    for (int i = 0, seen = 0; i < static_cast<int>(6.0f / step); ++i) {  // a dozen shots
        Steps(1);
        if (Shots() == seen) continue;
        seen = Shots();
        std::vector<Launch> leaving;
        for (ArrowProjectile* a : Arrows()) {
            Vec3 at = a->Object().GetTransform().Position();
            if (a->Object().ActiveInHierarchy() && std::fabs(at.x) + std::fabs(at.y) < 1e-4f)
                leaving.push_back({AngleOf(*a), a->IsCritical()});
        }
        ASSERT_EQ(leaving.size(), 2u) << "shot " << seen;
        if (leaving[0].angle < leaving[1].angle) std::swap(leaving[0], leaving[1]);
        launches.insert(launches.end(), leaving.begin(), leaving.end());
    }
    ASSERT_GE(launches.size(), 20u);
    ASSERT_EQ(launches.size() % 2, 0u);
    int critical = 0;
    for (size_t i = 0; i < launches.size(); i += 2) {
        SCOPED_TRACE(testing::Message() << "shot " << i / 2);
        EXPECT_NEAR(launches[i].angle, 32.5f, 1e-3f);
        EXPECT_NEAR(launches[i + 1].angle, 29.5f, 1e-3f);
        EXPECT_EQ(launches[i].critical, launches[i + 1].critical);
        critical += launches[i].critical;
    }
    // Both outcomes happen: the pairs agree because they share a draw, not because it never varies.
    EXPECT_GT(critical, 0);
    EXPECT_LT(critical, static_cast<int>(launches.size() / 2));
    EXPECT_EQ(Shots(), static_cast<int>(launches.size() / 2));
    (void)archer;
}

TEST_F(ArcherTest, TheBoostPanelDecidesHowManyArrowsAShotIsAndTheirForcedEffect) {
    struct Case {
        const char* name;
        bool panel;
        NumberArrow arrows;
        WEAPON_EFFECT effect;
        size_t shot;
    };
    const Case cases[] = {
        {"no panel: one arrow, nothing forced", false, NumberArrow::Single, WEAPON_EFFECT::NONE, 1},
        {"a panel at rest", true, NumberArrow::Single, WEAPON_EFFECT::NONE, 1},
        {"double freeze arrows", true, NumberArrow::Double, WEAPON_EFFECT::FREEZE, 2},
        {"single poison arrows", true, NumberArrow::Single, WEAPON_EFFECT::POISON, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::BoostItemUI* panel = nullptr;
        if (c.panel) {
            panel = &scene().CreateObject("Boosts").AddComponent<game::BoostItemUI>();
            panel->currentNumberOfArrows = c.arrows;
            panel->currentEffect = c.effect;
        }
        ASSERT_EQ(game::BoostItemUI::Instance() != nullptr, c.panel);
        Player_Archer& archer = Archer({0, 0});
        archer.weaponEffect.effectType = WEAPON_EFFECT::LIGHTING;
        DamageTarget& foe = Foe({9.9f, -0.1f});
        ASSERT_TRUE(StepUntilShot());
        ASSERT_EQ(Arrows().size(), c.shot);
        for (ArrowProjectile* a : Arrows()) {
            EXPECT_EQ(a->GetForceEffect(), c.effect);
            ASSERT_NE(a->GetArrowEffect(), nullptr);
            EXPECT_EQ(a->GetArrowEffect()->effectType, WEAPON_EFFECT::LIGHTING);  // the archer's own record
        }
        std::vector<SceneObject*> gone{&archer.Object(), &foe.Object()};
        if (panel) gone.push_back(&panel->Object());
        Clear(gone);
    }
}

TEST_F(ArcherTest, ReloadingEndsShootRatePlusAThirdOfASecondAfterTheShot) {
    struct Case {
        float shootRate, ready;
    };
    for (Case c : {Case{1, 1.2f}, Case{0, 0.3f}, Case{0.1f, 0.3f}}) {
        SCOPED_TRACE(testing::Message() << "shootRate " << c.shootRate);
        Player_Archer& archer = Archer({0, 0});
        archer.shootRate = c.shootRate;
        DamageTarget& foe = Foe({3, 8}, {0.2f, 0.2f});  // out of reach: arrows fall short and go
        ASSERT_TRUE(StepUntilShot());
        float shot = archer.LastShoot();
        EXPECT_FALSE(archer.isAvailable);
        EXPECT_TRUE(archer.IsLoading());
        while (!archer.isAvailable && Time::time < shot + 5) Steps(1);
        EXPECT_GE(Time::time - shot, c.ready - 1e-4f);
        EXPECT_LE(Time::time - shot, c.ready + 2 * step + 1e-4f);
        EXPECT_FALSE(archer.IsLoading());
        Clear({&archer.Object(), &foe.Object()});
    }
}

TEST_F(ArcherTest, LongFramesStillGiveOneShotPerReload) {
    // A hitch, a slow machine, or speed x2 at ten frames a second: the scan comes round again before
    // the aim task has fired, and must not start a second shot.
    for (float frame : {0.2f, 0.25f, 0.3f}) {
        SCOPED_TRACE(testing::Message() << "frames of " << frame << " s");
        Player_Archer& archer = Archer({0, 0});
        archer.shootRate = 1;
        DamageTarget& foe = Foe({3, 8}, {0.2f, 0.2f});  // out of reach: arrows fall short and go
        const int before = Shots();
        std::vector<float> shotTimes;
        for (int i = 0; i < static_cast<int>(8 / frame); ++i) {
            const int shots = Shots();
            Frames(1, frame);
            for (int k = shots; k < Shots(); ++k) shotTimes.push_back(Time::time);
        }
        ASSERT_GE(Shots() - before, 3);
        for (size_t k = 1; k < shotTimes.size(); ++k)
            EXPECT_GE(shotTimes[k] - shotTimes[k - 1], archer.shootRate) << "shot " << k;
        Clear({&archer.Object(), &foe.Object()});
    }
}

TEST_F(ArcherTest, ArrowsStickInTheUnitTheyHitAndInTheScenery) {
    // A unit in the line of fire: the arrow hits it, deals its damage and becomes its child.
    Player_Archer& archer = Archer({0, 0});
    DamageTarget& foe = Foe({6, -1}, {0.6f, 1.2f});
    ASSERT_TRUE(StepUntilShot());
    for (int i = 0; i < 60 && foe.hits.empty(); ++i) Steps(1);
    ASSERT_EQ(foe.hits.size(), 1u);
    EXPECT_GE(foe.hits[0].damage, archer.damageMin);
    EXPECT_LT(foe.hits[0].damage, archer.damageMax);
    EXPECT_EQ(foe.hits[0].forceEffect, WEAPON_EFFECT::NONE);
    ASSERT_EQ(Arrows().size(), 1u);
    EXPECT_EQ(Arrows()[0]->StuckIn(), &foe.Object());
    EXPECT_EQ(Arrows()[0]->Object().Parent(), &foe.Object());
    Clear({&archer.Object(), &foe.Object()});

    // A wall of scenery between the archer and its target takes the arrow, which stays 3 seconds.
    Player_Archer& second = Archer({0, 0});
    Foe({9.9f, -0.1f});
    SceneObject& wall = Scenery("Wall", {5, 0}, {0.4f, 12});
    std::vector<ArrowProjectile*> before = Arrows();
    ArrowProjectile* stuck = nullptr;
    for (int i = 0; i < 60 && !stuck; ++i) {
        Steps(1);
        for (ArrowProjectile* a : Arrows())
            if (std::find(before.begin(), before.end(), a) == before.end()) stuck = a;
    }
    ASSERT_NE(stuck, nullptr);
    Steps(40);
    EXPECT_EQ(stuck->StuckIn(), &wall);
    EXPECT_TRUE(stuck->Object().ActiveInHierarchy());
    Steps(static_cast<int>(3.0f / step));
    EXPECT_FALSE(stuck->Object().ActiveSelf());
    (void)second;
}

TEST_F(ArcherTest, PoisonAndFreezeArrowsApplyTheirEffectsThroughTheCombatUnit) {
    struct Case {
        const char* name;
        WEAPON_EFFECT own, boost;
        ENEMYEFFECT result;
    };
    const Case cases[] = {
        {"poison archer", WEAPON_EFFECT::POISON, WEAPON_EFFECT::NONE, ENEMYEFFECT::POISON},
        {"freeze archer", WEAPON_EFFECT::FREEZE, WEAPON_EFFECT::NONE, ENEMYEFFECT::FREEZE},
        {"freeze boost on a poison archer", WEAPON_EFFECT::POISON, WEAPON_EFFECT::FREEZE,
         ENEMYEFFECT::FREEZE},
        {"plain arrows", WEAPON_EFFECT::NONE, WEAPON_EFFECT::NONE, ENEMYEFFECT::NONE},
    };
    auto& panel = scene().CreateObject("Boosts").AddComponent<game::BoostItemUI>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.currentEffect = c.boost;
        Player_Archer& archer = Archer({0, 0});
        archer.weaponEffect.effectType = c.own;
        archer.weaponEffect.poisonChance = 1;
        archer.weaponEffect.freezeChance = 1;
        game::Enemy& unit = Unit({6, -1.5f});
        ASSERT_TRUE(StepUntilShot());
        for (int i = 0; i < 60 && unit.currentHealth == unit.health; ++i) Steps(1);
        EXPECT_LT(unit.currentHealth, unit.health);
        EXPECT_EQ(unit.enemyEffect, c.result);
        Clear({&archer.Object(), &unit.Object()});
    }
}

TEST_F(ArcherTest, ScanningSkipsWhatCannotBeHurtAndAimsAtTheNearestByX) {
    Player_Archer& archer = Archer({0, 0});
    // Nearer than every foe but not damageable, and on the line to the nearest one: the ray stops at
    // it, so it is what the arc is aimed at.
    Object("Rock", {2, -0.5f}, enemyLayer).AddComponent<BoxCollider2D>();
    Foe({7, -1});
    Foe({5, -1});
    Foe({9, -1});
    Steps(3);
    ASSERT_NE(archer.Target(), nullptr);
    EXPECT_FLOAT_EQ(archer.Target()->GetTransform().Position().x, 5);
    EXPECT_FLOAT_EQ(archer.AutoShootPoint().x, 2);
}

TEST_F(ArcherTest, AScanWhoseRayFindsNothingHasNoTarget) {
    // An edge whose nearest point is its end: the ray aimed exactly there slips past the end.
    Player_Archer& archer = Archer({0, 0.8f});  // feet at the origin
    SceneObject& edge = Object("Edge", {0, 0}, enemyLayer);
    const Vec2 end{3 + 2.15f * 0.1f, 1 + 1.25f * 0.2f};
    edge.AddComponent<EdgeCollider2D>().SetPoints({end, end + Vec2{1, 2}});
    edge.AddComponent<DamageTarget>();
    auto overlaps = Physics2D::CircleCastAll({0, 0}, 100, {0, 0}, 0, LayerBits::Layer(enemyLayer));
    ASSERT_EQ(overlaps.size(), 1u);
    Vec2 nearest = overlaps[0].point;
    ASSERT_FALSE(Physics2D::Raycast({0, 0}, nearest, 100, LayerBits::Layer(enemyLayer)));
    Steps(30);
    EXPECT_EQ(archer.Target(), nullptr);
    EXPECT_EQ(Shots(), 0);
}

// Nothing is left standing in the air over the rubble of a fallen wall.
TEST_F(ArcherTest, WhenTheWallFallsItsArchersFallAndAreGoneOnceTheirFallHasPlayed) {
    Player_Archer& archer = Archer({0, 0});
    Foe({9.9f, -0.1f});
    Steps(1);
    gm->GameOver();
    Steps(static_cast<int>(0.3f / step));
    EXPECT_TRUE(archer.Object().ActiveSelf()) << "seen falling";
    EXPECT_EQ(Shots(), 0);
    Steps(static_cast<int>(0.4f / step));
    EXPECT_FALSE(archer.Object().ActiveSelf());
}

// An extra archer not yet bought waits switched off and hears the wall fall too: it stays as it is,
// without a warning about a fall it cannot play.
TEST_F(ArcherTest, AnArcherNotYetOnTheWallIgnoresItsFall) {
    Player_Archer& waiting = Archer({0, 0});
    Steps(1);
    waiting.Object().SetActive(false);
    LogCapture log;
    gm->GameOver();
    Steps(static_cast<int>(1.0f / step));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    waiting.Object().SetActive(true);
    Steps(1);
    EXPECT_TRUE(waiting.Object().ActiveSelf());
}

TEST_F(ArcherTest, AnAimingSearchThatCannotConvergeWarnsOnceAndShootsAlongTheLineOfSight) {
    Player_Archer& archer = Archer({0, 0});
    archer.gravityScale = 0;
    Foe({9.9f, -0.1f});
    LogCapture log;
    ASSERT_TRUE(StepUntilShot());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_NEAR(archer.LastShotAngle(), 0, 1e-4f);
}

TEST_F(ArcherTest, NoShotsUnlessTheGameIsPlaying) {
    Player_Archer& archer = Archer({0, 0});
    Foe({9.9f, -0.1f});
    gm->State = game::GameState::Pause;
    Steps(30);
    EXPECT_EQ(Shots(), 0);
    (void)archer;
    gm->State = game::GameState::Playing;
    EXPECT_TRUE(StepUntilShot(30));
}

TEST_F(ArcherTest, StartTakesTheUpgradeRecordButTheBadgesFollowTheArchersOwnWeapon) {
    auto& record = Object("Record", {0, 0}).AddComponent<game::UpgradedCharacterParameter>();
    record.ID = "TestArcher";
    record.weaponEffect.effectType = WEAPON_EFFECT::FREEZE;
    record.weaponEffect.normalDamageMin = 40;
    record.weaponEffect.normalDamageMax = 60;
    record.SetUpgradeRangeDamage(7);
    record.SetUpgradeCriticalDamage(25);

    Player_Archer& archer = Archer({0, 0});
    archer.weaponEffect.effectType = WEAPON_EFFECT::POISON;
    archer.numberArrow = NumberArrow::Double;
    archer.upgradedCharacterID = &record;
    SceneObject& ice = archer.Object().CreateChild("Ice");
    SceneObject& poison = archer.Object().CreateChild("Poison");
    SceneObject& twin = archer.Object().CreateChild("Double");
    archer.iconIce = &ice;
    archer.iconPoison = &poison;
    archer.iconDoubleArrow = &twin;
    Steps(1);
    EXPECT_EQ(archer.weaponEffect.effectType, WEAPON_EFFECT::FREEZE);
    EXPECT_EQ(archer.damageMin, 47);
    EXPECT_EQ(archer.damageMax, 67);
    EXPECT_FLOAT_EQ(archer.criticalRate, 0.25f);
    EXPECT_FALSE(ice.ActiveSelf());
    EXPECT_TRUE(poison.ActiveSelf());
    EXPECT_TRUE(twin.ActiveSelf());
}

TEST_F(ArcherTest, StartFacesTheArcherTheWayItsStartBehaviourWalks) {
    struct Case {
        bool facingRight;
        game::STARTBEHAVIOR start;
        bool endsFacingRight;
    };
    const Case cases[] = {
        {true, game::STARTBEHAVIOR::WALK_RIGHT, true},
        {true, game::STARTBEHAVIOR::WALK_LEFT, false},
        {false, game::STARTBEHAVIOR::WALK_RIGHT, true},
        {false, game::STARTBEHAVIOR::NONE, false},
    };
    for (const Case& c : cases) {
        Player_Archer& archer = Archer({0, 0}, c.facingRight);
        archer.startBehavior = c.start;
        Steps(1);
        EXPECT_EQ(archer.isFacingRight(), c.endsFacingRight);
        EXPECT_EQ(archer.Direction().x, c.endsFacingRight ? 1 : -1);
        Clear({&archer.Object()});
    }
}

TEST_F(ArcherTest, HitsAreIgnoredWhileStunnedAndPushBackSetsTheVelocity) {
    Player_Archer& archer = Archer({0, 0});
    archer.soundHit = {hitClip};
    Steps(1);
    archer.StunManuallyOn();
    archer.Hit({3, 1}, true, false, false);
    EXPECT_EQ(archer.velocity, Vec3(0, 0, 0));
    EXPECT_TRUE(Played().empty());
    archer.StunManuallyOff();
    archer.Hit({3, 1}, true, false, false);
    EXPECT_EQ(archer.velocity, Vec3(3, 1, 0));
    EXPECT_EQ(Played(), std::vector<std::string>{"Hit"});
    archer.velocity = {};
    archer.Hit({3, 1}, false, true, false);  // knocked down: no push
    EXPECT_EQ(archer.velocity, Vec3(0, 0, 0));

    archer.Stun(0.5f);
    EXPECT_TRUE(archer.isStunning);
    Steps(static_cast<int>(0.5f / step) + 2);
    EXPECT_FALSE(archer.isStunning);
}

TEST_F(ArcherTest, DeathDisablesTheBoxStopsShootingAndRemovesTheBodyByItsBehaviour) {
    struct Case {
        const char* name;
        game::DIEBEHAVIOR behaviour;
        ENEMYEFFECT effect;
        float removedAfter;  // seconds; negative: not by the archer
    };
    const Case cases[] = {
        {"normal", game::DIEBEHAVIOR::NORMAL, ENEMYEFFECT::NONE, 2},  // no animator: a Die clip of 0 s
        {"destroy", game::DIEBEHAVIOR::DESTROY, ENEMYEFFECT::NONE, 0},
        {"burning", game::DIEBEHAVIOR::NORMAL, ENEMYEFFECT::BURNING, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device.ClearPlays();
        Player_Archer& archer = Archer({0, 0});
        archer.dieBehavior = c.behaviour;
        DamageTarget& foe = Foe({3, 8}, {0.2f, 0.2f});
        Steps(1);
        archer.enemyEffect = c.effect;
        archer.Die();
        archer.Die();  // a second death changes nothing
        EXPECT_TRUE(archer.IsDead());
        EXPECT_FALSE(archer.Object().GetComponent<BoxCollider2D>()->Enabled());
        if (c.removedAfter == 0) {
            EXPECT_FALSE(archer.Object().ActiveSelf());
        } else {
            Steps(static_cast<int>(1.5f / step));
            EXPECT_TRUE(archer.Object().ActiveSelf());
            EXPECT_EQ(Shots(), 0);  // a fallen archer never shoots, however long its body stays
            Steps(static_cast<int>(0.6f / step));
            EXPECT_EQ(archer.Object().ActiveSelf(), c.removedAfter < 0);
        }
        Clear({&archer.Object(), &foe.Object()});
    }
}

TEST_F(ArcherTest, AnArcherThatMayWalkStandsStillWhileItSeesAnEnemyOrReloads) {
    Scenery("Ground", {0, -1.5f}, {60, 1});
    Player_Archer& archer = Archer({0, 0.8f});  // feet on the ground at y 0... above it a little
    archer.walkSpeed = 2;
    archer.useGravity = true;
    Steps(60);
    float x0 = archer.GetTransform().Position().x;
    Steps(30);
    EXPECT_GT(archer.GetTransform().Position().x, x0 + 0.5f);  // nothing ahead: it walks right

    DamageTarget& foe = Foe({archer.GetTransform().Position().x + 6, -0.6f});
    Steps(10);
    float x1 = archer.GetTransform().Position().x;
    Steps(30);
    EXPECT_NEAR(archer.GetTransform().Position().x, x1, 1e-4f);
    EXPECT_GT(Shots(), 0);
    (void)foe;
}

TEST_F(ArcherTest, ShotsReuseArrowsWhoseFlightHasEndedAndNeverOneInFlight) {
    // Double shots at a target that takes every arrow: each shot needs two arrows in the air at once,
    // and both are done (removed) long before the next shot.
    Player_Archer& archer = Archer({0, 0});
    archer.numberArrow = NumberArrow::Double;
    Foe({6, -1}, {0.6f, 1.2f});
    ASSERT_TRUE(StepUntilShot());
    Steps(static_cast<int>(3.0f / step));
    const size_t copies = Arrows().size(), listeners = gm->listeners.size();
    const int shots = Shots();
    EXPECT_EQ(copies, 2u) << "the two arrows of a shot are two copies";
    Steps(static_cast<int>(20.0f / step));
    EXPECT_GE(Shots() - shots, 10);
    EXPECT_EQ(Arrows().size(), copies) << "no new copies while the old ones are free";
    EXPECT_EQ(gm->listeners.size(), listeners) << "a reused arrow is listed once";
}

}  // namespace
