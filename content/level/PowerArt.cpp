#include "content/level/PowerArt.h"

#include <cmath>
#include <vector>

#include "content/art/Palette.h"
#include "engine/render/ArtBook.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Brush;
using engine::Paint;
using engine::Painter;
using engine::Rgba;
using engine::SpriteOptions;
using engine::Vec2;

SpriteOptions Pivot(Vec2 pivot, float pixelsPerUnit) {
    SpriteOptions o;
    o.pivot = pivot;
    o.pixelsPerUnit = pixelsPerUnit;
    return o;
}

/// A zig-zag bolt from the top of the picture down to its foot, with two forks.
void Bolt(Painter& p, float width, Rgba glow, Rgba core) {
    const std::vector<Vec2> trunk = {{34, 508}, {22, 430}, {44, 360}, {18, 290}, {40, 215},
                                     {24, 150}, {42, 80},  {30, 4}};
    for (size_t i = 1; i < trunk.size(); ++i) p.Capsule(trunk[i - 1], trunk[i], width, Brush::Fill(glow));
    p.Capsule({44, 360}, {58, 320}, width * 0.6f, Brush::Fill(glow));
    p.Capsule({24, 150}, {8, 112}, width * 0.6f, Brush::Fill(glow));
    for (size_t i = 1; i < trunk.size(); ++i) p.Capsule(trunk[i - 1], trunk[i], width * 0.35f, Brush::Fill(core));
}

void Flake(Painter& p, Vec2 c, float r, float thickness) {
    for (int i = 0; i < 3; ++i) {
        float a = static_cast<float>(i) * engine::math::Pi / 3 + engine::math::Pi / 2;
        Vec2 d{std::cos(a) * r, std::sin(a) * r};
        p.Capsule(c - d, c + d, thickness, Brush::Fill(palette::white).Outline(palette::ice, thickness * 0.5f));
    }
}

}  // namespace

void AddPowerArt() {
    static bool done = false;
    if (done) return;
    done = true;

    // The zone's highlight: a glowing column over the ground, brightest where the enemies walk, and a
    // ring on the ground. White, so that the power's colour tints it.
    ArtBook::Add(
        "power/zone", 200, 170,
        [](Painter& p) {
            p.RoundedRect({6, 10}, {194, 166}, 24,
                          Brush::Fill(Paint::Linear({0, 10}, palette::white.WithAlpha(0.42f), {0, 166},
                                                    palette::white.WithAlpha(0.02f)))
                              .Outline(palette::white.WithAlpha(0.75f), 4));
            p.Ellipse({100, 18}, {94, 14}, Brush::Stroke(palette::white, 5));
        },
        Pivot({0.5f, 0.06f}, 50));
    ArtBook::Add(
        "power/bolt", 64, 512, [](Painter& p) { Bolt(p, 9, palette::lightning.WithAlpha(0.75f), palette::white); },
        Pivot({0.47f, 0}, 100));
    ArtBook::Add(
        "power/storm-cloud", 256, 96,
        [](Painter& p) {
            const Brush cloud = Brush::Fill(Paint::Linear({0, 90}, Rgba::Hex(0x6C7A89), {0, 8}, Rgba::Hex(0x2B2D42)))
                                    .Outline(Rgba::Hex(0x1B1D2E), 3);
            p.Ellipse({128, 40}, {118, 30}, cloud);
            p.Circle({80, 52}, 34, cloud);
            p.Circle({140, 60}, 32, cloud);
            p.Circle({190, 48}, 26, cloud);
        },
        Pivot({0.5f, 0.5f}, 50));
    // Ice around a frozen enemy: facets and a white rim, see-through so the unit shows inside.
    ArtBook::Add(
        "power/ice-block", 128, 170,
        [](Painter& p) {
            const Brush ice = Brush::Fill(Paint::Linear({0, 0}, palette::ice.WithAlpha(0.55f), {128, 170},
                                                        palette::white.WithAlpha(0.35f)))
                                  .Outline(palette::white.WithAlpha(0.9f), 3);
            p.Polygon({{14, 4}, {114, 4}, {124, 70}, {104, 150}, {64, 166}, {22, 140}, {4, 60}}, ice);
            p.Polygon({{30, 150}, {44, 168}, {50, 140}}, ice);
            p.Polygon({{96, 142}, {112, 166}, {116, 128}}, ice);
            p.Line({26, 30}, {40, 120}, 3, palette::white.WithAlpha(0.8f));
            p.Line({92, 20}, {104, 90}, 2, palette::white.WithAlpha(0.6f));
        },
        Pivot({0.5f, 0.05f}, 100));
    ArtBook::Add("power/flake", 32, 32, [](Painter& p) { Flake(p, {16, 16}, 13, 2.2f); });
    // A bubble: a ring with a shine, so poison reads without its green.
    ArtBook::Add("power/bubble", 32, 32, [](Painter& p) {
        p.Circle({16, 16}, 13, Brush::Fill(palette::poison.WithAlpha(0.35f)).Outline(Rgba::Hex(0x2D5A00), 3));
        p.Circle({11, 21}, 3.5f, Brush::Fill(palette::white.WithAlpha(0.85f)));
    });
}

}  // namespace content
