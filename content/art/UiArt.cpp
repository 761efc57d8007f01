/*
 * Registers the interface's pictures as recipes that draw themselves from simple shapes when the
 * art is rendered. AddUiArt is the entry point; it adds panels and bars directly, builds the
 * button faces through AddButton and AddRound, which differ only in name and colour from call to
 * call, and ends with AddIcons. Coordinates are pixels with y growing upwards, and later shapes
 * cover earlier ones. Sprites meant to stretch get their slicing border from Sliced.
 */
#include "content/art/UiArt.h"

#include <cmath>
#include <string>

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

// Must stay below the 20-pixel border given to panels and buttons, or the round corners would
// reach into the stretched part.
constexpr float kCorner = 16;
constexpr float kEdge = 3;

// The same border on all four sides. It has to exceed the corner radius and leave a middle to
// stretch: a 64-pixel button with border 20 keeps 64 - 40 = 24 pixels, a 32-pixel bar with border
// 12 keeps 8.
SpriteOptions Sliced(float border) {
    SpriteOptions o;
    o.border = {border, border, border, border};
    return o;
}

// Same arithmetic as palette::Shade; unqualified calls in this file reach this one.
Rgba Shade(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

/// A rounded button face in `colour`: lighter at the top, a darker lip at the bottom, a light edge.
void AddButton(const std::string& name, Rgba colour) {
    // The recipe runs after AddButton has returned, so it must hold the colour by value.
    ArtBook::Add(
        name, 64, 64,
        [colour](Painter& p) {
            p.RoundedRect({0, 0}, {64, 64}, kCorner, Brush::Fill(Shade(colour, 0.7f)));
            // The face starts 4 pixels up, leaving a strip of the darker shape below it as the
            // lip. The strip lies within the 20-pixel border, so it keeps its height when the
            // button stretches.
            p.RoundedRect({0, 4}, {64, 64}, kCorner,
                          Brush::Fill(Paint::Linear({0, 64}, Shade(colour, 1.12f), {0, 8}, colour))
                              .Outline(palette::panelBorder, kEdge));
        },
        Sliced(20));
}

/// A round button face (the area powers).
void AddRound(const std::string& name, Rgba colour) {
    ArtBook::Add(name, 96, 96, [colour](Painter& p) {
        p.Circle({48, 46}, 46, Brush::Fill(Shade(colour, 0.6f)));
        // The face spans y from 5 to 95 and the dark disc from 0 to 92, so the disc shows only as
        // a crescent at the bottom.
        p.Circle({48, 50}, 45,
                 Brush::Fill(Paint::Linear({48, 95}, Shade(colour, 1.15f), {48, 10}, colour))
                     .Outline(palette::panelBorder, kEdge));
    });
}

void AddIcons() {
    ArtBook::Add("icon/coin", 48, 48, [](Painter& p) {
        p.Circle({24, 24}, 22, Brush::Fill(palette::gold).Outline(palette::goldOutline, 3));
        p.Circle({24, 24}, 13, Brush::Stroke(palette::goldOutline, 2));
        p.RoundedRect({21, 15}, {27, 33}, 2, Brush::Fill(palette::goldOutline));
    });
    ArtBook::Add("icon/star", 64, 64, [](Painter& p) {
        p.Polygon(Painter::StarPoints({32, 31}, 30, 13, 5),
                  Brush::Fill(palette::gold).Outline(palette::goldOutline, 3));
    });
    ArtBook::Add("icon/exp", 48, 48, [](Painter& p) {
        p.Polygon({{24, 46}, {44, 24}, {24, 2}, {4, 24}},
                  Brush::Fill(palette::experience).Outline(Shade(palette::experience, 0.5f), 3));
        p.Polygon({{24, 38}, {34, 24}, {24, 24}}, Brush::Fill(palette::white.WithAlpha(0.6f)));
    });
    ArtBook::Add("icon/pause", 48, 48, [](Painter& p) {
        p.RoundedRect({11, 8}, {20, 40}, 3, Brush::Fill(palette::text));
        p.RoundedRect({28, 8}, {37, 40}, 3, Brush::Fill(palette::text));
    });
    ArtBook::Add("icon/speed", 48, 48, [](Painter& p) {
        p.Polygon({{6, 8}, {24, 24}, {6, 40}}, Brush::Fill(palette::text));
        p.Polygon({{24, 8}, {42, 24}, {24, 40}}, Brush::Fill(palette::text));
    });
    ArtBook::Add("icon/lightning", 64, 64, [](Painter& p) {
        p.Polygon({{36, 62}, {14, 30}, {30, 30}, {22, 2}, {50, 38}, {34, 38}, {44, 62}},
                  Brush::Fill(palette::lightning).Outline(Shade(palette::fire, 0.8f), 3));
    });
    ArtBook::Add("icon/ice", 64, 64, [](Painter& p) {
        for (int i = 0; i < 3; ++i) {
            float a = static_cast<float>(i) * engine::math::Pi / 3;
            // Three bars through the centre, 60 degrees apart, make the six arms. For i = 1 the
            // offset is about (13, 22.5), so the bar runs from (19, 9.5) to (45, 54.5).
            Vec2 d{std::cos(a) * 26, std::sin(a) * 26};
            p.Capsule(Vec2{32, 32} - d, Vec2{32, 32} + d, 4,
                      Brush::Fill(palette::ice).Outline(palette::white, 1.5f));
        }
        p.Circle({32, 32}, 7, Brush::Fill(palette::white));
    });
    ArtBook::Add("icon/poison", 64, 64, [](Painter& p) {
        p.Shape(
            {10, 2}, {54, 62},
            [](Vec2 q) {
                // A drop: a circle below, drawn to a point above.
                Vec2 c{32, 24};
                float circle = std::hypot(q.x - c.x, q.y - c.y) - 20;
                // Goes from 0 at the circle's centre height to 1 at the tip, y = 60, narrowing the
                // upper part in a straight line: its half-width is 20 at y = 24, 10 at y = 42 and
                // 0 at the tip.
                float k = engine::math::Clamp01((q.y - 24) / 36);
                float cone = std::fabs(q.x - 32) - 20 * (1 - k) - (q.y > 60 ? 99.0f : 0.0f);
                // The halves meet without a step, since at y = 24 both formulas give |x - 32| -
                // 20.
                return q.y < 24 ? circle : std::max(cone, q.y - 60);
            },
            Brush::Fill(palette::poison).Outline(Shade(palette::poison, 0.45f), 3));
        p.Circle({25, 22}, 6, Brush::Fill(palette::white.WithAlpha(0.55f)));
    });
    ArtBook::Add("icon/boost", 64, 64, [](Painter& p) {
        p.Polygon({{32, 60}, {56, 32}, {42, 32}, {42, 6}, {22, 6}, {22, 32}, {8, 32}},
                  Brush::Fill(palette::gold).Outline(palette::goldOutline, 3));
    });
    ArtBook::Add("icon/bow", 64, 64, [](Painter& p) {
        p.Shape(
            {8, 2}, {44, 62},
            [](Vec2 q) {
                // A ring around (6, 32) of radius 34, 3 pixels to either side, so the bow's belly
                // spans x from 37 to 43 at mid-height. Taking the maximum with 6 - x keeps only
                // the part right of the centre.
                float ring = std::fabs(std::hypot(q.x - 6, q.y - 32) - 34) - 3;
                return std::max(ring, 6 - q.x);
            },
            Brush::Fill(Shade(palette::earth, 0.9f)));
        p.Line({9, 4}, {9, 60}, 2, palette::text);
        p.Line({9, 32}, {58, 32}, 3, palette::stoneDark);
        p.Polygon({{62, 32}, {52, 38}, {52, 26}}, Brush::Fill(palette::stoneLight));
    });
}

}  // namespace

void AddUiArt() {
    ArtBook::Add(
        "ui/panel", 64, 64,
        [](Painter& p) {
            p.RoundedRect({0, 0}, {64, 64}, kCorner,
                          Brush::Fill(palette::panel).Outline(palette::panelBorder, kEdge));
        },
        Sliced(20));
    // A single flat colour looks the same at every size, so it needs no slicing border.
    ArtBook::Add("ui/backdrop", 8, 8, [](Painter& p) { p.Clear(palette::black); });
    AddButton("ui/button-blue", palette::player);
    AddButton("ui/button-red", palette::enemy);
    // Darkened first, so the button's lighter top comes to 0.85 × 1.12 = 0.952 of the gold and
    // stays below the full colour.
    AddButton("ui/button-gold", Shade(palette::gold, 0.85f));
    AddButton("ui/button-dark", Rgba::Hex(0x1D3557));
    AddRound("ui/round-blue", palette::player);
    AddRound("ui/round-dark", Rgba::Hex(0x1D3557));
    ArtBook::Add("ui/disc", 96, 96, [](Painter& p) { p.Circle({48, 48}, 47, Brush::Fill(palette::white)); });
    ArtBook::Add(
        "ui/bar-back", 32, 32,
        [](Painter& p) {
            p.RoundedRect({0, 0}, {32, 32}, 10,
                          Brush::Fill(palette::mortar.WithAlpha(0.85f)).Outline(palette::panelBorder, 2));
        },
        Sliced(12));
    ArtBook::Add(
        "ui/bar-fill", 24, 24,
        [](Painter& p) {
            // White fading to light grey: a colour multiplied over it keeps the shading, with the
            // lower edge at 78% of its brightness.
            p.RoundedRect(
                {0, 0}, {24, 24}, 7,
                Brush::Fill(Paint::Linear({0, 24}, palette::white, {0, 0}, Rgba{0.78f, 0.78f, 0.78f, 1})));
        },
        Sliced(8));
    ArtBook::Add("ui/knob", 32, 32, [](Painter& p) {
        p.Circle({16, 16}, 15, Brush::Fill(palette::text).Outline(palette::mortar, 3));
    });
    AddIcons();
}

}  // namespace content
