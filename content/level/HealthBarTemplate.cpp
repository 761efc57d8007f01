/*
 * Paints the two pictures of a unit's health bar and builds the bar as a resource template.
 * BuildHealthBar adds the art itself before looking it up, then gives the
 * `game::HealthBarEnemyNew` component pointers to the fill object and both sprite renderers.
 */
#include "content/level/HealthBarTemplate.h"

#include "content/art/Palette.h"
#include "engine/render/ArtBook.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/HealthBarEnemyNew.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Brush;
using engine::Painter;

// In world units at 100 pixels a unit: 0.84 × 0.14, the fill 0.04 inside it.
constexpr int kBackWidth = 84, kBackHeight = 14;
// Two pixels smaller than the back on each side, which leaves a dark rim around a full bar.
constexpr int kFillWidth = 80, kFillHeight = 10;

void AddArt() {
    // Testing one picture is enough, since both are added in the same call.
    if (ArtBook::Has("world/healthbar-back")) return;
    ArtBook::Add("world/healthbar-back", kBackWidth, kBackHeight, [](Painter& p) {
        p.RoundedRect({0, 0}, {kBackWidth, kBackHeight}, 6,
                      Brush::Fill(palette::mortar.WithAlpha(0.9f)).Outline(palette::panelBorder, 1.5f));
    });
    engine::SpriteOptions fill;
    fill.pivot = {0, 0.5f};
    ArtBook::Add(
        "world/healthbar-fill", kFillWidth, kFillHeight,
        [](Painter& p) {
            // Painted white so that the renderer's colour alone decides the look of the fill.
            p.RoundedRect({0, 0}, {kFillWidth, kFillHeight}, 4, Brush::Fill(engine::Rgba{1, 1, 1, 1}));
        },
        fill);
}

}  // namespace

void RegisterHealthBarArt() {
    AddArt();
}

void BuildHealthBar(engine::SceneObject& root) {
    AddArt();
    auto& bar = root.AddComponent<game::HealthBarEnemyNew>();

    engine::SceneObject& back = root.CreateChild("Background");
    auto& backSprite = back.AddComponent<engine::SpriteRenderer>();
    backSprite.sprite = ArtBook::Find("world/healthbar-back");
    backSprite.sortingLayerName = "Overlay";
    backSprite.sortingOrder = 0;

    engine::SceneObject& fill = root.CreateChild("Fill");
    // The sprite's pivot is its left end, so the object moves left by half the fill's width: 80
    // pixels are 0.8 units, hence -0.4. This centres a full bar on the root.
    fill.GetTransform().SetLocalPosition({-kFillWidth / 200.0f, 0, 0});
    auto& fillSprite = fill.AddComponent<engine::SpriteRenderer>();
    fillSprite.sprite = ArtBook::Find("world/healthbar-fill");
    fillSprite.color = palette::enemy;
    fillSprite.sortingLayerName = "Overlay";
    // One above the background on the same layer, or the back could cover the fill.
    fillSprite.sortingOrder = 1;

    bar.healthBar = &fill;
    bar.backgroundImage = &backSprite;
    bar.barImage = &fillSprite;
}

void RegisterHealthBar(engine::Engine& engine) {
    engine.RegisterResource("HealthBar", BuildHealthBar);
}

}  // namespace content
