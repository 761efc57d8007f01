/*
 * Gives a unit four looping particle effects, for ice, sparks, bubbles and flames, and draws three
 * of the sprites they use. Attach registers the art first, because Cue looks each sprite up by
 * name while it creates the emitter. The emitters do not start by themselves; other code has to
 * play them, and can find them by the child names taken from game::Enemy.
 */
#include "content/figures/StatusLook.h"

#include <cmath>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "engine/render/ArtBook.h"
#include "engine/render/ParticleSystem.h"
#include "game/enemies/Enemy.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Brush;
using engine::Painter;
using engine::ParticleSystem;

ParticleSystem& Cue(engine::SceneObject& unit, const char* name, float y, const char* sprite) {
    engine::SceneObject& o = unit.CreateChild(name);
    o.GetTransform().SetLocalPosition({0, y, 0});
    auto& ps = o.AddComponent<ParticleSystem>();
    // Otherwise a new unit would show all four effects at once.
    ps.playOnAwake = false;
    ps.looping = true;
    ps.sprite = ArtBook::Find(sprite);
    ps.sortingLayerName = "Effects";
    // Ample for the rates set in Attach: the densest, the flames, keep at most about 28 * 0.6 = 17
    // alive, plus the burst.
    ps.maxParticles = 40;
    // A few at once, so a status reads from its first frame.
    ps.bursts.push_back({0, 3});
    return ps;
}

}  // namespace

void StatusLook::RegisterArt() {
    static bool done = false;
    if (done) return;
    done = true;
    // The qualifier matters: a plain RegisterArt() here would call this method again, which
    // returns at once because done is set, and the shared art would not be registered.
    content::RegisterArt();
    // The shapes are drawn in white so that each emitter's startColor decides the tint.
    ArtBook::Add("fx/bubble", 24, 24, [](Painter& p) {
        p.Circle({12, 12}, 10.5f, Brush::Fill(palette::white.WithAlpha(0.35f)).Outline(palette::white, 2.5f));
        p.Circle({8.5f, 15.5f}, 2.5f, Brush::Fill(palette::white));
    });
    ArtBook::Add("fx/crystal", 24, 24, [](Painter& p) {
        p.Polygon(Painter::StarPoints({12, 12}, 11, 3, 6), Brush::Fill(palette::white));
        p.Polygon({{12, 20}, {16, 12}, {12, 4}, {8, 12}},
                  Brush::Fill(palette::white).Outline(palette::white, 1));
    });
    ArtBook::Add("fx/flame", 24, 32, [](Painter& p) {
        p.Shape(
            {0, 0}, {24, 32},
            [](engine::Vec2 q) {
                // A drop: a circle below drawn out into a point above.
                float dx = q.x - 12, dy = q.y - 10;
                // Above the centre the half-width shrinks by 0.42 per unit and reaches zero at dy
                // of about 21.4, which is y 31.4, just inside the 32-high sprite.
                float r = 9 - (dy > 0 ? dy * 0.42f : 0);
                // Negative inside the drop, positive outside. Above the centre only dx counts: at
                // (12, 20) the result is -4.8, well inside.
                return std::sqrt(dx * dx + (dy < 0 ? dy * dy : 0)) - r;
            },
            Brush::Fill(palette::white));
    });
}

// Positions and radii scale with height, while particle sizes and speeds are fixed. Call it once
// per unit, since each call creates four more children.
void StatusLook::Attach(engine::SceneObject& unit, float height) {
    content::RegisterArt();
    RegisterArt();
    using Space = ParticleSystem::Space;

    ParticleSystem& ice = Cue(unit, game::Enemy::kStatusIce, height * 0.5f, "fx/crystal");
    ice.startColor = palette::ice;
    ice.colorOverLifetimeEnd = palette::white.WithAlpha(0);
    ice.startLifetime = {0.7f, 1.1f};
    ice.startSpeed = {0.1f, 0.35f};
    ice.startSize = {0.12f, 0.22f};
    ice.sizeOverLifetimeEnd = 0.6f;
    ice.rateOverTime = 12;
    ice.spread = 360;
    ice.radius = height * 0.3f;
    // Ice and sparks are simulated in the unit's space and so travel with it; bubbles and flames
    // keep the default space.
    ice.simulationSpace = Space::Local;

    ParticleSystem& sparks = Cue(unit, game::Enemy::kStatusSparks, height * 0.6f, "fx/spark");
    sparks.startColor = palette::lightning;
    sparks.colorOverLifetimeEnd = palette::white.WithAlpha(0);
    sparks.startLifetime = {0.12f, 0.28f};
    sparks.startSpeed = {1.2f, 2.6f};
    sparks.startSize = {0.1f, 0.2f};
    sparks.rateOverTime = 36;
    sparks.spread = 360;
    sparks.radius = height * 0.25f;
    sparks.simulationSpace = Space::Local;

    ParticleSystem& bubbles = Cue(unit, game::Enemy::kStatusBubbles, height * 0.25f, "fx/bubble");
    bubbles.startColor = palette::poison;
    // Ends at alpha 0.2 instead of 0, so a bubble is still faintly visible when it vanishes.
    bubbles.colorOverLifetimeEnd = palette::white.WithAlpha(0.2f);
    bubbles.startLifetime = {0.8f, 1.3f};
    bubbles.startSpeed = {0.4f, 0.8f};
    bubbles.startSize = {0.08f, 0.18f};
    bubbles.sizeOverLifetimeEnd = 1.4f;
    bubbles.rateOverTime = 9;
    bubbles.spread = 40;
    bubbles.radius = height * 0.25f;

    ParticleSystem& flames = Cue(unit, game::Enemy::kStatusFlames, height * 0.15f, "fx/flame");
    flames.startColor = palette::fire;
    flames.colorOverLifetimeEnd = palette::enemy.WithAlpha(0);
    flames.startLifetime = {0.35f, 0.6f};
    flames.startSpeed = {0.8f, 1.5f};
    flames.startSize = {0.16f, 0.3f};
    flames.sizeOverLifetimeEnd = 0.3f;
    flames.rateOverTime = 28;
    flames.spread = 30;
    flames.radius = height * 0.25f;
}

}  // namespace content
