/*
 * Checks the projectile templates in two ways: by reading their components as loaded resources,
 * and by flying copies of them through a physics scene. The fixture resets the layer names,
 * registers the sounds, installs physics and registers the projectiles before a test body runs, so
 * the tests can look templates up by name. The flight tests first fill the pool, then launch a
 * copy, step frames of 0.02 s and count active scene roots by name to see which effects are
 * showing.
 */
#include "content/projectiles/ProjectileTemplates.h"

#include "engine/audio/Audio.h"
#include "engine/render/ArtBook.h"
#include "game/archers/ArrowProjectile.h"
#include "game/enemies/SimpleProjectile.h"
#include "game/level/SpawnSystemHelper.h"
#include "tests/game/enemies/ShotFixture.h"

using namespace engine;
using content::ProjectileLayers;
using game::ArrowProjectile;
using game::SimpleProjectile;
using game::WEAPON_EFFECT;
using testutil::DamageTarget;

namespace {

class ProjectileTemplatesTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        // Layer names are global state, so they are reset both before and after a test; a name
        // left behind would change the numbers that Resolve gives.
        Layers::ResetToDefaults();
        testutil::RegisterSoundsOnce();
        Audio::UseNull();
        PhysicsWorld::Install(engine);
        content::RegisterProjectiles(engine);
    }
    void TearDown() override {
        Audio::Close();
        Layers::ResetToDefaults();
    }
    void Steps(int n) { Frames(n, 0.02f); }
    // Fills the pool and runs one frame before any copy is asked for. Callers may ignore the
    // result, since copies are fetched through the static GetNextObject.
    game::SpawnSystemHelper& Pool() {
        auto& pool = scene().CreateObject("Pool").AddComponent<game::SpawnSystemHelper>();
        content::PreloadProjectiles(pool);
        Steps(1);
        return pool;
    }
    // Counts active roots only, so an effect that was switched off and kept for reuse counts as
    // gone, just like a destroyed one.
    int RootsNamed(const std::string& name) {
        int n = 0;
        for (const auto& r : scene().Roots()) n += r->name == name && r->ActiveSelf();
        return n;
    }
    // The name must be a registered one, as the pointer is dereferenced without a check.
    static SceneObject& Load(const char* name) { return *Resources::Load(name); }
};

TEST_F(ProjectileTemplatesTest, FindsItsLayersByNameAndNamesTheMissingOnes) {
    // Naming layer 13 before Resolve makes the enemy layer come out as 13, while the four layers
    // this test leaves unnamed are expected at 8 to 11.
    Layers::SetName(13, "Enemy");
    ProjectileLayers l = ProjectileLayers::Resolve();
    EXPECT_EQ(l.enemy, 13) << "a layer the scene named is used";
    EXPECT_EQ(l.ground, 8);
    EXPECT_EQ(l.player, 9);
    EXPECT_EQ(l.playerShots, 10);
    EXPECT_EQ(l.enemyShots, 11);
    EXPECT_EQ(Layers::LayerToName(10), "PlayerProjectile");
    // A second call has to find the same names in place rather than take further layers.
    ProjectileLayers again = ProjectileLayers::Resolve();
    EXPECT_EQ(again.enemyShots, l.enemyShots);

    LayerBits arrows = l.ArrowTargets(), bullets = l.EnemyShotTargets();
    // The two masks mirror each other: a shot can hit the other side, the ground and the other
    // side's shots, but neither its own side nor its own kind.
    EXPECT_TRUE(arrows.Contains(l.enemy) && arrows.Contains(l.ground) && arrows.Contains(l.enemyShots));
    EXPECT_FALSE(arrows.Contains(l.playerShots) || arrows.Contains(l.player));
    EXPECT_TRUE(bullets.Contains(l.player) && bullets.Contains(l.ground) && bullets.Contains(l.playerShots));
    EXPECT_FALSE(bullets.Contains(l.enemyShots) || bullets.Contains(l.enemy));
}

TEST_F(ProjectileTemplatesTest, EachTemplateIsWiredForItsShot) {
    ProjectileLayers l = ProjectileLayers::Resolve();
    SceneObject& arrow = Load("Arrow");
    auto* a = arrow.GetComponent<ArrowProjectile>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(arrow.layer, l.playerShots);
    EXPECT_EQ(a->LayerCollision, l.ArrowTargets());
    ASSERT_NE(arrow.GetTransform().Find("head"), nullptr);
    EXPECT_GT(arrow.GetTransform().Find("head")->LocalPosition().x, 0) << "at the tip, ahead of the centre";
    EXPECT_TRUE(a->arrowImage->Object().GetTransform().IsChildOf(arrow.GetTransform()));
    EXPECT_EQ(a->hitImageBlood.Get(), ArtBook::Find("projectile/arrow-blood"));
    // Compared by address, so the effect must be the registered template itself and not a copy of
    // it.
    EXPECT_EQ(a->DestroyEffect.Get(), &Load("ArrowImpact"));
    EXPECT_EQ(a->soundHitEnemy.Name(), "ArrowHitFlesh");
    EXPECT_TRUE(a->soundHitEnemy);
    EXPECT_TRUE(a->soundHitNothing);
    EXPECT_EQ(arrow.GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Dynamic);

    for (const char* name : {"EnemyBullet", "Grenade"}) {
        SceneObject& shot = Load(name);
        auto* p = shot.GetComponent<SimpleProjectile>();
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(shot.layer, l.enemyShots) << "off the layer archers search for targets";
        EXPECT_EQ(p->LayerCollision, l.EnemyShotTargets());
        EXPECT_TRUE(shot.GetComponent<Collider2D>()->IsTrigger());
        EXPECT_EQ(p->ExplosionObj.Get(), &Load("GrenadeExplosion"));
        EXPECT_TRUE(p->soundHitEnemy);
    }
    // Forces and gravity do not move a kinematic body, whereas the grenade needs a dynamic one to
    // be thrown with AddForce and fall in an arc.
    EXPECT_EQ(Load("EnemyBullet").GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(Load("Grenade").GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Dynamic);
    EXPECT_TRUE(Load("Grenade").GetComponent<SimpleProjectile>()->Explosion)
        << "thrown without initialisation";
    EXPECT_FALSE(Load("EnemyBullet").GetComponent<SimpleProjectile>()->Explosion);
}

TEST_F(ProjectileTemplatesTest, APooledArrowStrikesAnEnemyShowingItsEffectAndItsImpactClearsItself) {
    ProjectileLayers l = ProjectileLayers::Resolve();
    Pool();
    SceneObject& foe = scene().CreateObject("Foe");
    foe.layer = l.enemy;
    foe.GetTransform().SetPosition({3, 0, 0});
    // Centred on x = 3, the box has its near face at x = 2.75, straight ahead of an arrow launched
    // along +x from the origin.
    foe.AddComponent<BoxCollider2D>().SetSize({0.5f, 2});
    DamageTarget& target = foe.AddComponent<DamageTarget>();

    SceneObject* copy = game::SpawnSystemHelper::GetNextObject(&Load("Arrow"), true);
    ASSERT_NE(copy, nullptr);
    copy->GetTransform().SetPosition({0, 0, 0});
    auto* arrow = copy->GetComponent<ArrowProjectile>();
    arrow->Init(30, 50, {10, 0}, 0, false, nullptr, WEAPON_EFFECT::POISON, std::nullopt);
    // Read before any frame is stepped, so Init itself has to switch the trail on.
    EXPECT_TRUE(arrow->PoisonFX->ActiveSelf());
    EXPECT_FALSE(arrow->FreezeFX->ActiveSelf());
    // 30 frames are 0.6 s: long enough for the hit, yet short enough that the impact effect is
    // still showing when it is counted below.
    Steps(30);
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(target.hits[0].forceEffect, WEAPON_EFFECT::POISON);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(RootsNamed("ArrowImpact"), 1);
    engine.RunFor(1.5f, 0.02f);
    EXPECT_EQ(RootsNamed("ArrowImpact"), 0) << "the burst has played out and gone back to the pool";

    // A reused copy could still carry the trail of its poisoned flight, so Init with NONE has to
    // switch it off.
    copy = game::SpawnSystemHelper::GetNextObject(&Load("Arrow"), true);
    copy->GetComponent<ArrowProjectile>()->Init(30, 50, {10, 0}, 0, false, nullptr, WEAPON_EFFECT::NONE, std::nullopt);
    EXPECT_FALSE(copy->GetComponent<ArrowProjectile>()->PoisonFX->ActiveSelf())
        << "a plain arrow has no trail";
}

TEST_F(ProjectileTemplatesTest, AThrownGrenadeExplodesOnTheGroundAndTheBlastClearsItself) {
    ProjectileLayers l = ProjectileLayers::Resolve();
    Pool();
    SceneObject& ground = scene().CreateObject("Ground");
    ground.layer = l.ground;
    ground.GetTransform().SetPosition({0, -2, 0});
    // The top of the ground lies at y = -1.9, and its width reaches from x = -20 to 20, so a throw
    // to the left still lands on it.
    ground.AddComponent<BoxCollider2D>().SetSize({40, 0.2f});

    SceneObject& grenade = Instantiate(Load("Grenade"), {0, 0, 0}, Quat::AngleAxisZ(135));
    grenade.GetComponent<Rigidbody2D>()->AddForce({-210, 210});
    // Stepping one frame at a time stops the loop as soon as the grenade is gone, while its blast
    // is still there to count. The limit of 200 frames is 4 s.
    for (int i = 0; i < 200 && grenade.ActiveSelf(); ++i) Steps(1);
    EXPECT_FALSE(grenade.ActiveSelf());
    EXPECT_LT(grenade.GetTransform().Position().x, -1) << "it flew before it fell";
    EXPECT_EQ(RootsNamed("GrenadeExplosion"), 1);
    engine.RunFor(3, 0.02f);
    EXPECT_EQ(RootsNamed("GrenadeExplosion"), 0);
    // RootsNamed passes over inactive roots, so the names are compared directly here to tell a
    // destroyed blast from one merely switched off.
    for (const auto& r : scene().Roots())
        EXPECT_NE(r->name, "GrenadeExplosion") << "a blast is destroyed, not kept";
}

TEST_F(ProjectileTemplatesTest, ABulletLooksLikeItsKind) {
    Pool();
    for (bool exploding : {false, true}) {
        SceneObject* copy = game::SpawnSystemHelper::GetNextObject(&Load("EnemyBullet"), false);
        auto* bullet = copy->GetComponent<SimpleProjectile>();
        bullet->Initialize(nullptr, {-1, 0}, {}, exploding, false, 30, nullptr);
        // Switched on only after Initialize, so the bullet's first active frame already knows its
        // kind.
        copy->SetActive(true);
        Steps(1);
        EXPECT_EQ(bullet->NormalFX->ActiveSelf(), !exploding);
        EXPECT_EQ(bullet->DartFX->ActiveSelf(), exploding);
    }
}

}  // namespace
