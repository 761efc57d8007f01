/*
 * Puts the shipped enemy templates into a small working level and checks their tuning, movement
 * and attacks against a wall. The fixture registers the templates, builds ground, wall, game
 * manager and object pool, and starts the game; tests then place units by kind ID and read the
 * damage from the drops in the wall's health. A second fixture on top of it fires the gunner's
 * bullets by hand at simple bodies that record their hits. Expected values come from the same
 * tuning the templates were made from, so most checks follow a change in the data.
 */
#include "content/enemies/EnemyTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyLayers.h"
#include "engine/EngineFixture.h"
#include "game/GameFixture.h"
#include "game/enemies/EnemyCallMinion.h"
#include "game/enemies/SimpleProjectile.h"
#include "game/enemies/SmartEnemyGrounded.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/level/TheFortrest.h"

using namespace engine;
using content::EnemyLayers;
using content::EnemyTemplates;
using content::EnemyTuning;
using game::SmartEnemyGrounded;

namespace {

// Seconds per frame, fifty frames to the second. WallHits divides by the same step, which keeps
// its seconds true.
constexpr float kStep = 0.02f;
constexpr float kWallFace = -3;

/// A level with the wall and no archers: ground, a wall of 1000 health whose face is at x = -3, the
/// level controller Playing, the pool filled with what the enemies take from it, and the shipped
/// enemy templates.
class EnemyLevelTest : public testutil::GameTest {
  protected:
    game::TheFortrest* wall = nullptr;
    game::GameManager* gm = nullptr;
    std::vector<EnemyTuning> kinds;

    void SetUp() override {
        testutil::RegisterSoundsOnce();
        PhysicsWorld::Install(engine);
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its kinds.
        ASSERT_TRUE(content::EnemyKinds::ReadFolder(content::EnemyKinds::Folder(), kinds, error)) << error;
        EnemyTemplates::Register(engine, kinds);

        SceneObject& ground = scene().CreateObject("Ground");
        ground.layer = EnemyLayers::Ground();
        // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height at which
        // Place puts units. It reaches from x = -20 to 40.
        ground.GetTransform().SetPosition({10, -0.5f, 0});
        ground.AddComponent<BoxCollider2D>().SetSize({60, 1});

        SceneObject& w = scene().CreateObject("Wall");
        // The wall stays inactive until its layer, collider and level list are set, so that it
        // does not come to life half built.
        w.SetActive(false);
        w.layer = EnemyLayers::Player();
        // With a width of 2 and its centre at -4, the wall spans x = -5 to -3, which puts the face
        // at kWallFace. The offset of 1.25, half the height, stands it on the ground.
        w.GetTransform().SetPosition({kWallFace - 1, 0, 0});
        auto& body = w.AddComponent<BoxCollider2D>();
        body.SetSize({2, 2.5f});
        body.SetOffset({0, 1.25f});
        wall = &w.AddComponent<game::TheFortrest>();
        wall->fortrestLevels = {game::FortrestLevel{}};
        w.SetActive(true);

        SceneObject& host = scene().CreateObject("GameManager");
        gm = &host.AddComponent<game::GameManager>();
        auto& pool = host.AddComponent<game::SpawnSystemHelper>();
        EnemyTemplates::AddToPool(pool);
        // The new objects get one frame before the game is started.
        Frames(1, kStep);
        gm->StartGame();
    }

    // The ID must be one of the shipped kinds, because the result of Find is dereferenced
    // unchecked.
    const EnemyTuning& Kind(const std::string& id) { return *content::EnemyKinds::Find(kinds, id); }

    // Copies the registered template to x at ground level. A missing template is reported with
    // EXPECT, since GoogleTest's ASSERT needs a function that returns void.
    SmartEnemyGrounded& Place(const std::string& id, float x) {
        SceneObject* source = Resources::Load(EnemyTemplates::ResourceName(id));
        EXPECT_NE(source, nullptr) << id;
        SceneObject& unit = Instantiate(*source, {x, 0, 0}, Quat::Identity());
        return *unit.GetComponent<SmartEnemyGrounded>();
    }

    /// Runs `seconds` and returns every drop of the wall's health, frame by frame.
    std::vector<float> WallHits(float seconds) {
        std::vector<float> drops;
        float before = wall->currentHealth;
        // 9 seconds at 0.02 make 450 frames.
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            Frames(1, kStep);
            // Blows that land in the same frame add up to one entry. Health of 1000, 990, 990, 975
            // gives {10, 15}; a rise adds nothing but becomes the new level to compare with.
            if (wall->currentHealth < before) drops.push_back(before - wall->currentHealth);
            before = wall->currentHealth;
        }
        return drops;
    }
};

// True for a whole number from low to high, both ends included.
bool WholeBetween(float d, float low, float high) {
    return d == std::trunc(d) && d >= low && d <= high;
}

}  // namespace

TEST_F(EnemyLevelTest, EveryKindIsATemplateWithItsTuning) {
    const std::vector<std::string> ids = {"SwordFighter", "Brute",    "Gunner", "Grenadier", "Summoner",
                                          "Flyer",        "Burrower", "Bomber", "Minion"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        SceneObject* source = Resources::Load(EnemyTemplates::ResourceName(id));
        ASSERT_NE(source, nullptr);
        auto* unit = source->GetComponent<SmartEnemyGrounded>();
        ASSERT_NE(unit, nullptr);
        const EnemyTuning& kind = Kind(id);
        EXPECT_EQ(unit->health, kind.health);
        EXPECT_EQ(unit->walkSpeed, kind.walkSpeed);
        EXPECT_EQ(unit->attackType, kind.attackType);
        EXPECT_EQ(source->layer, EnemyLayers::Enemy());
        EXPECT_NE(source->GetComponent<game::Controller2D>(), nullptr);
        EXPECT_NE(source->GetComponent<game::CheckTargetHelper>(), nullptr);
        EXPECT_NE(source->GetComponent<engine::Animator>(), nullptr);
        // The attack component is looked up by the kind's attack type, so a template that lacks
        // the one it needs fails here.
        switch (kind.attackType) {
            case game::ATTACKTYPE::MELEE:
                EXPECT_EQ(source->GetComponent<game::EnemyMeleeAttack>()->dealDamage, kind.melee.dealDamage);
                break;
            case game::ATTACKTYPE::RANGE:
                EXPECT_NE(source->GetComponent<game::EnemyRangeAttack>()->bullet.Get(), nullptr);
                break;
            case game::ATTACKTYPE::THROW:
                EXPECT_NE(source->GetComponent<game::EnemyThrowAttack>()->_Grenade.Get(), nullptr);
                break;
            case game::ATTACKTYPE::NONE:
                break;
        }
        // Checks both directions: kinds that call minions have the component, and the others must
        // not.
        EXPECT_EQ(source->GetComponent<game::EnemyCallMinion>() != nullptr, kind.callMinions);
    }
    EXPECT_EQ(Kind("Flyer").useGravity, false);
    EXPECT_EQ(Kind("Burrower").startBehavior, game::STARTBEHAVIOR::BURROWUP);
    EXPECT_EQ(Kind("Bomber").dieBehavior, game::DIEBEHAVIOR::BLOWUP);
    // The summoner must refer to the registered minion template itself, not to a copy of it.
    EXPECT_EQ(Resources::Load(EnemyTemplates::ResourceName("Summoner"))
                  ->GetComponent<game::EnemyCallMinion>()
                  ->minion.Get(),
              Resources::Load(EnemyTemplates::ResourceName("Minion")));
}

TEST_F(EnemyLevelTest, MeleeKindsWalkToTheWallStopAndStrikeItWithTheirBlows) {
    for (const char* id : {"SwordFighter", "Brute", "Flyer", "Burrower", "Bomber"}) {
        SCOPED_TRACE(id);
        const EnemyTuning& kind = Kind(id);
        // The wall is healed for each kind, so the damage of earlier kinds cannot add up and end
        // the level.
        wall->currentHealth = wall->maxHealth;
        SmartEnemyGrounded& unit = Place(id, kWallFace + 3);
        std::vector<float> hits = WallHits(9);
        ASSERT_GE(hits.size(), 2u);
        // A blow may vary by a tenth, cut to a whole number, and may be doubled. For d = 25 the
        // tenth is 2.5, cut to 2, so 23 to 27 and 46 to 54 are accepted.
        float d = kind.melee.dealDamage;
        for (float h : hits)
            EXPECT_TRUE(WholeBetween(h, d - std::trunc(d * 0.1f), d + std::trunc(d * 0.1f)) ||
                        WholeBetween(h, 2 * (d - std::trunc(d * 0.1f)), 2 * (d + std::trunc(d * 0.1f))))
                << h;
        // Standing at its reach, facing the wall, in the attack.
        float x = unit.GetTransform().Position().x;
        // 60 frames are 1.2 seconds, long enough for a unit that is still walking to give itself
        // away.
        Frames(60, kStep);
        EXPECT_NEAR(unit.GetTransform().Position().x, x, 1e-3);
        EXPECT_GT(x, kWallFace);
        EXPECT_LT(x - kWallFace, 1.5f);
        EXPECT_EQ(unit.enemyState, game::ENEMYSTATE::ATTACK);
        // The unit is removed and a frame run before the next kind arrives, so that its blows are
        // not counted for the other.
        Destroy(unit.Object());
        Frames(1, kStep);
    }
}

TEST_F(EnemyLevelTest, TheGunnerStopsAtItsRangeAndFiresVolleysOfThree) {
    const EnemyTuning& kind = Kind("Gunner");
    // From as far as a wave's spawn point, so that its first volley is not held back by its rate.
    SmartEnemyGrounded& unit = Place("Gunner", kWallFace + 12);
    std::vector<float> hits = WallHits(20);
    ASSERT_GE(hits.size(), 6u);
    for (float h : hits) {
        // Bullet damage may vary by a tenth without being rounded, so 10 may land as 9.4. The
        // small margin absorbs float error at the limits.
        EXPECT_GE(h, 0.9f * kind.range.damage - 1e-3f);
        EXPECT_LE(h, 1.1f * kind.range.damage + 1e-3f);
    }
    float distance = unit.GetTransform().Position().x - kWallFace;
    EXPECT_GT(distance, 3) << "it shoots from afar";
    // The half unit of slack allows for the distance being measured between the unit's origin and
    // the wall's face.
    EXPECT_LT(distance, kind.range.detectDistance + 0.5f);
}

TEST_F(EnemyLevelTest, TheGrenadierLobsGrenadesOntoTheWallFromItsReach) {
    const EnemyTuning& kind = Kind("Grenadier");
    SmartEnemyGrounded& unit = Place("Grenadier", kWallFace + 9);
    std::vector<float> hits = WallHits(18);
    ASSERT_GE(hits.size(), 2u);
    for (float h : hits) EXPECT_EQ(h, kind.throwing.damage) << "a grenade's damage does not vary";
    float distance = unit.GetTransform().Position().x - kWallFace;
    EXPECT_GT(distance, 1.5f);
    EXPECT_LT(distance, kind.throwing.radiusDetectPlayer + 0.5f);
}

TEST_F(EnemyLevelTest, TheSummonerHoldsItsGroundAndItsMinionsFightTheWall) {
    SmartEnemyGrounded& unit = Place("Summoner", kWallFace + 6);
    std::vector<float> hits = WallHits(16);
    auto* summon = unit.GetComponent<game::EnemyCallMinion>();
    // Checked first, because without a minion there would be nobody to strike the wall.
    ASSERT_GE(summon->Minions().size(), 1u);
    EXPECT_LE(summon->numberEnemyLive(), Kind("Summoner").summon.numberMinionMax);
    ASSERT_GE(hits.size(), 1u);
    const float d = Kind("Minion").melee.dealDamage;
    // No spread is allowed for here. By the rule in the melee test a blow below 10 has none: for
    // 8, a tenth is 0.8, which is cut to 0.
    for (float h : hits) EXPECT_TRUE(h == d || h == 2 * d) << h;
    EXPECT_EQ(unit.enemyState, game::ENEMYSTATE::ATTACK);
    EXPECT_GT(unit.GetTransform().Position().x - kWallFace, 2) << "the summoner itself keeps its distance";
}

TEST_F(EnemyLevelTest, TheLevelIsLostWhenTheEnemiesBreakTheWall) {
    wall->currentHealth = 60;
    Place("Brute", kWallFace + 2);
    Place("SwordFighter", kWallFace + 2.5f);
    // The loop ends as soon as the state leaves Playing, and after 600 frames, or 12 seconds, at
    // the latest, so a wall that holds fails the test instead of hanging it.
    for (int i = 0; i < 600 && gm->State == game::GameState::Playing; ++i) Frames(1, kStep);
    EXPECT_EQ(gm->State, game::GameState::GameOver);
    EXPECT_LE(wall->currentHealth, 0);
}

// ---- the gunner's bullets -----------------------------------------------------------------------------

namespace {

/// Records what hit it, standing on the wall's layer as an archer would.
class Struck : public Component, public game::ICanTakeDamage {
    FORTRESS_COMPONENT(Struck)
  public:
    std::vector<float> hits;
    void TakeDamage(float damage, Vec2, Vec2, SceneObject*, game::BODYPART, const game::WeaponEffect*,
                    game::WEAPON_EFFECT) override {
        hits.push_back(damage);
    }
};

}  // namespace

// Fires single bullets to the left from the pool that the base fixture filled, with no gunner
// involved.
class GunnerBulletTest : public EnemyLevelTest {
  protected:
    game::SimpleProjectile& Fire(SceneObject* owner, Vec2 at, float damage) {
        SceneObject* source = Resources::Load(EnemyTemplates::BulletName("Gunner"));
        // The bullet is placed and initialised first and activated last, so it does not run a
        // frame with the position or owner of an earlier shot.
        SceneObject* shot = game::SpawnSystemHelper::GetNextObject(source, false);
        shot->GetTransform().SetPosition({at.x, at.y, 0});
        auto& bullet = *shot->GetComponent<game::SimpleProjectile>();
        bullet.Initialize(owner, {-1, 0}, {0, 0}, false, damage, damage, 0, {0, 0}, nullptr);
        shot->SetActive(true);
        return bullet;
    }
    // A box 0.4 wide around x and from 0.5 to 1.5 in height, so a bullet fired at y = 1 meets its
    // middle.
    Struck& Body(const char* name, float x) {
        SceneObject& o = scene().CreateObject(name);
        o.layer = EnemyLayers::Player();
        o.GetTransform().SetPosition({x, 1, 0});
        o.AddComponent<BoxCollider2D>().SetSize({0.4f, 1});
        return o.AddComponent<Struck>();
    }
};

TEST_F(GunnerBulletTest, ItPassesItsOwnShooterAndHitsTheNextDamageableThing) {
    Struck& shooter = Body("Shooter", 6);
    Struck& archer = Body("Archer", 5);
    // The bullet starts inside the shooter's own box, which spans 5.8 to 6.2. The archer's near
    // edge is at 5.2, so it has 0.8 to fly.
    game::SimpleProjectile& bullet = Fire(&shooter.Object(), {6, 1}, 14);
    Frames(3, kStep);
    EXPECT_TRUE(bullet.Object().ActiveSelf()) << "its own shooter is no target";
    EXPECT_TRUE(shooter.hits.empty());
    Frames(10, kStep);
    EXPECT_FALSE(bullet.Object().ActiveSelf());
    EXPECT_EQ(archer.hits, (std::vector<float>{14}));
}

TEST_F(GunnerBulletTest, ShotsFlyThroughEachOtherAndAShotThatIsHitEnds) {
    Struck& shooter = Body("Shooter", 9);
    // All three shots start overlapping, two from one owner and one without an owner, slightly
    // higher. The shooter stands at 9, out of their way.
    game::SimpleProjectile& first = Fire(&shooter.Object(), {6, 1}, 10);
    game::SimpleProjectile& second = Fire(&shooter.Object(), {6, 1}, 10);
    game::SimpleProjectile& stranger = Fire(nullptr, {6, 1.05f}, 10);
    Frames(2, kStep);
    EXPECT_TRUE(first.Object().ActiveSelf() && second.Object().ActiveSelf() &&
                stranger.Object().ActiveSelf());
    // An arrow or an area power damaging a shot ends it, whatever the damage.
    first.TakeDamage(0.5f, {}, {}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NONE);
    EXPECT_FALSE(first.Object().ActiveSelf());
    EXPECT_TRUE(second.Object().ActiveSelf());
}

TEST_F(GunnerBulletTest, WithoutALaunchDamageItDealsItsOwn) {
    Struck& archer = Body("Archer", 5);
    // A launch damage of 0 means none was given, so the bullet falls back to the damage in the
    // gunner's tuning. It starts at 5.6, clear of the archer's edge at 5.2.
    Fire(nullptr, {5.6f, 1}, 0);
    Frames(10, kStep);
    ASSERT_EQ(archer.hits.size(), 1u);
    EXPECT_EQ(archer.hits[0], Kind("Gunner").range.damage);
}
