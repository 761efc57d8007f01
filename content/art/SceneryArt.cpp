#include "content/art/SceneryArt.h"

#include <algorithm>
#include <cmath>
#include <string>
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

constexpr float kTwoPi = 2 * engine::math::Pi;

/// A row of hills whose outline repeats exactly over the sprite's width, so it tiles seamlessly.
void AddHills(const std::string& name, int width, int height, Rgba colour, float base, float amplitude,
              std::vector<int> waves, float phase) {
    SpriteOptions o;
    o.pivot = {0.5f, 0};
    ArtBook::Add(
        name, width, height,
        [=](Painter& p) {
            // The painter asks at pixel centres: the ridge is worked out once for each column.
            std::vector<float> ridgeAt(static_cast<size_t>(width));
            for (int column = 0; column < width; ++column) {
                const float x = column + 0.5f;
                float y = base;
                float k = 1;
                for (int w : waves) {
                    y += amplitude * k *
                         std::sin(kTwoPi * static_cast<float>(w) * x / static_cast<float>(width) + phase * k);
                    k *= 0.55f;
                }
                ridgeAt[static_cast<size_t>(column)] = y;
            }
            auto ridge = [&](float x) { return ridgeAt[static_cast<size_t>(std::clamp(static_cast<int>(x), 0, width - 1))]; };
            p.Shape(
                {0, 0}, {static_cast<float>(width), static_cast<float>(height)},
                [&](Vec2 q) { return q.y - ridge(q.x); }, Brush::Fill(colour));
            // A lighter crest line gives the rows depth without outlines.
            Rgba crest{std::fmin(colour.r * 1.12f, 1.0f), std::fmin(colour.g * 1.12f, 1.0f),
                       std::fmin(colour.b * 1.12f, 1.0f), 1};
            p.Shape(
                {0, 0}, {static_cast<float>(width), static_cast<float>(height)},
                [&](Vec2 q) { return std::fabs(q.y - ridge(q.x) + 3) - 2.5f; }, Brush::Fill(crest));
        },
        o);
}

/// The colours of a land's ground strip: its top layer, the edge under it, and the earth from top to
/// bottom.
struct GroundColours {
    Rgba top, edge, earthTop, earthBottom;
};

/// A ground strip that tiles sideways: the land's top layer over a band of earth, with pebbles.
void AddGround(const char* name, GroundColours c) {
    SpriteOptions top;
    top.pivot = {0.5f, 1};
    ArtBook::Add(
        name, 256, 128,
        [c](Painter& p) {
            p.Rect({0, 0}, {256, 128}, Brush::Fill(Paint::Linear({0, 128}, c.earthTop, {0, 0}, c.earthBottom)));
            p.Rect({0, 104}, {256, 128}, Brush::Fill(c.top));
            p.Rect({0, 100}, {256, 106}, Brush::Fill(c.edge));
            // Pebbles at fixed places so the strip tiles.
            for (int i = 0; i < 9; ++i) {
                float x = 14.0f + static_cast<float>(i) * 28.0f,
                      y = 28.0f + static_cast<float>((i * 37) % 60);
                p.Ellipse({x, y}, {5, 3}, Brush::Fill(c.edge.WithAlpha(0.6f)));
            }
        },
        top);
}

}  // namespace

void AddOtherLandsSceneryArt() {
    // The desert's dunes at dusk and the snowfields' white drifts, on the same outlines.
    AddHills("world/hills-far-desert", 512, 160, Rgba::Hex(0xB5838D), 100, 34, {2, 5, 11}, 0.4f);
    AddHills("world/hills-desert", 512, 128, Rgba::Hex(0xDDA15E), 74, 20, {3, 7}, 1.3f);
    AddHills("world/hills-near-desert", 512, 96, Rgba::Hex(0xE9C46A), 52, 14, {2, 9}, 2.1f);
    AddHills("world/hills-far-snow", 512, 160, Rgba::Hex(0x8DA9C4), 100, 34, {2, 5, 11}, 0.4f);
    AddHills("world/hills-snow", 512, 128, Rgba::Hex(0xC9D6E3), 74, 20, {3, 7}, 1.3f);
    AddHills("world/hills-near-snow", 512, 96, Rgba::Hex(0xEEF3F8), 52, 14, {2, 9}, 2.1f);
    AddGround("world/ground-desert",
              {Rgba::Hex(0xE9C46A), Rgba::Hex(0xC8963E), Rgba::Hex(0xD4A373), Rgba::Hex(0x9C6B30)});
    AddGround("world/ground-snow",
              {Rgba::Hex(0xF1F5F9), Rgba::Hex(0xB8C7D9), Rgba::Hex(0x7D8FA3), Rgba::Hex(0x4A5668)});
}

void AddSceneryArt() {
    // A plain gradient, stretched over the screen: 8×256 pixels at 50 a unit make the same 0.16×5.12
    // units as 16×512 at 100, and leave room on the first atlas page for the hills beside it.
    ArtBook::Add(
        "world/sky", 8, 256,
        [](Painter& p) {
            p.Rect({0, 0}, {8, 256},
                   Brush::Fill(Paint::Linear({0, 256}, palette::skyTop, {0, 0}, palette::skyHorizon)));
        },
        {.pixelsPerUnit = 50});
    AddHills("world/hills-far", 512, 160, palette::mountainsFar, 100, 34, {2, 5, 11}, 0.4f);
    AddHills("world/hills", 512, 128, palette::hills, 74, 20, {3, 7}, 1.3f);
    AddHills("world/hills-near", 512, 96, palette::hillsNear, 52, 14, {2, 9}, 2.1f);

    AddGround("world/ground", {palette::grass, palette::grassEdge, palette::earth, Rgba::Hex(0x8A4F1C)});

    ArtBook::Add("world/stone", 64, 64, [](Painter& p) {
        p.RoundedRect({1, 1}, {63, 63}, 6,
                      Brush::Fill(Paint::Linear({0, 63}, palette::stoneLight, {0, 1}, palette::stoneDark))
                          .Outline(palette::mortar, 3));
        p.Line({12, 50}, {24, 46}, 2, palette::stoneLight.WithAlpha(0.8f));
    });
    SpriteOptions battlement;
    battlement.pivot = {0.5f, 0};
    ArtBook::Add(
        "world/battlement", 64, 40,
        [](Painter& p) {
            p.RoundedRect({1, 1}, {63, 39}, 5,
                          Brush::Fill(Paint::Linear({0, 39}, palette::stoneLight, {0, 1}, palette::stoneDark))
                              .Outline(palette::mortar, 3));
        },
        battlement);
    SpriteOptions banner;
    banner.pivot = {0.5f, 1};
    ArtBook::Add(
        "world/banner", 40, 80,
        [](Painter& p) {
            p.Polygon({{2, 78}, {38, 78}, {38, 6}, {20, 20}, {2, 6}},
                      Brush::Fill(palette::player).Outline(Rgba::Hex(0x1D3557), 3));
            p.Polygon(Painter::StarPoints({20, 52}, 10, 4.5f, 5), Brush::Fill(palette::gold));
        },
        banner);
    ArtBook::Add("world/coin", 40, 40, [](Painter& p) {
        p.Circle({20, 20}, 18, Brush::Fill(palette::gold).Outline(palette::goldOutline, 3));
        p.Circle({20, 20}, 10, Brush::Stroke(palette::goldOutline, 2));
    });
}

}  // namespace content
