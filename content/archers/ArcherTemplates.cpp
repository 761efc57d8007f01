#include "content/archers/ArcherTemplates.h"

#include <cmath>
#include <vector>

#include "content/archers/ArcherUpgrades.h"
#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/enemies/EnemyLayers.h"
#include "content/figures/FigureBuilder.h"
#include "content/figures/StatusLook.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ArtBook.h"
#include "engine/render/SpriteRenderer.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/CheckTargetHelper.h"
#include "game/enemies/Controller2D.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Brush;
using engine::LayerBits;
using engine::Painter;
using engine::Rgba;
using engine::SceneObject;
using engine::SoundClip;
using engine::Vec2;
using engine::Vec3;

// Archers are drawn facing left and turned 180° about y to face right, so "ahead" is local -x.
constexpr float kFireHeight = 0.8f;    // the bow, above the feet
constexpr float kFireAhead = 0.3f;     // and in front of the body
constexpr float kBadgeHeight = 1.55f;  // badges float above the hat
constexpr float kBadgeSpacing = 0.3f;
constexpr float kUnitHeight = 1.2f;

void AddBadgeArt() {
    // Two arrows side by side on a gold disc: the double-arrow archer.
    ArtBook::Add("world/badge-double", 64, 64, [](Painter& p) {
        p.Circle({32, 32}, 29, Brush::Fill(palette::gold).Outline(palette::goldOutline, 3));
        for (float y : {24.0f, 40.0f}) {
            p.Line({12, y}, {44, y}, 3.5f, palette::mortar);
            p.Polygon({{54, y}, {43, y + 6}, {43, y - 6}}, Brush::Fill(palette::mortar));
        }
    });
}

SceneObject& Badge(SceneObject& archer, const char* name, const char* sprite, float x) {
    SceneObject& badge = archer.CreateChild(name);
    badge.GetTransform().SetLocalPosition({x, kBadgeHeight, 0});
    badge.GetTransform().SetLocalScale({0.4f, 0.4f, 1});
    auto& r = badge.AddComponent<engine::SpriteRenderer>();
    r.sprite = ArtBook::Find(sprite);
    r.sortingLayerName = "Foreground";
    badge.SetActive(false);
    return badge;
}

std::vector<SoundClip> Clips(std::initializer_list<const char*> names) {
    std::vector<SoundClip> clips;
    for (const char* n : names) clips.push_back(SoundClip::Named(n));
    return clips;
}

}  // namespace

void ArcherTemplates::RegisterArt() {
    static bool done = false;
    if (done) return;
    done = true;
    content::RegisterArt();
    AddBadgeArt();
}

float ArcherTemplates::Reach(float force, float gravityScale, float drop) {
    float g = -engine::Physics2D::Gravity().y * gravityScale;
    if (!(g > 0) || !(force > 0)) return 0;
    // The best launch from a height: R = v²/g · sqrt(1 + 2 g h / v²).
    float v2 = force * force;
    return v2 / g * std::sqrt(1 + 2 * g * std::fmax(drop, 0.0f) / v2);
}

FigureKind ArcherTemplates::FigureOf(const game::UpgradedCharacterData& type) {
    if (type.numberOfArrow == game::NumberArrow::Double) return FigureKind::ArcherDouble;
    if (type.weaponEffect.effectType != game::WEAPON_EFFECT::NONE) return FigureKind::ArcherElemental;
    return FigureKind::Archer;
}

game::Player_Archer& ArcherTemplates::Build(SceneObject& root, const game::UpgradedCharacterData& type,
                                            SceneObject& arrowTemplate, const ArcherSetup& setup) {
    RegisterArt();
    root.layer = EnemyLayers::Player();
    root.GetTransform().SetLocalEulerAngles({0, 180, 0});

    auto& box = root.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.5f, kUnitHeight});
    box.SetOffset({0, kUnitHeight / 2});
    auto& controller = root.AddComponent<game::Controller2D>();
    controller.collisionMask = LayerBits::Layer(EnemyLayers::Ground());

    SceneObject& firePoint = root.CreateChild("Fire Point");
    firePoint.GetTransform().SetLocalPosition({-kFireAhead, kFireHeight, 0});

    auto& archer = root.AddComponent<game::Player_Archer>();
    archer.startBehavior = game::STARTBEHAVIOR::WALK_RIGHT;  // faces right and stays so
    archer.walkSpeed = 0;
    archer.useGravity = false;
    archer.attackType = game::ATTACKTYPE::RANGE;
    archer.health = 300;
    archer.healthBarOffset = {0, 1.45f};
    archer.firePostion = &firePoint;
    archer.arrow = &arrowTemplate;
    // The template's own weapon decides the badges; the record replaces it (with the same) at start.
    archer.weaponEffect = type.weaponEffect;
    archer.numberArrow = type.numberOfArrow;
    archer.damageMin = type.weaponEffect.normalDamageMin;
    archer.damageMax = type.weaponEffect.normalDamageMax;
    archer.criticalRate = type.criticalDamagePercent / 100;
    archer.soundShoot = Clips({"BowTwang1", "BowTwang2", "BowTwang3"});
    archer.soundHit = Clips({"Grunt1", "Grunt2", "Grunt3"});
    archer.soundDie = Clips({"DieGroan1", "DieGroan2"});
    archer.upgradedCharacterID = &ArcherUpgrades::Attach(root, type);

    // The probe: everything in front, from the ground below the wall up to flyer height, out to the
    // farthest an arrow carries from the bow down to a unit's feet.
    auto& probe = root.AddComponent<game::CheckTargetHelper>();
    probe.checkTargetType = game::CheckTargetHelper::CheckTargetType::Box;
    probe.targetLayer = LayerBits::Layer(EnemyLayers::Enemy());
    float reach = Reach(archer.force, archer.gravityScale, setup.heightAboveGround + kFireHeight);
    float bottom = -setup.heightAboveGround - 0.2f;
    float top = setup.flyingHeight - setup.heightAboveGround;
    probe.size = {reach, top - bottom};
    probe.boxOffset = {reach / 2, (top + bottom) / 2};
    archer.checkTargetHelper = &probe;

    // Badges side by side: ice, poison, double.
    archer.iconIce = &Badge(root, "Badge Ice", "icon/ice", kBadgeSpacing);
    archer.iconPoison = &Badge(root, "Badge Poison", "icon/poison", 0);
    archer.iconDoubleArrow = &Badge(root, "Badge Double", "world/badge-double", -kBadgeSpacing);

    // The figures are drawn facing +x, the units' front is -x (they face right turned 180°).
    FigureBuilder::Attach(root, FigureOf(type)).GetTransform().SetLocalEulerAngles({0, 180, 0});
    StatusLook::Attach(root, kUnitHeight);
    return archer;
}

bool ArcherTemplates::Register(engine::Engine& engine) {
    if (!engine.HasResource(kArrow)) RegisterProjectiles(engine);
    std::vector<game::UpgradedCharacterData> types;
    std::string error;
    if (!ArcherUpgrades::ReadFolder(ArcherUpgrades::Folder(), types, error)) {
        engine::Log::Error("archers: " + error + "; no archer templates");
        return false;
    }
    auto registerType = [&engine](const std::string& name, const game::UpgradedCharacterData& type,
                                  ArcherSetup setup) {
        engine.RegisterResource(name, [type, setup](SceneObject& root) {
            SceneObject* arrow = engine::Resources::Load(kArrow);
            if (!arrow || !arrow->GetComponent<game::ArrowProjectile>()) {
                engine::Log::Error(std::string("archers: no \"") + kArrow +
                                   "\" template with an ArrowProjectile");
                return;
            }
            Build(root, type, *arrow, setup);
        });
    };
    for (const game::UpgradedCharacterData& type : types) {
        registerType(ResourceName(type.ID), type, ArcherSetup{});
        registerType(FieldResourceName(type.ID), type, FieldSetup());
    }
    return true;
}

}  // namespace content
