/*
 * Describes the effects that the area powers put on enemies as builder functions, each of which
 * fills a root object with pictures and particles. `Register` ties the builders to their resource
 * names, and `AddToPool` later looks the same names up and asks the pool for copies. `Register`
 * therefore has to run first, because a name without a resource is passed over silently. Each root
 * carries an `AutoDestroy` that holds its default lifetime.
 */
#include "content/level/PowerEffects.h"

#include "content/art/Palette.h"
#include "content/level/PowerArt.h"
#include "engine/Engine.h"
#include "engine/render/ArtBook.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/view/AutoDestroy.h"

namespace content {
namespace {

using engine::ParticleSystem;
using engine::SceneObject;

// Emits in every direction by default (spread 360); an effect that should rise or fall narrows
// `angle` and `spread` afterwards.
ParticleSystem& Particles(SceneObject& o, const char* sprite) {
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.sprite = engine::ArtBook::Find(sprite);
    ps.sortingLayerName = "Effects";
    ps.spread = 360;
    return ps;
}

// Turns a system into a single puff: no steady rate, just `count` particles at time 0. With 12 and
// 0.45 they live 0.27 to 0.45 s, and the cap of 24 stays clear of the burst.
void Burst(ParticleSystem& ps, int count, float life) {
    ps.looping = false;
    ps.duration = life;
    ps.rateOverTime = 0;
    ps.bursts = {{0, count}};
    ps.startLifetime = {life * 0.6f, life};
    ps.maxParticles = count * 2;
}

engine::SpriteRenderer& Picture(SceneObject& o, const char* sprite) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::ArtBook::Find(sprite);
    r.sortingLayerName = "Effects";
    return r;
}

void BuildLightning(SceneObject& root) {
    // The pictures must be in the art book before `Find` asks for them, and a builder cannot count
    // on the level having added them. Repeat calls return at once.
    AddPowerArt();
    SceneObject& bolt = root.CreateChild("Bolt");
    bolt.GetTransform().SetLocalPosition({0, 0, 0});
    Picture(bolt, "power/bolt");
    SceneObject& flash = root.CreateChild("Flash");
    flash.GetTransform().SetLocalPosition({0, 0.6f, 0});
    ParticleSystem& glow = Particles(flash, "fx/soft");
    Burst(glow, 2, 0.25f);
    glow.startSpeed = {0, 0.2f};
    glow.startSize = {1.2f, 1.6f};
    glow.startColor = palette::lightning.WithAlpha(0.7f);
    glow.colorOverLifetimeEnd = palette::white.WithAlpha(0);
    SceneObject& sparks = root.CreateChild("Sparks");
    sparks.GetTransform().SetLocalPosition({0, 0.5f, 0});
    ParticleSystem& s = Particles(sparks, "fx/spark");
    Burst(s, 12, 0.45f);
    s.startSpeed = {2, 4.5f};
    s.startSize = {0.08f, 0.16f};
    s.gravityModifier = 0.5f;
    s.startColor = palette::lightning;
    s.colorOverLifetimeEnd = palette::white.WithAlpha(0);
    // This time, not the sparks' longer lifetime of up to 0.45 s, decides how long the strike
    // lasts. The flash, at most 0.25 s, fits inside it.
    root.AddComponent<game::AutoDestroy>().destroyAfterTime = 0.3f;
}

void BuildIce(SceneObject& root) {
    AddPowerArt();
    SceneObject& block = root.CreateChild("Ice");
    block.GetTransform().SetLocalPosition({0, -0.05f, 0});
    Picture(block, "power/ice-block");
    SceneObject& shards = root.CreateChild("Shards");
    shards.GetTransform().SetLocalPosition({0, 0.7f, 0});
    ParticleSystem& s = Particles(shards, "power/flake");
    Burst(s, 10, 0.7f);
    s.startSpeed = {1.5f, 3};
    s.startSize = {0.14f, 0.26f};
    s.gravityModifier = 0.4f;
    s.startColor = palette::white;
    s.colorOverLifetimeEnd = palette::ice.WithAlpha(0);
    root.AddComponent<game::AutoDestroy>().destroyAfterTime = 3;
}

// Skips `Burst`, unlike the other two, because the cloud has to keep emitting for as long as it
// stays. At 5 bubbles a second living up to 1.1 s, about 6 exist at once, well below the cap of
// 24.
void BuildPoison(SceneObject& root) {
    AddPowerArt();
    SceneObject& bubbles = root.CreateChild("Bubbles");
    bubbles.GetTransform().SetLocalPosition({0, 0.4f, 0});
    ParticleSystem& b = Particles(bubbles, "power/bubble");
    b.rateOverTime = 5;
    b.startLifetime = {0.6f, 1.1f};
    b.startSpeed = {0.5f, 1.1f};
    b.startSize = {0.12f, 0.24f};
    b.angle = 90;
    b.spread = 50;
    b.radius = 0.35f;
    b.maxParticles = 24;
    SceneObject& mist = root.CreateChild("Mist");
    mist.GetTransform().SetLocalPosition({0, 0.3f, 0});
    ParticleSystem& m = Particles(mist, "fx/soft");
    m.rateOverTime = 4;
    m.startLifetime = {0.8f, 1.2f};
    m.startSpeed = {0.1f, 0.4f};
    m.startSize = {0.6f, 0.9f};
    m.sizeOverLifetimeEnd = 1.8f;
    m.startColor = palette::poison.WithAlpha(0.35f);
    m.colorOverLifetimeEnd = palette::poison.WithAlpha(0);
    m.angle = 90;
    m.radius = 0.3f;
    m.maxParticles = 10;
    root.AddComponent<game::AutoDestroy>().destroyAfterTime = 3;
}

}  // namespace

void PowerEffects::Register(engine::Engine& engine) {
    engine.RegisterResource(kLightning, BuildLightning);
    engine.RegisterResource(kIce, BuildIce);
    engine.RegisterResource(kPoison, BuildPoison);
}

// Uses the current engine, so that must be the one given to `Register`. Each call appends, so
// calling twice for one pool would queue the effects twice.
void PowerEffects::AddToPool(game::SpawnSystemHelper& pool) {
    engine::Engine& engine = engine::Engine::Current();
    for (const char* name : {kLightning, kIce, kPoison})
        if (SceneObject* source = engine.HasResource(name) ? engine.LoadResource(name) : nullptr) {
            // The two lists are parallel: entry i of the second is the copy count for entry i of
            // the first. Push to both or to neither, or later counts shift onto the wrong objects.
            pool.objectsToPreload.emplace_back(source);
            pool.objectsToPreloadTimes.push_back(kCopies);
        }
}

}  // namespace content
