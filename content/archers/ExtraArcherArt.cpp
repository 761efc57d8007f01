#include "content/archers/ExtraArcherArt.h"

#include <cmath>
#include <vector>

#include "content/archers/ArcherTemplates.h"
#include "content/archers/ArcherUpgrades.h"
#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/figures/FigureSkeletons.h"
#include "engine/render/ArtBook.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Brush;
using engine::Painter;
using engine::Rgba;
using engine::SpriteOptions;
using engine::Vec2;

constexpr Rgba kWood = Rgba::Hex(0x9C5A1E);
constexpr Rgba kWoodDark = Rgba::Hex(0x5E3512);

using palette::Shade;

/// Planks on two beams and a strut down to the wall on the left, hung on a wall's right face.
void AddPlatform() {
    SpriteOptions o;
    o.pivot = {0.5f, 60.0f / 70.0f};
    ArtBook::Add(
        "archers/slot-platform", 100, 70,
        [](Painter& p) {
            const Brush beam = Brush::Fill(kWood).Outline(kWoodDark, 2);
            p.Capsule({6, 10}, {60, 54}, 4, beam);   // strut from low on the wall to the deck
            p.Rect({0, 44}, {10, 60}, beam);         // where it is pinned to the wall
            for (int i = 0; i < 4; ++i) {
                float x0 = 2 + static_cast<float>(i) * 24;
                p.RoundedRect({x0, 52}, {x0 + 23, 66}, 3,
                              Brush::Fill(i % 2 ? kWood : Shade(kWood, 1.12f)).Outline(kWoodDark, 2));
            }
            p.Line({2, 52}, {98, 52}, 2.5f, kWoodDark);
            for (float x : {30.0f, 78.0f}) p.Circle({x, 59}, 2, Brush::Fill(palette::stoneDark));
        },
        o);
}

void AddAddMark() {
    ArtBook::Add("archers/slot-add", 64, 64, [](Painter& p) {
        p.Circle({32, 32}, 29, Brush::Fill(palette::player).Outline(palette::white, 3.5f));
        p.RoundedRect({27, 14}, {37, 50}, 3, Brush::Fill(palette::white));
        p.RoundedRect({14, 27}, {50, 37}, 3, Brush::Fill(palette::white));
    });
}

void AddUpgradeMark() {
    ArtBook::Add("archers/slot-upgrade", 64, 64, [](Painter& p) {
        p.Circle({32, 32}, 29, Brush::Fill(palette::gold).Outline(palette::goldOutline, 3.5f));
        // A thick arrow pointing up: the shape, not only the gold, says "upgrade".
        p.Polygon({{32, 56}, {52, 34}, {40, 34}, {40, 10}, {24, 10}, {24, 34}, {12, 34}},
                  Brush::Fill(palette::white).Outline(palette::goldOutline, 2));
    });
}

/// A ring on the ground with a chevron over it: "an archer can stand here". Pivot at the ring's
/// centre, which is where the archer's feet go.
void AddSpawnMarker() {
    SpriteOptions o;
    o.pivot = {0.5f, 16.0f / 120.0f};
    ArtBook::Add(
        "archers/spawn-point", 90, 120,
        [](Painter& p) {
            p.Ellipse({45, 16}, {40, 13}, Brush::Fill(palette::player.WithAlpha(0.35f)).Outline(palette::white, 3));
            p.Ellipse({45, 16}, {24, 7}, Brush::Fill(palette::white.WithAlpha(0.5f)));
            const Brush chevron = Brush::Fill(palette::player).Outline(palette::white, 3);
            p.Polygon({{45, 52}, {70, 80}, {58, 80}, {45, 66}, {32, 80}, {20, 80}}, chevron);
            p.Polygon({{45, 82}, {70, 110}, {58, 110}, {45, 96}, {32, 110}, {20, 110}}, chevron);
        },
        o);
}

/// The buy button's cool-down plate: plain white, tinted and filled by the button.
void AddCoolDownPlate() {
    ArtBook::Add("archers/cool-down", 64, 64,
                 [](Painter& p) { p.RoundedRect({0, 0}, {64, 64}, 10, Brush::Fill(palette::white)); });
}

void AddLock() {
    ArtBook::Add("archers/lock", 48, 48, [](Painter& p) {
        p.Shape(
            {8, 20}, {40, 46},
            [](Vec2 q) { return std::fmax(std::fabs(std::hypot(q.x - 24, q.y - 28) - 11) - 3.5f, 28 - q.y); },
            Brush::Fill(palette::stoneLight).Outline(palette::mortar, 2));
        p.RoundedRect({8, 4}, {40, 30}, 5, Brush::Fill(palette::gold).Outline(palette::goldOutline, 2.5f));
        p.Circle({24, 17}, 3.5f, Brush::Fill(palette::mortar));
    });
}

}  // namespace

void ExtraArcherArt::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterArt();
    AddPlatform();
    AddAddMark();
    AddUpgradeMark();
    AddSpawnMarker();
    AddCoolDownPlate();
    AddLock();
}

void ExtraArcherArt::RegisterWithPortraits() {
    Register();
    std::vector<game::UpgradedCharacterData> types;
    std::string error;
    if (!ArcherUpgrades::ReadFolder(ArcherUpgrades::Folder(), types, error)) return;
    for (const auto& type : types) AddPortrait(type);
}

std::string ExtraArcherArt::PortraitName(const game::UpgradedCharacterData& type) {
    return "archers/portrait-" + type.ID;
}

void ExtraArcherArt::AddPortrait(const game::UpgradedCharacterData& type) {
    const std::string name = PortraitName(type);
    if (ArtBook::Has(name)) return;
    const std::vector<Rgba> colours = FigureSkeletons::Palette(ArcherTemplates::FigureOf(type));
    using S = FigureSkeletons::Slot;
    const Rgba skin = colours[S::Body], tunic = colours[S::Torso], bow = colours[S::Weapon],
               hat = colours[S::Glow];
    const Rgba outline = palette::mortar;
    ArtBook::Add(name, 80, 80, [=](Painter& p) {
        // Shoulders in the tunic, the head, the hat with its band and feather, the bow in front.
        p.RoundedRect({14, 0}, {58, 22}, 10, Brush::Fill(tunic).Outline(outline, 2.5f));
        p.Circle({36, 38}, 15, Brush::Fill(skin).Outline(outline, 2.5f));
        p.Capsule({18, 50}, {54, 50}, 4, Brush::Fill(hat).Outline(outline, 2));
        p.Polygon({{24, 52}, {48, 52}, {38, 72}}, Brush::Fill(hat).Outline(outline, 2));
        p.Capsule({40, 66}, {48, 76}, 2.5f, Brush::Fill(palette::white).Outline(outline, 1.5f));
        p.Shape(
            {52, 6}, {78, 74},
            [](Vec2 q) {
                float ring = std::fabs(std::hypot(q.x - 40, q.y - 40) - 34) - 3.5f;
                return std::fmax(ring, 56 - q.x);
            },
            Brush::Fill(bow).Outline(Shade(bow, 0.5f), 1.5f));
        p.Line({62, 11}, {62, 69}, 1.5f, palette::text);
    });
}

}  // namespace content
