/*
 * Builds the strike zones along the field and keeps their looks in step with the game state.
 * `BuildPowerZones` creates the manager, then `Zone` makes one child per centre with a trigger
 * box, an `AffectZone` and every picture and particle system it may need, the marks and weathers
 * switched off. From then on nothing is created: `PowerZoneLook` reads the zone and the shared
 * manager each frame and only toggles or tints what is there. Marks, weathers and `AffectZoneType`
 * share one index order, which must stay the same throughout.
 */
#include "content/level/PowerZones.h"

#include <cmath>
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/level/PowerArt.h"
#include "content/level/PowerEffects.h"
#include "engine/Engine.h"
#include "engine/render/ArtBook.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/archers/AffectZone.h"
#include "game/archers/AffectZoneManager.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::ParticleSystem;
using engine::Ref;
using engine::Rgba;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vec3;
using game::AffectZoneType;

// How far the trigger box reaches below the ground line, in world units.
constexpr float kBelowGround = 0.4f;

Rgba PowerColour(AffectZoneType type) {
    switch (type) {
        case AffectZoneType::Lighting:
            return palette::lightning;
        case AffectZoneType::Frozen:
            return palette::ice;
        case AffectZoneType::Poison:
            return palette::poison;
    }
    // Reached only by a value outside the three cases. Leaving out `default` lets the compiler
    // warn when a new power has no colour.
    return palette::white;
}

/// What a zone shows: while a pick runs, the highlight in the colour of the power being placed with
/// that power's mark (so the choice does not rest on colour alone); while it works, the weather of its
/// power. Hidden zones are inactive and show nothing anyway.
class PowerZoneLook : public engine::Component {
    FORTRESS_COMPONENT(PowerZoneLook)
  public:
    Ref<game::AffectZone> zone;
    Ref<SpriteRenderer> highlight;
    /// The marks and the weathers, in the order of `AffectZoneType`.
    Ref<SceneObject> marks[3];
    Ref<SceneObject> weathers[3];

    // The names spell out the array slots one by one, so a new power needs its own pair here as
    // well as larger arrays.
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("zone", zone);
        v.Field("highlight", highlight);
        v.Field("markLighting", marks[0]);
        v.Field("markFrozen", marks[1]);
        v.Field("markPoison", marks[2]);
        v.Field("weatherLighting", weathers[0]);
        v.Field("weatherFrozen", weathers[1]);
        v.Field("weatherPoison", weathers[2]);
    }
    // Derives the whole look from the current state, so no event can be missed. Without a zone or
    // a manager it returns early and leaves the look as it was.
    void LateUpdate() override {
        const game::AffectZone* z = zone.Get();
        const game::AffectZoneManager* manager = game::AffectZoneManager::Instance();
        if (!z || !manager) return;
        const bool working = z->IsWorking();
        // A working zone shows its own power, and work wins over choosing. If a zone is working
        // with poison while the player places frost, `shown` is Poison and `choosing` is false:
        // the miasma stays, with no highlight or mark.
        const AffectZoneType shown = working ? z->ZoneType() : manager->PickingType();
        const bool choosing = !working && manager->isChecking;
        if (SpriteRenderer* h = highlight.Get()) {
            // A slow pulse on real time, so the choice still glows while the game is paused.
            float pulse = 0.75f + 0.25f * std::sin(engine::Time::unscaledTime * 5.0f);
            // The pulse swings between 0.5 and 1 about every 1.26 s (2 pi / 5). Outside a pick the
            // highlight is hidden by zero alpha, not by deactivating it.
            h->color = PowerColour(shown).WithAlpha(choosing ? pulse : 0);
        }
        for (int i = 0; i < 3; ++i) {
            // Compares the enum's integer value with the slot, so reordering `AffectZoneType`
            // would show the wrong pictures. As `working` and `choosing` exclude each other, at
            // most one of the six objects is on.
            const bool mine = static_cast<int>(shown) == i;
            if (SceneObject* m = marks[i].Get()) m->SetActive(choosing && mine);
            if (SceneObject* w = weathers[i].Get()) w->SetActive(working && mine);
        }
    }
};

// Sets no direction or spread, so each weather below aims its own emitter: 90 is up, -90 is down.
ParticleSystem& Particles(SceneObject& o, const char* sprite) {
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.sprite = ArtBook::Find(sprite);
    ps.sortingLayerName = "Effects";
    return ps;
}

// Scales x and y alike; a caller that needs to stretch the picture sets the scale again on the
// returned object.
SceneObject& Picture(SceneObject& parent, const std::string& name, const char* sprite, Vec3 at, float scale,
                     const char* layer = "Effects") {
    SceneObject& o = parent.CreateChild(name);
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalScale({scale, scale, 1});
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = ArtBook::Find(sprite);
    r.sortingLayerName = layer;
    return o;
}

/// A dark cloud over the zone with sparks crackling under it.
SceneObject& Storm(SceneObject& zone, const PowerZoneOptions& o) {
    SceneObject& storm = zone.CreateChild("Storm");
    // The cloud picture is 256 pixels at 50 per unit, 5.12 units wide. For a zone of 3.6 the scale
    // is about 0.77, which makes the cloud 3.96 wide, a tenth wider than the zone.
    Picture(storm, "Cloud", "power/storm-cloud", {0, o.height + 0.3f, 0}, o.width / 5.12f * 1.1f);
    SceneObject& sparks = storm.CreateChild("Crackle");
    sparks.GetTransform().SetLocalPosition({0, o.height, 0});
    ParticleSystem& s = Particles(sparks, "fx/spark");
    s.rateOverTime = 18;
    s.startLifetime = {0.2f, 0.45f};
    s.startSpeed = {1.5f, 3.5f};
    s.startSize = {0.08f, 0.16f};
    s.angle = -90;
    s.spread = 70;
    s.radius = o.width * 0.4f;
    s.startColor = palette::lightning;
    s.colorOverLifetimeEnd = palette::white.WithAlpha(0);
    s.maxParticles = 40;
    return storm;
}

/// Snowflakes drifting down through the zone.
SceneObject& Frost(SceneObject& zone, const PowerZoneOptions& o) {
    SceneObject& frost = zone.CreateChild("Frost");
    // Flakes start at the top of the zone and travel between 1.2 * 1.2 = 1.44 and 2.2 * 1.8 = 3.96
    // units. A zone much taller than the default 3.2 would need longer lifetimes for flakes to
    // reach the ground.
    frost.GetTransform().SetLocalPosition({0, o.height, 0});
    ParticleSystem& s = Particles(frost, "power/flake");
    s.rateOverTime = 24;
    s.startLifetime = {1.2f, 1.8f};
    s.startSpeed = {1.2f, 2.2f};
    s.startSize = {0.16f, 0.3f};
    s.angle = -90;
    s.spread = 25;
    s.radius = o.width * 0.45f;
    s.startColor = palette::white;
    s.colorOverLifetimeEnd = palette::ice.WithAlpha(0);
    s.maxParticles = 60;
    return frost;
}

/// A green mist welling up from the ground, with bubbles rising through it. The emitters stand in a
/// row, each a small circle, so that nothing wells up from under the ground.
SceneObject& Miasma(SceneObject& zone, const PowerZoneOptions& o) {
    SceneObject& miasma = zone.CreateChild("Miasma");
    constexpr int kVents = 3;
    const float pitch = o.width / kVents;
    for (int i = 0; i < kVents; ++i) {
        SceneObject& vent = miasma.CreateChild("Vent " + std::to_string(i + 1));
        // With a width of 3.6 the pitch is 1.2 and the vents stand at -1.2, 0 and 1.2. The `- 1`
        // centres a row of exactly three, so it has to change with `kVents`. Height 0.55 less the
        // radius 0.45 keeps the emitters 0.1 above the ground.
        vent.GetTransform().SetLocalPosition({(static_cast<float>(i) - 1) * pitch, 0.55f, 0});
        ParticleSystem& m = Particles(vent, "fx/soft");
        m.rateOverTime = 4;
        m.startLifetime = {1.2f, 1.8f};
        m.startSpeed = {0.3f, 0.7f};
        m.startSize = {0.8f, 1.3f};
        m.sizeOverLifetimeEnd = 1.8f;
        m.angle = 90;
        m.spread = 30;
        m.radius = 0.45f;
        m.startColor = palette::poison.WithAlpha(0.3f);
        m.colorOverLifetimeEnd = palette::poison.WithAlpha(0);
        m.maxParticles = 12;
        SceneObject& bubbles = vent.CreateChild("Bubbles");
        ParticleSystem& b = Particles(bubbles, "power/bubble");
        b.rateOverTime = 3;
        b.startLifetime = {0.8f, 1.4f};
        b.startSpeed = {0.8f, 1.5f};
        b.startSize = {0.14f, 0.24f};
        b.angle = 90;
        b.spread = 20;
        b.radius = 0.45f;
        b.maxParticles = 8;
    }
    return miasma;
}

// Null when the effect is not registered, so `PowerEffects::Register` has to run before the zones
// are built; a zone does not look its effects up again here.
SceneObject* Effect(const char* name) {
    engine::Engine& e = engine::Engine::Current();
    return e.HasResource(name) ? e.LoadResource(name) : nullptr;
}

void TuneZone(game::AffectZone& zone) {
    zone.lightingFX = Effect(PowerEffects::kLightning);
    zone.frozenFX = Effect(PowerEffects::kIce);
    zone.poisonFX = Effect(PowerEffects::kPoison);
    zone.lightingSound = engine::SoundClip::Named("LightningCrack");
    zone.forzenSound = engine::SoundClip::Named("IceShatter");
    zone.poisonSound = engine::SoundClip::Named("PoisonHiss");
}

// `centre` and `groundY` are world coordinates and mark the middle of the zone's foot; everything
// added below is placed relative to that point. `index` counts from 0, the object names from 1.
game::AffectZone& Zone(SceneObject& parent, int index, float centre, const PowerZoneOptions& o) {
    SceneObject& zone = parent.CreateChild("Zone " + std::to_string(index + 1));
    zone.GetTransform().SetPosition({centre, o.groundY, 0});
    // The box reaches a little under the ground line, so the units' feet are well inside it.
    auto& area = zone.AddComponent<engine::BoxCollider2D>();
    // For height 3.2 the box is 3.6 tall and its centre sits at (3.2 - 0.4) / 2 = 1.4, so it runs
    // from -0.4 to 3.2. Size and offset must change together to keep the top at `height`.
    area.SetSize({o.width, o.height + kBelowGround});
    area.SetOffset({0, (o.height - kBelowGround) / 2});
    area.SetTrigger(true);
    auto& affect = zone.AddComponent<game::AffectZone>();
    TuneZone(affect);

    auto& look = zone.AddComponent<PowerZoneLook>();
    look.zone = &affect;
    // The highlight is drawn behind the units, so the enemies walking through stay in plain sight.
    SceneObject& glow = Picture(zone, "Highlight", "power/zone", {0, -0.25f, 0}, 1, "Default");
    // Replaces the even scale from `Picture`. The art is 200 by 170 pixels at 50 per unit, 4 by
    // 3.4 units, so dividing by those sizes stretches it to the zone.
    glow.GetTransform().SetLocalScale({o.width / 4.0f, o.height / 3.4f, 1});
    auto& glowPicture = *glow.GetComponent<SpriteRenderer>();
    glowPicture.sortingOrder = -20;
    look.highlight = &glowPicture;
    const char* marks[3] = {"icon/lightning", "icon/ice", "icon/poison"};
    for (int i = 0; i < 3; ++i) {
        look.marks[i] = &Picture(zone, std::string("Mark ") + std::to_string(i), marks[i],
                                 {0, o.height * 0.62f, 0}, 1.6f);
        look.marks[i]->SetActive(false);
    }
    // Same order as the marks above and as the enum: lightning, frozen, poison.
    look.weathers[0] = &Storm(zone, o);
    look.weathers[1] = &Frost(zone, o);
    look.weathers[2] = &Miasma(zone, o);
    for (auto& w : look.weathers) w->SetActive(false);
    return affect;
}

}  // namespace

// Art comes first, because the zones look their pictures up by name as they are built. The
// manager's list follows the order of `centres`, and an empty list gives a manager without zones.
// The default centres lie 5 apart with zones 3.6 wide, which leaves gaps of 1.4; closer centres or
// a larger width could make neighbouring boxes overlap.
game::AffectZoneManager& BuildPowerZones(engine::Scene& scene, const PowerZoneOptions& options) {
    RegisterArt();
    AddPowerArt();
    SceneObject& root = scene.CreateObject("Area Powers");
    auto& manager = root.AddComponent<game::AffectZoneManager>();
    for (size_t i = 0; i < options.centres.size(); ++i)
        manager.affectZoneList.emplace_back(&Zone(root, static_cast<int>(i), options.centres[i], options));
    return manager;
}

}  // namespace content
