/*
 * Builds the shots and their impact effects as templates that are loaded by name.
 * RegisterProjectiles adds the pictures and ties each resource name to a builder, which fills the
 * root object it is given with physics, pictures and particles, and for a shot with the component
 * that flies it. Shot builders load the effects they leave behind through Template, and take their
 * layers from ProjectileLayers::Resolve, which may claim unnamed physics layers on the way.
 * PreloadProjectiles then lists the pooled templates with a scene's object pool.
 */
#include "content/projectiles/ProjectileTemplates.h"

#include <string>
#include <string_view>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/projectiles/ProjectileArt.h"
#include "engine/Engine.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/ArtBook.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/archers/ArrowProjectile.h"
#include "game/enemies/SimpleProjectile.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/view/AutoDisableParticleSystemHelper.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::ParticleSystem;
using engine::Rgba;
using engine::SceneObject;
using engine::SoundClip;
using engine::SpriteRenderer;
using engine::Vec2;

// Shots draw over the figures and the wall, under the effects.
constexpr const char* kShotLayer = "Foreground";

// Claiming a layer changes the engine's shared table, so the next call with the same name finds it
// in the first lookup and gets the same number. If 8 is taken and 9 is unnamed, asking for a new
// name gives it to 9 and returns 9. With no layer left it logs an error and returns 0.
int NamedLayer(std::string_view name) {
    int layer = engine::Layers::NameToLayer(name);
    if (layer >= 0) return layer;
    // Layers below 8 are passed over even when they have no name.
    for (int i = 8; i < engine::Layers::Count; ++i)
        if (engine::Layers::LayerToName(i).empty()) {
            engine::Layers::SetName(i, name);
            return i;
        }
    engine::Log::Error("shots: every physics layer is named and none is \"" + std::string(name) +
                       "\"; using Default");
    return 0;
}

// The names are those given in RegisterProjectiles, so renaming a resource there means changing
// the calls here as well.
SceneObject* Template(const char* name) {
    return engine::Resources::Load(name);
}

SpriteRenderer& Picture(SceneObject& o, const char* sprite, int order = 0) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = ArtBook::Find(sprite);
    r.sortingLayerName = kShotLayer;
    r.sortingOrder = order;
    return r;
}

/// A one-shot burst: `count` particles at once, gone within `lifetime`.
ParticleSystem& Burst(SceneObject& o, const char* sprite, int count, Rgba from, Rgba to, Vec2 lifetime,
                      Vec2 speed, Vec2 size) {
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.sprite = ArtBook::Find(sprite);
    ps.sortingLayerName = "Effects";
    ps.looping = false;
    // The pairs are ranges from low to high, so y is the longest life: with {0.3, 0.55} the
    // duration is 0.55, enough for the last particle to fade.
    ps.duration = lifetime.y;
    // No steady stream: all particles come from the single burst at time 0.
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
    ps.startColor = from;
    ps.colorOverLifetimeEnd = to;
    ps.startLifetime = lifetime;
    ps.startSpeed = speed;
    ps.startSize = size;
    ps.spread = 360;
    return ps;
}

/// A steady trail left in the world behind a flying shot.
ParticleSystem& Trail(SceneObject& o, const char* sprite, float rate, Rgba from, Rgba to, Vec2 size) {
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.sprite = ArtBook::Find(sprite);
    ps.sortingLayerName = "Effects";
    ps.looping = true;
    ps.rateOverTime = rate;
    ps.startColor = from;
    ps.colorOverLifetimeEnd = to;
    // With this life, a rate of 40 keeps at most about 40 × 0.45 = 18 particles alive, which
    // bounds what each flying shot costs.
    ps.startLifetime = {0.25f, 0.45f};
    ps.startSpeed = {0.1f, 0.4f};
    ps.startSize = size;
    ps.sizeOverLifetimeEnd = 0.4f;
    ps.spread = 360;
    ps.radius = 0.04f;
    return ps;
}

void BuildArrowImpact(SceneObject& root) {
    // Splinters and a puff of dust.
    auto& splinters = Burst(root, "fx/dot", 9, Rgba::Hex(0xDDA15E), Rgba::Hex(0x9C5A1E, 0), {0.3f, 0.55f},
                            {1.2f, 2.6f}, {0.04f, 0.08f});
    // Burst sends particles round the full circle; the splinters narrow that to a spread of 160
    // and fall under some gravity.
    splinters.angle = 100;
    splinters.spread = 160;
    splinters.gravityModifier = 0.6f;
    SceneObject& dust = root.CreateChild("Dust");
    auto& puff = Burst(dust, "fx/soft", 5, palette::stoneLight.WithAlpha(0.8f),
                       palette::stoneLight.WithAlpha(0), {0.35f, 0.6f}, {0.2f, 0.6f}, {0.16f, 0.26f});
    puff.sizeOverLifetimeEnd = 2;
    // OnlyDeactivate keeps its default here, unlike in the grenade's blast, because this effect is
    // pooled and its object is used again.
    root.AddComponent<game::AutoDisableParticleSystemHelper>();
}

void BuildBulletImpact(SceneObject& root) {
    auto& sparks = Burst(root, "fx/spark", 10, palette::white, Rgba::Hex(0x9D4EDD, 0), {0.18f, 0.35f},
                         {1.8f, 3.6f}, {0.07f, 0.13f});
    sparks.sizeOverLifetimeEnd = 0.3f;
    SceneObject& flash = root.CreateChild("Flash");
    // One particle with equal ends in each range: it lives exactly 0.12, stands still and swells
    // from 0.5 to 0.5 × 1.6 = 0.8.
    auto& glow = Burst(flash, "fx/soft", 1, Rgba::Hex(0xE0AAFF), Rgba::Hex(0x9D4EDD, 0), {0.12f, 0.12f},
                       {0, 0}, {0.5f, 0.5f});
    glow.sizeOverLifetimeEnd = 1.6f;
    root.AddComponent<game::AutoDisableParticleSystemHelper>();
}

void BuildGrenadeExplosion(SceneObject& root) {
    auto& fire = Burst(root, "fx/soft", 20, palette::white, Rgba::Hex(0xD00000, 0), {0.35f, 0.75f},
                       {0.8f, 2.8f}, {0.35f, 0.7f});
    // Burst sets only the end of the fade. Giving the start as well makes the fire run from the
    // lightning colour to a clear red.
    fire.colorOverLifetimeStart = palette::lightning.WithAlpha(0.9f);
    fire.sizeOverLifetimeEnd = 1.8f;
    // Negative gravity lets the fire rise, as it does the smoke below, while the sparks have a
    // positive value and fall.
    fire.gravityModifier = -0.05f;
    fire.radius = 0.15f;
    fire.sortingOrder = 2;  // over the smoke, under the flash and the sparks
    SceneObject& flash = root.CreateChild("Flash");
    auto& light = Burst(flash, "fx/soft", 1, palette::white, palette::lightning.WithAlpha(0), {0.16f, 0.16f},
                        {0, 0}, {1.6f, 1.6f});
    light.sizeOverLifetimeEnd = 1.3f;
    light.sortingOrder = 3;
    SceneObject& smoke = root.CreateChild("Smoke");
    auto& cloud = Burst(smoke, "fx/soft", 10, palette::stoneLight.WithAlpha(0.7f),
                        palette::stoneDark.WithAlpha(0), {0.9f, 1.4f}, {0.3f, 0.9f}, {0.35f, 0.6f});
    // The lowest of the four: smoke 1, fire 2, flash 3, sparks 4. These numbers set the stacking,
    // not the order in which the children are made.
    cloud.sortingOrder = 1;
    cloud.sizeOverLifetimeEnd = 2.2f;
    cloud.gravityModifier = -0.08f;
    SceneObject& sparks = root.CreateChild("Sparks");
    auto& bits = Burst(sparks, "fx/spark", 14, palette::white, palette::fire.WithAlpha(0), {0.3f, 0.6f},
                       {3, 5.5f}, {0.06f, 0.12f});
    bits.gravityModifier = 0.5f;
    bits.sortingOrder = 4;
    // A new copy for each blast, not a pooled one: it goes for good once played out.
    root.AddComponent<game::AutoDisableParticleSystemHelper>().OnlyDeactivate = false;
}

void BuildArrow(SceneObject& root) {
    const ProjectileLayers layers = ProjectileLayers::Resolve();
    // The collider sits on the root, so the root is what needs the shot layer; the children carry
    // only pictures, trails and a marker.
    root.layer = layers.playerShots;
    auto& body = root.AddComponent<engine::Rigidbody2D>();
    body.SetFreezeRotation(true);  // the arrow turns itself along its flight
    // A small trigger at the tip, so that what shoots at arrows can find them.
    auto& tipCollider = root.AddComponent<engine::CircleCollider2D>();
    tipCollider.SetRadius(0.06f);
    // The trigger reaches 0.26 + 0.06 = 0.32 forward, just past the "head" child at 0.31. Move the
    // two together if the arrow's length changes.
    tipCollider.SetOffset({0.26f, 0});
    tipCollider.SetTrigger(true);
    // No field below receives this child, so code that needs the tip has to find it by its name or
    // place.
    root.CreateChild("head").GetTransform().SetLocalPosition({0.31f, 0, 0});
    SceneObject& picture = root.CreateChild("Picture");
    SpriteRenderer& image = Picture(picture, "projectile/arrow");

    SceneObject& poison = root.CreateChild("PoisonFX");
    Trail(poison, "fx/dot", 40, palette::poison, palette::poison.WithAlpha(0), {0.05f, 0.09f})
        .gravityModifier = -0.1f;
    // Both trails start switched off. The arrow component is handed the two objects, so it can
    // turn on the one its effect calls for.
    poison.SetActive(false);
    SceneObject& freeze = root.CreateChild("FreezeFX");
    Trail(freeze, "fx/spark", 36, palette::white, palette::ice.WithAlpha(0), {0.07f, 0.12f});
    freeze.SetActive(false);

    auto& arrow = root.AddComponent<game::ArrowProjectile>();
    arrow.LayerCollision = layers.ArrowTargets();
    arrow.arrowImage = &image;
    // Has the same 64 by 16 size as the clean picture, so swapping one for the other does not move
    // the tip.
    arrow.hitImageBlood = ArtBook::Find("projectile/arrow-blood");
    arrow.DestroyEffect = Template("ArrowImpact");
    arrow.soundHitEnemy = SoundClip::Named("ArrowHitFlesh");
    arrow.soundHitNothing = SoundClip::Named("ArrowHitWood");
    arrow.PoisonFX = &poison;
    arrow.FreezeFX = &freeze;
}

void BuildBullet(SceneObject& root) {
    const ProjectileLayers layers = ProjectileLayers::Resolve();
    root.layer = layers.enemyShots;
    // A kinematic body ignores gravity, so the bullet's flight is left to the shot component and
    // its Speed.
    root.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(0.08f);
    collider.SetOffset({0.06f, 0});
    collider.SetTrigger(true);
    // One template serves both looks. Neither child is switched off here: the shot component gets
    // both and has to choose.
    SceneObject& normal = root.CreateChild("Normal");
    Picture(normal, "projectile/bullet");
    SceneObject& dart = root.CreateChild("Dart");
    Picture(dart, "projectile/dart");
    // The embers are a child of the dart, so they go off with it when a plain bullet is fired.
    SceneObject& embers = dart.CreateChild("Embers");
    Trail(embers, "fx/soft", 30, palette::fire, palette::lightning.WithAlpha(0), {0.06f, 0.12f});

    auto& shot = root.AddComponent<game::SimpleProjectile>();
    shot.Speed = 4;
    shot.LayerCollision = layers.EnemyShotTargets();
    // Both endings are filled in, since the same template can be launched as a plain or as an
    // exploding shot.
    shot.DestroyEffect = Template("BulletImpact");
    shot.ExplosionObj = Template("GrenadeExplosion");
    shot.soundHitEnemy = SoundClip::Named("BulletHit");
    shot.soundHitNothing = SoundClip::Named("BulletHit");
    shot.NormalFX = &normal;
    shot.DartFX = &dart;
}

void BuildGrenade(SceneObject& root) {
    const ProjectileLayers layers = ProjectileLayers::Resolve();
    root.layer = layers.enemyShots;
    // The body type is left at its default, unlike the bullet's: physics carries the grenade, so
    // no Speed is set below.
    root.AddComponent<engine::Rigidbody2D>();
    auto& collider = root.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(0.13f);
    collider.SetTrigger(true);
    SceneObject& ball = root.CreateChild("Ball");
    Picture(ball, "projectile/grenade");
    SceneObject& fuse = root.CreateChild("Fuse");
    // Matches the drawn fuse, which ends up and to the right of the middle: at (21, 31) in a
    // picture centred on (16, 16).
    fuse.GetTransform().SetLocalPosition({0.05f, 0.17f, 0});
    auto& sparks =
        Trail(fuse, "fx/spark", 24, palette::lightning, palette::fire.WithAlpha(0), {0.05f, 0.09f});
    sparks.startSpeed = {0.3f, 0.8f};

    auto& shot = root.AddComponent<game::SimpleProjectile>();
    shot.Explosion = true;  // never initialised by its thrower: the template says it explodes
    shot.LayerCollision = layers.EnemyShotTargets();
    shot.ExplosionObj = Template("GrenadeExplosion");
    shot.soundHitEnemy = SoundClip::Named("Explosion");
    shot.soundHitNothing = SoundClip::Named("Explosion");
    // The fuse sparks take the DartFX slot, and NormalFX stays unset. The ball is in neither slot,
    // so switching those effects does not hide it.
    shot.DartFX = &fuse;
}

}  // namespace

// When the names are new, the order of these calls decides the numbers: with 8 to 12 unnamed,
// "Ground" becomes 8, "Enemy" 9, "Player" 10, "PlayerProjectile" 11 and "EnemyProjectile" 12.
// Layers named earlier keep the number they have, so code should ask here rather than count on
// fixed numbers.
ProjectileLayers ProjectileLayers::Resolve() {
    ProjectileLayers l;
    l.ground = NamedLayer("Ground");
    l.enemy = NamedLayer("Enemy");
    l.player = NamedLayer("Player");
    l.playerShots = NamedLayer("PlayerProjectile");
    l.enemyShots = NamedLayer("EnemyProjectile");
    return l;
}

// With the numbers from the example in Resolve, the set holds 9, 8 and 12. The arrows' own layer,
// 11, is left out so that arrows in a volley do not stop one another.
engine::LayerBits ProjectileLayers::ArrowTargets() const {
    return engine::LayerBits::Layer(enemy).With(ground).With(enemyShots);
}

// The mirror of ArrowTargets: an arrow and an enemy shot each list the other's layer, so either
// one can detect the meeting.
engine::LayerBits ProjectileLayers::EnemyShotTargets() const {
    return engine::LayerBits::Layer(player).With(ground).With(playerShots);
}

// The pictures come first because the builders look them up with ArtBook::Find. The impact effects
// are registered ahead of the shots, whose builders load them by name.
void RegisterProjectiles(engine::Engine& engine) {
    RegisterArt();
    AddProjectileArt();
    engine.RegisterResource("ArrowImpact", BuildArrowImpact);
    engine.RegisterResource("BulletImpact", BuildBulletImpact);
    engine.RegisterResource("GrenadeExplosion", BuildGrenadeExplosion);
    engine.RegisterResource("Arrow", BuildArrow);
    engine.RegisterResource("EnemyBullet", BuildBullet);
    engine.RegisterResource("Grenade", BuildGrenade);
}

// "GrenadeExplosion" is not in the table because it removes itself once played, so there would be
// nothing to hand back to the pool. The counts add up to 24 + 12 + 24 + 32 = 92 objects.
void PreloadProjectiles(game::SpawnSystemHelper& pool) {
    const std::pair<const char*, int> pooled[] = {
        {"ArrowImpact", 24}, {"BulletImpact", 12}, {"EnemyBullet", 24}, {"Arrow", 32}};
    for (const auto& [name, count] : pooled) {
        // The pool's two lists are matched by index, so each pass has to add to both.
        pool.objectsToPreload.emplace_back(Template(name));
        pool.objectsToPreloadTimes.push_back(count);
    }
}

}  // namespace content
