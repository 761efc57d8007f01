/*
 * Turns enemy tuning into named templates for units, their bullets, a shared grenade and the
 * effects they leave. Register stores the list of kinds and gives the engine one builder function
 * per name; a builder then fills an empty root object with components when its template is made.
 * The builders fetch each other by name: units load bullets, grenades and effects, and shots load
 * effects. All names must therefore be registered before the first template is built. AddToPool
 * comes last, as it loads templates and reads the stored list.
 */
#include "content/enemies/EnemyTemplates.h"

#include <algorithm>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/enemies/DiscardWhenSpent.h"
#include "content/enemies/EnemyArt.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyLayers.h"
#include "content/figures/FigureBuilder.h"
#include "content/figures/StatusLook.h"
#include "engine/Engine.h"
#include "engine/render/ArtBook.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/archers/CheckTargetHelper.h"
#include "game/enemies/Controller2D.h"
#include "game/enemies/EnemyCallMinion.h"
#include "game/enemies/EnemyMeleeAttack.h"
#include "game/enemies/EnemyRangeAttack.h"
#include "game/enemies/EnemyThrowAttack.h"
#include "game/enemies/GiveCoinWhenDie.h"
#include "game/enemies/GiveExpWhenDie.h"
#include "game/enemies/SimpleProjectile.h"
#include "game/enemies/SmartEnemyGrounded.h"
#include "game/enemies/SummonerBrain.h"
#include "game/view/AutoDestroy.h"

namespace content {
namespace {

using engine::ParticleSystem;
using engine::SceneObject;
using engine::SoundClip;
using engine::Vec2;
using engine::Vec3;

// One list shared by Register, Kinds and AddToPool, created on first use. It holds the kinds of
// the latest Register call.
std::vector<EnemyTuning>& Registered() {
    static std::vector<EnemyTuning> kinds;
    return kinds;
}

// Copies to preload of each template; the bullet count applies to each ranged kind separately.
constexpr int kHitSparks = 24, kPoofs = 12, kExplosions = 8, kBullets = 24;

// An unknown name gives a sword fighter instead of failing. That matters for lists passed straight
// to Register, which does not run the file checks.
FigureKind FigureOf(const std::string& name) {
    for (FigureKind k : kAllFigureKinds)
        if (FigureKindName(k) == name) return k;
    return FigureKind::SwordFighter;
}

std::vector<SoundClip> Clips(std::initializer_list<const char*> names) {
    std::vector<SoundClip> out;
    for (const char* n : names) out.push_back(SoundClip::Named(n));
    return out;
}

SceneObject* Load(const char* name) {
    return engine::Resources::Load(name);
}

// ---- effects ------------------------------------------------------------------------------------------

ParticleSystem& Burst(SceneObject& o, const char* sprite, int count, float life) {
    // Sets what the one-shot effects share: no steady rate, just one burst at time 0. Callers then
    // add speed, size and colours, and may override what is set here. Lifetimes spread from 60 %
    // to 100 % of `life`, so 0.3 gives 0.18 to 0.3.
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.looping = false;
    ps.playOnAwake = true;
    ps.duration = life;
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
    ps.startLifetime = {life * 0.6f, life};
    ps.spread = 360;
    ps.sprite = engine::ArtBook::Find(sprite);
    ps.sortingLayerName = "Effects";
    ps.maxParticles = count * 2;
    return ps;
}

// `after` has to outlast the effect's longest particle, or the effect is cut short: the hit
// spark's particles live up to 0.3 and it goes at 0.4.
void RemovesItself(SceneObject& o, float after) {
    o.AddComponent<game::AutoDestroy>().destroyAfterTime = after;
}

void BuildHitSpark(SceneObject& root) {
    ParticleSystem& ps = Burst(root, "fx/spark", 7, 0.3f);
    ps.startSpeed = {1.5f, 3.5f};
    ps.startSize = {0.08f, 0.16f};
    ps.startColor = palette::lightning;
    ps.colorOverLifetimeEnd = palette::fire.WithAlpha(0);
    ps.sizeOverLifetimeEnd = 0.3f;
    RemovesItself(root, 0.4f);
}

void BuildPoof(SceneObject& root) {
    ParticleSystem& ps = Burst(root, "fx/soft", 9, 0.7f);
    ps.startSpeed = {0.3f, 0.9f};
    ps.angle = 90;
    // Narrows the full circle set by Burst to a fan around 90 degrees, so the puff rises instead
    // of spreading evenly.
    ps.spread = 150;
    ps.radius = 0.25f;
    ps.startSize = {0.35f, 0.55f};
    ps.sizeOverLifetimeEnd = 2;
    ps.startColor = palette::grassEdge.WithAlpha(0.8f);
    ps.colorOverLifetimeEnd = engine::Rgba{1, 1, 1, 0};
    RemovesItself(root, 0.8f);
}

void BuildExplosion(SceneObject& root) {
    ParticleSystem& fire = Burst(root, "fx/soft", 14, 0.6f);
    fire.startSpeed = {0.6f, 2.2f};
    fire.startSize = {0.35f, 0.7f};
    fire.sizeOverLifetimeEnd = 2.2f;
    fire.startColor = palette::fire;
    fire.colorOverLifetimeStart = engine::Rgba{1, 1, 0.6f, 1};
    fire.colorOverLifetimeEnd = engine::Rgba{0.25f, 0.2f, 0.2f, 0};
    // The sparks need settings of their own, gravity among them, so they are a second system on a
    // child. Only the root has a timer, since removing the root takes the child with it.
    SceneObject& sparks = root.CreateChild("Sparks");
    ParticleSystem& s = Burst(sparks, "fx/spark", 10, 0.5f);
    s.startSpeed = {3, 5.5f};
    s.startSize = {0.1f, 0.18f};
    s.gravityModifier = 0.6f;
    s.startColor = palette::lightning;
    s.colorOverLifetimeEnd = palette::fire.WithAlpha(0);
    RemovesItself(root, 1);
}

// ---- shots --------------------------------------------------------------------------------------------

game::SimpleProjectile& Shot(SceneObject& root, float radius, const char* sprite, bool exploding) {
    // Must come before the sprite lookup below, as the shot pictures are not in the art book until
    // this has run.
    EnemyArt::Register();
    root.layer = EnemyLayers::EnemyProjectile();
    auto& trigger = root.AddComponent<engine::CircleCollider2D>();
    trigger.SetRadius(radius);
    // A trigger reports what it touches without pushing it, so a shot does not shove the wall or
    // an archer.
    trigger.SetTrigger(true);
    auto& shot = root.AddComponent<game::SimpleProjectile>();
    // Units and other shots are not in this mask, so a shot passes through the shooter's own side.
    shot.LayerCollision = EnemyLayers::Mask(EnemyLayers::Player()) | EnemyLayers::Mask(EnemyLayers::Ground());
    // The exploding flag picks both the child's name and the field that refers to it, DartFX or
    // NormalFX; the other field is left as it was.
    SceneObject& look = root.CreateChild(exploding ? "Dart" : "Normal");
    auto& picture = look.AddComponent<engine::SpriteRenderer>();
    picture.sprite = engine::ArtBook::Find(sprite);
    picture.sortingLayerName = "Effects";
    (exploding ? shot.DartFX : shot.NormalFX) = &look;
    shot.DestroyEffect = Load(EnemyTemplates::kHitSpark);
    return shot;
}

void BuildBullet(SceneObject& root, const EnemyTuning& kind) {
    game::SimpleProjectile& shot = Shot(root, 0.08f, EnemyArt::kBullet, false);
    shot.Speed = kind.range.bulletSpeed;
    // The cast drops any fraction: a damage of 12.7 becomes 12.
    shot.Damage = static_cast<int>(kind.range.damage);
    shot.timeToLive = 3;
    shot.soundHitEnemy = SoundClip::Named("BulletHit");
    shot.soundHitNothing = SoundClip::Named("BulletHit");
}

// One grenade serves all throwing kinds, so it takes no tuning. Damage, angle and force are set
// per kind on the thrower in AddThrow.
void BuildGrenade(SceneObject& root) {
    game::SimpleProjectile& shot = Shot(root, 0.11f, EnemyArt::kGrenade, true);
    shot.Explosion = true;
    shot.timeToLive = 4;
    shot.ExplosionObj = Load(EnemyTemplates::kExplosion);
    shot.soundHitEnemy = SoundClip::Named("Explosion");
    shot.soundHitNothing = SoundClip::Named("Explosion");
    // A grenade flies by physics, so it needs a body for the throw's force and spin to act on; the
    // bullet is given a Speed and has none.
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetMass(1);
    body.SetAngularDrag(0.2f);
    root.AddComponent<DiscardWhenSpent>();
    // The lit fuse.
    SceneObject& fuse = root.CreateChild("Fuse");
    // Sits where the fuse ends in the grenade picture; redrawing that fuse means moving this point
    // too.
    fuse.GetTransform().SetLocalPosition({0.1f, 0.12f, 0});
    auto& sparks = fuse.AddComponent<ParticleSystem>();
    sparks.sprite = engine::ArtBook::Find("fx/spark");
    sparks.rateOverTime = 25;
    sparks.startLifetime = {0.1f, 0.25f};
    sparks.startSpeed = {0.3f, 0.8f};
    sparks.startSize = {0.05f, 0.1f};
    sparks.spread = 120;
    sparks.startColor = palette::lightning;
    sparks.colorOverLifetimeEnd = palette::fire.WithAlpha(0);
    sparks.sortingLayerName = "Effects";
    // Enough room for the steady stream: 25 a second living at most 0.25 leaves about 6 alive at
    // once.
    sparks.maxParticles = 16;
}

// ---- units --------------------------------------------------------------------------------------------

/// A point of the unit, given facing left (ahead is -x), as the unit's children are.
SceneObject& Point(SceneObject& root, const char* name, Vec2 at) {
    SceneObject& p = root.CreateChild(name);
    p.GetTransform().SetLocalPosition({at.x, at.y, 0});
    return p;
}

// The unit's measures, worked out once in BuildUnit so that collider, look, sensor and attack
// points agree. Width and height already include figureScale; base does not.
struct Body {
    float width, height, base;  // base: the height of the feet above the unit's position
};

void AddMelee(SceneObject& root, const EnemyTuning& kind, const Body& b) {
    auto& melee = root.AddComponent<game::EnemyMeleeAttack>();
    float r = kind.melee.radiusCheck;
    // The centre lies half a radius beyond the front of the body, so the strike area overlaps the
    // body and leaves no gap. With width 0.6 and radius 0.4 it is at x = -0.5 and reaches to -0.9.
    melee.checkPoint = &Point(root, "CheckPoint", {-(b.width * 0.5f + r * 0.5f), b.base + b.height * 0.55f});
    melee.targetLayer = EnemyLayers::Mask(EnemyLayers::Player());
    melee.radiusCheck = r;
    melee.dealDamage = kind.melee.dealDamage;
    melee.criticalPercent = kind.melee.criticalPercent;
    melee.meleeRate = kind.melee.meleeRate;
    melee.maxTargetPerHit = kind.melee.maxTargetPerHit;
    melee.soundAttacks = Clips({"SwordHit"});
}

void AddRange(SceneObject& root, const EnemyTuning& kind, const Body& b, engine::Engine& engine) {
    auto& range = root.AddComponent<game::EnemyRangeAttack>();
    range.checkPoint = &Point(root, "CheckPoint", {-b.width * 0.5f, b.base + b.height * 0.6f});
    // The muzzle offsets fit a body 1.15 high and grow with it: at that height the point is 0.74
    // ahead and 0.7 above the feet, and at 2.3 it is 1.48 and 1.4. A change to the gunner's pose
    // may need new offsets.
    range.shootingPoint =
        &Point(root, "Muzzle", {-0.74f * b.height / 1.15f, b.base + 0.7f * b.height / 1.15f});
    range.enemyLayer = EnemyLayers::Mask(EnemyLayers::Player());
    range.damage = kind.range.damage;
    range.detectDistance = kind.range.detectDistance;
    range.shootingRate = kind.range.shootingRate;
    range.multiShoot = kind.range.multiShoot;
    range.multiShootRate = kind.range.multiShootRate;
    range.aimTarget = kind.range.aimTarget;
    range.soundShoot = SoundClip::Named("GunShot");
    // The bullet is a template of this kind's own, found by a name made from its ID. If there is
    // none, the field keeps its default.
    if (SceneObject* bullet = engine.LoadResource(EnemyTemplates::BulletName(kind.ID)))
        range.bullet = bullet->GetComponent<game::Projectile>();
}

void AddThrow(SceneObject& root, const EnemyTuning& kind, const Body& b) {
    auto& thrower = root.AddComponent<game::EnemyThrowAttack>();
    thrower.checkPoint = &Point(root, "CheckPoint", {-b.width * 0.5f, b.base + b.height * 0.6f});
    // Close to the top of the body, so the grenade leaves from a raised hand: 1.14 above the feet
    // for a height of 1.2. The 0.3 ahead does not grow with the figure.
    thrower.throwPosition = &Point(root, "Hand", {-0.3f, b.base + b.height * 0.95f});
    thrower.targetPlayer = EnemyLayers::Mask(EnemyLayers::Player());
    thrower._Grenade = Load(EnemyTemplates::kGrenade);
    thrower.angleThrow = kind.throwing.angleThrow;
    thrower.throwForceMin = kind.throwing.throwForceMin;
    thrower.throwForceMax = kind.throwing.throwForceMax;
    thrower.addTorque = kind.throwing.addTorque;
    thrower.throwRate = kind.throwing.throwRate;
    thrower.damage = kind.throwing.damage;
    thrower.radiusDetectPlayer = kind.throwing.radiusDetectPlayer;
    thrower.onlyAttackTheFortrest = kind.throwing.onlyAttackTheFortrest;
}

void AddSummon(SceneObject& root, const EnemyTuning& kind, const Body& b, engine::Engine& engine) {
    auto& summon = root.AddComponent<game::EnemyCallMinion>();
    summon.layerAsGround = EnemyLayers::Mask(EnemyLayers::Ground());
    summon.delayCallMin = kind.summon.delayCallMin;
    summon.delayCallMax = kind.summon.delayCallMax;
    summon.distanceMin = kind.summon.distanceMin;
    summon.distanceMax = kind.summon.distanceMax;
    summon.numberMinionMax = kind.summon.numberMinionMax;
    // The tuning gives the full resource name of the minion, not a bare ID, which is why it is
    // compared with ResourceName. On a match the minion is left unset, as loading it would ask for
    // the very template being built.
    if (kind.summon.minion != EnemyTemplates::ResourceName(kind.ID))  // a summoner of its own kind would loop
        summon.minion = engine.LoadResource(kind.summon.minion);
    // Summoning takes two components that share one tuning block: the caller holds the timing,
    // distances and number of minions, the brain the target layer and reach.
    auto& brain = root.AddComponent<game::SummonerBrain>();
    brain.targetLayer = EnemyLayers::Mask(EnemyLayers::Player());
    brain.reach = kind.summon.reach;
    brain.checkPoint = &Point(root, "Reach", {-b.width * 0.5f, b.base + b.height * 0.5f});
}

void AddGlow(SceneObject& root, engine::Rgba colour, const Body& b) {
    SceneObject& o = root.CreateChild("Glow");
    o.GetTransform().SetLocalPosition({0, b.base + b.height * 0.5f, 0});
    auto& glow = o.AddComponent<ParticleSystem>();
    glow.sprite = engine::ArtBook::Find("fx/soft");
    glow.rateOverTime = 10;
    glow.startLifetime = {0.6f, 0.9f};
    glow.startSpeed = {0.05f, 0.2f};
    glow.startSize = {b.height * 0.6f, b.height * 0.9f};
    glow.spread = 360;
    glow.radius = b.width * 0.4f;
    glow.startColor = colour;
    glow.colorOverLifetimeEnd = engine::Rgba{1, 1, 1, 0};
    // In local space the particles move along with a walking unit; otherwise the glow would trail
    // behind it.
    glow.simulationSpace = ParticleSystem::Space::Local;
    glow.sortingLayerName = "Default";
    // Puts the glow behind sprites of order 0 in the same sorting layer, so it surrounds the
    // figure without covering it.
    glow.sortingOrder = -1;
    glow.maxParticles = 12;
}

}  // namespace

// Assembles one unit on an empty root: look first, then collider and sensor, then the attack and
// summoning parts, and last the enemy component with its rewards. The kind's numbers are used as
// given, so they should have passed EnemyKinds::Check.
void EnemyTemplates::BuildUnit(SceneObject& root, const EnemyTuning& kind) {
    engine::Engine& engine = engine::Engine::Current();
    StatusLook::RegisterArt();
    const float scale = kind.figureScale;
    // flyHeight counts only for a kind without gravity; a walker's feet are at its position. A
    // body of 0.6 by 1.2 with scale 1.5 becomes 0.9 by 1.8.
    const Body b{kind.bodySize.x * scale, kind.bodySize.y * scale, kind.useGravity ? 0.0f : kind.flyHeight};
    root.layer = EnemyLayers::Enemy();

    engine::StickFigure& figure = FigureBuilder::Attach(root, FigureOf(kind.figure));
    engine::Transform& look = figure.GetTransform();
    // Multiplies the scale the figure already has, so whatever FigureBuilder set is kept.
    look.SetLocalScale(look.LocalScale() * scale);
    // The figures are drawn facing +x; an unturned unit faces left.
    look.SetLocalEulerAngles({0, 180, 0});
    // A flyer's look is lifted while its root stays below; the collider, attack points and health
    // bar add the same base to stay with it.
    look.SetLocalPosition({0, b.base, 0});
    // An empty palette means the figure keeps its own colours, and just below, a glow with zero
    // alpha means no glow.
    if (!kind.palette.empty()) figure.colours = kind.palette;
    if (kind.glow.a > 0) AddGlow(root, kind.glow, b);
    StatusLook::Attach(root, b.base + b.height);

    auto& box = root.AddComponent<engine::BoxCollider2D>();
    box.SetSize({b.width, b.height});
    // The box is placed by its centre: with base 2 and height 1.2 the offset is 2.6 and the box
    // spans 2 to 3.2, feet to head.
    box.SetOffset({0, b.base + b.height * 0.5f});
    auto& controller = root.AddComponent<game::Controller2D>();
    // The enemy layer is left out, so units do not block one another and can bunch up at the wall.
    controller.collisionMask =
        EnemyLayers::Mask(EnemyLayers::Ground()) | EnemyLayers::Mask(EnemyLayers::Player());

    auto& sensor = root.AddComponent<game::CheckTargetHelper>();
    sensor.checkTargetType = game::CheckTargetHelper::CheckTargetType::Box;
    sensor.targetLayer = EnemyLayers::Mask(EnemyLayers::Player());
    sensor.size = {kind.sightDistance, b.height * 0.6f};
    // Starts the box at the edge of the body, so sightDistance is counted from there: width 0.6
    // and sight 5 give a centre of 2.8 and a span of 0.3 to 5.3. The distance is positive, unlike
    // the negative x of the attack points.
    sensor.boxOffset = {b.width * 0.5f + kind.sightDistance * 0.5f, b.base + b.height * 0.5f};

    switch (kind.attackType) {
        case game::ATTACKTYPE::MELEE:
            AddMelee(root, kind, b);
            break;
        case game::ATTACKTYPE::RANGE:
            AddRange(root, kind, b, engine);
            break;
        case game::ATTACKTYPE::THROW:
            AddThrow(root, kind, b);
            break;
        case game::ATTACKTYPE::NONE:
            break;
    }
    // Outside the switch because a summoner may also have an attack of its own.
    if (kind.callMinions) AddSummon(root, kind, b, engine);

    auto& unit = root.AddComponent<game::SmartEnemyGrounded>();
    unit.enemyType = kind.useGravity ? game::ENEMYTYPE::ONGROUND : game::ENEMYTYPE::FLY;
    unit.useGravity = kind.useGravity;
    unit.gravity = kind.gravity;
    unit.walkSpeed = kind.walkSpeed;
    unit.health = kind.health;
    unit.attackType = kind.attackType;
    unit.startBehavior = kind.startBehavior;
    unit.dieBehavior = kind.dieBehavior;
    unit.hitBehavior = kind.hitBehavior;
    unit.spawnDelay = kind.spawnDelay;
    unit.delayChasePlayerWhenDetect = kind.delayChasePlayerWhenDetect;
    unit.healthBarOffset = {0, b.base + b.height + 0.35f};
    unit.hitFX = Load(kHitSpark);
    unit.disableFX = Load(kPoof);
    // Set just for kinds that blow up, so the others do not load the explosion.
    if (kind.dieBehavior == game::DIEBEHAVIOR::BLOWUP) unit.explosionFX = {Load(kExplosion)};
    unit.soundHit = Clips({"Grunt1", "Grunt2", "Grunt3"});
    unit.soundDie = Clips({"DieGroan1", "DieGroan2"});
    unit.soundDieBlow = Clips({"Explosion"});
    if (kind.startBehavior == game::STARTBEHAVIOR::BURROWUP) unit.soundSpawn = Clips({"BurrowRumble"});

    auto& coins = root.AddComponent<game::GiveCoinWhenDie>();
    coins.coinGiveMin = kind.coinGiveMin;
    coins.coinGiveMax = kind.coinGiveMax;
    auto& exp = root.AddComponent<game::GiveExpWhenDie>();
    exp.expMin = kind.expMin;
    exp.expMax = kind.expMax;
}

// If the folder is refused, the call still goes on with an empty list: the shared effects and the
// grenade get registered and Kinds() comes back empty. The false result tells the caller that
// there are no units.
bool EnemyTemplates::Register(engine::Engine& engine) {
    std::vector<EnemyTuning> kinds;
    std::string error;
    if (!EnemyKinds::ReadFolder(EnemyKinds::Folder(), kinds, error)) {
        engine::Log::Error("enemy kinds refused, no enemy templates: " + error);
        kinds.clear();
        Register(engine, kinds);
        return false;
    }
    Register(engine, kinds);
    return true;
}

// The given list is taken as it is, without checks. It replaces the stored one, so Kinds and
// AddToPool then follow the new list.
void EnemyTemplates::Register(engine::Engine& engine, const std::vector<EnemyTuning>& kinds) {
    RegisterArt();
    Registered() = kinds;
    engine.RegisterResource(kHitSpark, BuildHitSpark);
    engine.RegisterResource(kPoof, BuildPoof);
    engine.RegisterResource(kExplosion, BuildExplosion);
    engine.RegisterResource(kGrenade, BuildGrenade);
    for (const EnemyTuning& kind : kinds) {
        // The kind is captured by value because the builder is kept by the engine and may run
        // after the caller's list has gone.
        engine.RegisterResource(ResourceName(kind.ID), [kind](SceneObject& root) { BuildUnit(root, kind); });
        if (kind.attackType == game::ATTACKTYPE::RANGE)
            engine.RegisterResource(BulletName(kind.ID),
                                    [kind](SceneObject& root) { BuildBullet(root, kind); });
    }
}

// Refers to the stored list itself, so what a caller holds changes with the next Register.
const std::vector<EnemyTuning>& EnemyTemplates::Kinds() {
    return Registered();
}

// Needs Register to have run, as it loads by name and walks the stored kinds. With two ranged
// kinds it asks for 24 + 12 + 8 + 48 = 92 copies. Grenades are not added.
void EnemyTemplates::AddToPool(game::SpawnSystemHelper& pool) {
    auto add = [&pool](const std::string& name, int copies) {
        if (SceneObject* source = engine::Resources::Load(name)) {
            // The two lists are matched by position, so an object and its count are pushed
            // together; a name without a template adds to neither.
            pool.objectsToPreload.emplace_back(source);
            pool.objectsToPreloadTimes.push_back(copies);
        }
    };
    add(kHitSpark, kHitSparks);
    add(kPoof, kPoofs);
    add(kExplosion, kExplosions);
    for (const EnemyTuning& kind : Registered())
        if (kind.attackType == game::ATTACKTYPE::RANGE) add(BulletName(kind.ID), kBullets);
}

}  // namespace content
