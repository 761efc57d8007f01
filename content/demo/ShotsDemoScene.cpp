/*
 * Sets three archers on a wall against three foes that walk up, attack and return after death.
 * Each archer's coroutine picks a target, works out a launch angle and takes an arrow from the
 * pool; each foe's Update walks or fires a trigger, and named operations then launch the bullet or
 * grenade. Damage comes back through TakeDamage on the foes and the wall. A director component may
 * work the boosts, which the archers read at each release. The builder sets up the pool before it
 * creates the units that fire from it.
 */
#include "content/demo/ShotsDemoScene.h"

#include <cmath>
#include <string>

#include "content/battlefield/Battlefield.h"
#include "content/battlefield/BattlefieldArt.h"
#include "content/figures/FigureBuilder.h"
#include "content/level/BoostPanel.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/LevelHud.h"
#include "content/level/SoundService.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "engine/animation/Animator.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/BoostItemUI.h"
#include "game/enemies/SimpleProjectile.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/menus/GameMode.h"

namespace content {
namespace {

using engine::Animator;
using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using game::BoostItemUI;

Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

/// A unit the archers can shoot: walks left to its post, attacks the wall from there in its own way,
/// falls when its health runs out and comes back from the right a little later.
class DemoFoe : public engine::Component, public game::ICanTakeDamage {
    FORTRESS_COMPONENT(DemoFoe)
  public:
    enum class Attack { None = 0, Gun = 1, Grenade = 2, Blade = 3 };
    Attack attack = Attack::None;
    int maxHealth = 900;
    float walkSpeed = 0.8f;
    // Used only by Respawn; the first walk begins where the builder put the unit.
    float spawnX = 8;
    float stopX = 0;
    float attackInterval = 2;
    Ref<SceneObject> bullet;
    Ref<SceneObject> grenade;
    Vec2 wallTarget{};

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("attack", attack);
        v.Field("maxHealth", maxHealth);
        v.Field("walkSpeed", walkSpeed);
        v.Field("spawnX", spawnX);
        v.Field("stopX", stopX);
        v.Field("attackInterval", attackInterval);
        v.Field("bullet", bullet);
        v.Field("grenade", grenade);
        v.Field("wallTarget", wallTarget);
    }
    void DeclareOperations(engine::Operations& ops) override {
        ops.Add("AnimShoot", &DemoFoe::AnimShoot);
        ops.Add("AnimThrow", &DemoFoe::AnimThrow);
        ops.Add("AnimMeleeAttackStart", &DemoFoe::Blow);
        ops.Add("AnimMeleeAttackEnd", &DemoFoe::Blow);
        // This name and the next are the ones passed to Invoke; a changed string must change in
        // both places.
        ops.Add("Vanish", &DemoFoe::Vanish);
        ops.Add("Respawn", &DemoFoe::Respawn);
    }
    // A later change of maxHealth counts from the next Respawn, not for the current life.
    void Awake() override { health = maxHealth; }

    bool Alive() const { return health > 0 && Object().ActiveInHierarchy(); }
    /// Where archers aim: the chest.
    Vec2 AimPoint() const { return Flat(GetTransform().Position()) + Vec2{0, 0.7f}; }

    void Update() override {
        auto* animator = GetComponent<Animator>();
        if (!animator || health <= 0) return;
        engine::Transform& t = GetTransform();
        float x = t.Position().x;
        if (x > stopX) {
            // Capped at the distance left so that a long frame can't carry the unit past its post:
            // with 0.05 to go, a step of 0.08 becomes 0.05.
            float step = std::fmin(walkSpeed * engine::Time::deltaTime, x - stopX);
            t.Translate({-step, 0, 0});
            animator->SetFloat("speed", walkSpeed);
            return;
        }
        animator->SetFloat("speed", 0);
        // An arriving foe still waits until more than attackInterval has passed since its last
        // attack, or since Respawn, which resets lastAttack.
        if (attack == Attack::None || engine::Time::time - lastAttack <= attackInterval) return;
        lastAttack = engine::Time::time;
        // Only the clip is started here; AnimShoot or AnimThrow releases the projectile when its
        // operation is called.
        animator->SetTrigger(attack == Attack::Gun ? "shoot" : attack == Attack::Grenade ? "throw" : "melee");
    }

    void TakeDamage(float damage, Vec2, Vec2, SceneObject*, game::BODYPART, const game::WeaponEffect*,
                    game::WEAPON_EFFECT forceEffect) override {
        // Ignores hits on a dead foe, which keeps Vanish from being booked twice in one life.
        if (health <= 0) return;
        // The cast drops the fraction, so 33.9 takes 33 and anything under 1 takes nothing.
        health -= static_cast<int>(damage);
        auto* animator = GetComponent<Animator>();
        if (!animator) return;
        // Both flags follow the latest hit alone: a plain arrow after a poisoned one clears the
        // poison flag.
        animator->SetBool("isPoisoning", forceEffect == game::WEAPON_EFFECT::POISON);
        animator->SetBool("isFreezing", forceEffect == game::WEAPON_EFFECT::FREEZE);
        if (health > 0) {
            animator->SetTrigger("hit");
            return;
        }
        animator->SetBool("isDead", true);
        // With the collider off, the falling body is out of the way of later arrows; Respawn turns
        // it on again.
        if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        Invoke("Vanish", 1.6f);
    }

  private:
    void AnimShoot() {
        if (!bullet) return;
        // Asked for with false and switched on at the end, so the bullet has its place, rotation
        // and direction before it becomes active.
        SceneObject* shot = game::SpawnSystemHelper::GetNextObject(bullet.Get(), false);
        if (!shot) return;
        // The offset is in the unit's own space, so the half turn mirrors it: a gunner at x 2.4
        // fires from x 1.8.
        Vec3 muzzle = GetTransform().TransformPoint({0.6f, 0.74f, 0});
        shot->GetTransform().SetPosition(muzzle);
        shot->GetTransform().SetRotation(engine::Quat::AngleAxisZ(180));  // facing the wall
        Vec2 direction = (wallTarget - Flat(muzzle)).Normalized();
        if (auto* p = shot->GetComponent<game::Projectile>())
            p->Initialize(&Object(), direction, {}, false, 27.0f, 33.0f, 0, {}, nullptr);
        shot->SetActive(true);
    }
    void AnimThrow() {
        if (!grenade) return;
        Vec3 hand = GetTransform().TransformPoint({0.25f, 1.15f, 0});
        SceneObject& g = engine::Instantiate(*grenade, hand, engine::Quat::AngleAxisZ(135));
        if (auto* p = g.GetComponent<game::Projectile>()) p->NewDamage = 30;
        if (auto* body = g.GetComponent<engine::Rigidbody2D>()) {
            float a = 135 * engine::math::Deg2Rad;
            // At 135 degrees the push goes up and towards the wall in equal parts: a force of 300
            // gives about -212 and 212. The random range spreads the landing points.
            float force = engine::Random::Range(290.0f, 320.0f);
            body->AddForce({std::cos(a) * force, std::sin(a) * force});
            body->AddTorque(100 * std::cos(a));
        }
    }
    void Blow() {}
    void Vanish() {
        // The return depends on a delayed call still running while its object is inactive.
        // Together with the 1.6 s before Vanish, a foe is back 2.8 s after it falls.
        Invoke("Respawn", 1.2f);
        Object().SetActive(false);
    }
    void Respawn() {
        health = maxHealth;
        // Restarts the attack interval, so time spent dead doesn't count towards the next attack.
        lastAttack = engine::Time::time;
        if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
        Vec3 at = GetTransform().Position();
        GetTransform().SetPosition({spawnX, at.y, 0});
        Object().SetActive(true);
    }

    int health = 0;
    float lastAttack = 0;
};

/// Stands in for the archer's aim (the real one comes with the archer unit): the nearest foe, the low
/// ballistic arc for the bow's launch speed, the "shoot" trigger with the release, two arrows 3 degrees
/// apart during a double-arrow period.
class DemoArcher : public engine::Component {
    FORTRESS_COMPONENT(DemoArcher)
  public:
    Ref<SceneObject> arrow;
    float force = 9;
    float gravityScale = 1;
    float firstShot = 0.5f;
    float interval = 1.5f;
    Vec2 firePoint{0.3f, 0.82f};
    float criticalChance = 0.2f;
    game::WeaponEffect weapon;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("arrow", arrow);
        v.Field("force", force);
        v.Field("gravityScale", gravityScale);
        v.Field("firstShot", firstShot);
        v.Field("interval", interval);
        v.Field("firePoint", firePoint);
        v.Field("criticalChance", criticalChance);
        v.Field("weapon", weapon);
    }
    void Start() override { StartTask(Aim()); }

  private:
    engine::TimedTask Aim() {
        co_await engine::WaitSeconds(firstShot);
        for (;;) {
            if (DemoFoe* foe = Nearest()) {
                // The arc is worked out for where the foe stands now, with no lead for its
                // walking.
                aimPoint = foe->AimPoint();
                if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("shoot");
                Release();
            }
            // Also reached with no foe alive, so the loop waits and looks again rather than
            // spinning.
            co_await engine::WaitSeconds(interval);
        }
    }
    DemoFoe* Nearest() const {
        DemoFoe* best = nullptr;
        float bestX = 1e9f;
        // Nearest means the smallest x, which is the foe closest to the wall side, not the
        // shortest distance to this archer.
        for (DemoFoe* f : engine::FindObjectsOfType<DemoFoe>())
            if (f->Alive() && f->GetTransform().Position().x < bestX) {
                bestX = f->GetTransform().Position().x;
                best = f;
            }
        return best;
    }
    void Release() {
        Vec2 from = Flat(GetTransform().TransformPoint({firePoint.x, firePoint.y, 0}));
        float angle = LowArc(from, aimPoint);
        // Rolled once per release, so both arrows of a pair are critical or neither is.
        critical = engine::Random::Value() < criticalChance;
        if (BoostItemUI::CurrentNumberOfArrows() == game::NumberArrow::Double) {
            // The pair straddles the computed angle: 20 degrees gives 21.5 and 18.5.
            Launch(from, angle + 1.5f);
            Launch(from, angle - 1.5f);
        } else {
            Launch(from, angle);
        }
    }
    /// Launch angle in degrees of the flatter arc through `to`, or 45 when the bow cannot reach.
    float LowArc(Vec2 from, Vec2 to) const {
        float g = 9.81f * gravityScale, v2 = force * force;
        float dx = to.x - from.x, dy = to.y - from.y;
        // The term under the root of the projectile equation. With force 10, a gravityScale of 1,
        // dx 5 and dy 0 it is 100 * 100 - 9.81 * 9.81 * 25, about 7594, and the angle comes out
        // near 14.7 degrees. At dx 12 it is negative: no arc reaches that far.
        float disc = v2 * v2 - g * (g * dx * dx + 2 * dy * v2);
        if (disc < 0 || dx == 0) return 45;
        // The minus sign before the root picks the flatter of the two arcs; a plus would give the
        // steep one.
        return std::atan2(v2 - std::sqrt(disc), g * dx) * engine::math::Rad2Deg;
    }
    void Launch(Vec2 from, float angle) {
        // Unlike the foe's bullet, this copy is asked for with true, and nothing here activates it
        // afterwards.
        SceneObject* copy = game::SpawnSystemHelper::GetNextObject(arrow.Get(), true);
        if (!copy) return;
        copy->GetTransform().SetPosition({from.x, from.y, 0});
        copy->GetTransform().SetRotation(engine::Quat::AngleAxisZ(angle));
        float a = angle * engine::math::Deg2Rad;
        if (auto* shot = copy->GetComponent<game::ArrowProjectile>())
            shot->Init(weapon.normalDamageMin, weapon.normalDamageMax, Vec2{std::cos(a), std::sin(a)} * force,
                       gravityScale, critical, &weapon, BoostItemUI::CurrentEffect(), aimPoint.y);
    }

    Vec2 aimPoint{};
    bool critical = false;
};

/// Takes the bullets and grenades, and says so in the log.
class DemoWall : public engine::Component, public game::ICanTakeDamage {
    // A separate type from the DemoWall in HudDemoScene.cpp: both sit in unnamed namespaces, so
    // the shared name doesn't clash.
    FORTRESS_COMPONENT(DemoWall)
  public:
    int hits = 0;
    void TakeDamage(float damage, Vec2, Vec2, SceneObject*, game::BODYPART, const game::WeaponEffect*,
                    game::WEAPON_EFFECT) override {
        ++hits;
        engine::Log::Info("shots demo: the wall took " + std::to_string(static_cast<int>(damage)));
    }
};

/// Works the boost panel the way a player would, once the level's start banner has gone (the menus
/// start the level after a second).
class ShotsDirector : public engine::Component {
    FORTRESS_COMPONENT(ShotsDirector)
  public:
    bool scripted = true;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("scripted", scripted); }
    void Start() override {
        if (scripted) StartTask(Play());
    }

  private:
    engine::TimedTask Play() {
        co_await engine::WaitSeconds(1.5f);
        if (BoostItemUI* boosts = BoostItemUI::Instance()) boosts->BoostItem();
        co_await engine::WaitSeconds(1);
        if (BoostItemUI* boosts = BoostItemUI::Instance()) boosts->ActiveDoubleArror();
        co_await engine::WaitSeconds(1);
        if (BoostItemUI* boosts = BoostItemUI::Instance()) boosts->ActivePoisonArrow();
    }
};

SceneObject& Figure(engine::Scene& scene, const std::string& name, FigureKind kind, Vec3 at, int order) {
    SceneObject& unit = scene.CreateObject(name);
    unit.GetTransform().SetLocalPosition(at);
    if (!IsArcher(kind)) unit.GetTransform().SetLocalEulerAngles({0, 180, 0});  // facing the wall
    FigureBuilder::Attach(unit, kind).sortingOrder = order;
    return unit;
}

void BuildArchers(engine::Scene& scene, const Battlefield& field) {
    const FigureKind kinds[3] = {FigureKind::Archer, FigureKind::ArcherDouble, FigureKind::ArcherElemental};
    for (int i = 0; i < 3; ++i) {
        SceneObject& unit =
            Figure(scene, "Archer " + std::to_string(i + 1), kinds[i], field.wallSlots[i], 10 + i);
        auto& archer = unit.AddComponent<DemoArcher>();
        archer.arrow = engine::Resources::Load("Arrow");
        // Staggers the archers: their first waits are 0.3, 0.65 and 1.0 s, and as all three keep
        // the default interval they stay out of step.
        archer.firstShot = 0.3f + 0.35f * static_cast<float>(i);
        archer.force = 9.5f + 0.5f * static_cast<float>(i);
    }
}

void BuildFoes(engine::Scene& scene, const BattlefieldOptions& options, const ProjectileLayers& layers) {
    const float wallFace = options.wallX + WallPicture::kWidth * 0.5f;
    const Vec2 wallTarget{options.wallX + 0.6f, options.groundY + 1.6f};
    struct Foe {
        const char* name;
        FigureKind kind;
        DemoFoe::Attack attack;
        float startX, stopX, speed;
    };
    const Foe foes[3] = {
        {"Sword Fighter", FigureKind::SwordFighter, DemoFoe::Attack::Blade, 4.6f, wallFace + 0.45f, 0.9f},
        {"Gunner", FigureKind::Gunner, DemoFoe::Attack::Gun, 3.6f, 2.4f, 0.7f},
        {"Grenadier", FigureKind::Grenadier, DemoFoe::Attack::Grenade, 2.2f, 1.1f, 0.75f}};
    for (int i = 0; i < 3; ++i) {
        const Foe& f = foes[i];
        SceneObject& unit = Figure(scene, f.name, f.kind, {f.startX, options.groundY, 0}, 20 + i);
        unit.layer = layers.enemy;
        auto& box = unit.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.5f, 1.25f});
        // Raises the box by about half its height, so its lower edge sits at the feet: 0.62 -
        // 0.625 is close to 0.
        box.SetOffset({0, 0.62f});
        auto& foe = unit.AddComponent<DemoFoe>();
        foe.attack = f.attack;
        foe.spawnX = 7.5f;
        foe.stopX = f.stopX;
        foe.walkSpeed = f.speed;
        foe.attackInterval = f.attack == DemoFoe::Attack::Gun ? 1.6f : 2.4f;
        foe.bullet = engine::Resources::Load("EnemyBullet");
        foe.grenade = engine::Resources::Load("Grenade");
        foe.wallTarget = wallTarget;
    }
}

void BuildHud(engine::Scene& scene) {
    BuildLevelHud(scene);
    if (SceneObject* hud = scene.Find("HUD")) BuildBoostPanel(*hud);
}

}  // namespace

void BuildShotsDemoScene(engine::Scene& scene, bool scripted) {
    scene.CreateObject("GameMode").AddComponent<game::GameMode>();
    BattlefieldOptions options;
    Battlefield field = BuildBattlefield(scene, options);
    const ProjectileLayers layers = ProjectileLayers::Resolve();

    field.wall->layer = layers.player;
    auto& wallBox = field.wall->AddComponent<engine::BoxCollider2D>();
    wallBox.SetSize({WallPicture::kWidth, WallPicture::kHeight});
    // Half the height up puts the box's lower edge at the wall object's origin.
    wallBox.SetOffset({0, WallPicture::kHeight * 0.5f});
    field.wall->AddComponent<DemoWall>();

    AddSoundService(scene.CreateObject("SoundManager"), "BattleTheme");
    SceneObject& level = scene.CreateObject("GameManager");
    level.AddComponent<game::GameManager>();
    level.AddComponent<ShotsDirector>().scripted = scripted;
    auto& pool = level.AddComponent<game::SpawnSystemHelper>();
    PreloadProjectiles(pool);
    AddFloatingTextManager(level, pool);

    // The archers may be built before the foes because they search for targets at each shot.
    BuildArchers(scene, field);
    BuildFoes(scene, options, layers);
    BuildHud(scene);
}

}  // namespace content
