/*
 * Draws the battlefield's scenery in code and registers it with `ArtBook` under names that scene
 * builders later look up as strings. `AddBattlefieldArt` at the bottom is the way in: it runs the
 * helpers above it, which hand the book a size in pixels, a painting callback and, where the
 * anchor matters, a pivot. Inside a callback y grows upward from the picture's foot. Shapes are
 * painted back to front, so the order of the calls is part of the picture, and moving one earlier
 * can bury it under its neighbours.
 */
#include "content/battlefield/BattlefieldArt.h"

#include <algorithm>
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

constexpr Rgba kWood = Rgba::Hex(0x7F4F24);
constexpr Rgba kWoodDark = Rgba::Hex(0x4A2C12);
constexpr Rgba kEarthDeep = Rgba::Hex(0x8A4F1C);
constexpr Rgba kEarthBedrock = Rgba::Hex(0x5A3311);
constexpr Rgba kNavy = Rgba::Hex(0x1D3557);

// Scales brightness and leaves alpha alone. A factor above 1 lightens, and the clamp keeps a
// bright channel from passing 1: 0.9 at 1.15 would give 1.035 and becomes 1.
Rgba Shade(Rgba c, float k) {
    return {std::min(c.r * k, 1.0f), std::min(c.g * k, 1.0f), std::min(c.b * k, 1.0f), c.a};
}

/// A dressed stone block: lit from above, darker below, a mortar outline, and a chipped highlight.
void Block(Painter& p, Vec2 lo, Vec2 hi, float tone) {
    Brush b = Brush::Fill(Paint::Linear({lo.x, hi.y}, Shade(palette::stoneLight, tone), {lo.x, lo.y},
                                        Shade(palette::stoneDark, tone)))
                  .Outline(palette::mortar, 2.5f);
    // The highlight below runs from 7 to 20 pixels in from the left edge, so a block of 24 pixels
    // or less goes without it instead of having it touch or cross the right edge.
    p.RoundedRect(lo, hi, 5, b);
    if (hi.x - lo.x > 24)
        p.Line({lo.x + 7, hi.y - 7}, {lo.x + 20, hi.y - 9}, 2, Shade(palette::stoneLight, 1.15f * tone));
}

/// Stable per-block variation, so the courses do not look stamped.
float Tone(int row, int col) {
    // The remainder is 0 to 96, which gives a tone from 0.9 to 1.04; row 0, column 0 hashes to 0
    // and gets 0.9. The products are formed as `int` before the cast, so rows must stay below 30
    // to avoid overflow; the wall uses rows 0 to 6.
    unsigned h = static_cast<unsigned>(row * 73856093) ^ static_cast<unsigned>(col * 19349663);
    return 0.9f + 0.14f * static_cast<float>(h % 97) / 96.0f;
}

// The pivot is the middle of the foot, so placing the object on the ground line stands the wall on
// it. `WallPicture` repeats this drawing's measures in world units; change the two together.
void AddWall() {
    SpriteOptions o;
    o.pivot = {0.5f, 0};
    ArtBook::Add(
        "battlefield/wall", 320, 340,
        [](Painter& p) {
            const float left = 10, right = 310, top = 280, course = 40, block = 64;
            // The mortar goes down first as one sheet. The blocks are inset by 1 pixel a side, so
            // what shows between two neighbours is a 2 pixel joint of this sheet.
            p.Rect({left, 0}, {right, top}, Brush::Fill(palette::mortar));
            for (int row = 0; row * course < top; ++row) {
                float y0 = static_cast<float>(row) * course, y1 = y0 + course;
                // Odd rows start half a block (32 pixels) further left, which staggers the joints.
                // Their first block begins at -22 and is cut at the wall's edge, leaving 11 to 41.
                float start = left - (row % 2 ? block * 0.5f : 0.0f);
                int col = 0;
                for (float x = start; x < right; x += block, ++col) {
                    Vec2 lo{std::max(x, left) + 1, y0 + 1}, hi{std::min(x + block, right) - 1, y1 - 1};
                    // Skips slivers left by the cut at the edges. With the present sizes the
                    // narrowest piece is the last one in an odd row, 299 to 309, which is 10 wide
                    // and still drawn.
                    if (hi.x - lo.x > 6) Block(p, lo, hi, Tone(row, col));
                }
            }
            // Light from the upper left over the whole face; the foot darkens where it meets the earth.
            p.Rect({left, 0}, {right, top},
                   Brush::Fill(Paint::Linear({left, top}, palette::white.WithAlpha(0.10f), {right, 0},
                                             palette::black.WithAlpha(0.22f))));
            // Fades out at y = 26, the top of the strip, so the darkening has no visible edge.
            p.Rect({left, 0}, {right, 26},
                   Brush::Fill(Paint::Linear({0, 26}, palette::black.WithAlpha(0), {0, 0},
                                             palette::black.WithAlpha(0.3f))));
            // Arrow slits.
            for (float x : {92.0f, 228.0f}) {
                p.RoundedRect({x - 7, 128}, {x + 7, 196}, 6,
                              Brush::Fill(palette::mortar).Outline(Shade(palette::mortar, 0.6f), 2));
                // The sill is 2 pixels wider than the slit on both sides and overlaps its lowest 2
                // pixels, so it has to be painted after it.
                p.Rect({x - 9, 124}, {x + 9, 130},
                       Brush::Fill(palette::stoneLight).Outline(palette::mortar, 1.5f));
            }
            // The walkway's cap and the battlements behind the archers.
            p.RoundedRect({2, top - 4}, {318, top + 16}, 4,
                          Brush::Fill(Paint::Linear({0, top + 16}, Shade(palette::stoneLight, 1.08f),
                                                    {0, top - 4}, palette::stoneDark))
                              .Outline(palette::mortar, 3));
            // The merlons start at 294, 2 pixels inside the cap, whose top at 296 is the walkway
            // height of 2.96 units. They end at 338, which leaves room for the outline in the 340
            // pixel picture.
            for (float x : {12.0f, 90.0f, 190.0f, 268.0f}) {
                Block(p, {x, top + 14}, {x + 40, 338}, 1.0f);
                p.Rect({x, top + 14}, {x + 40, 338},
                       Brush::Fill(Paint::Linear({x, 0}, palette::white.WithAlpha(0.08f), {x + 40, 0},
                                                 palette::black.WithAlpha(0.2f))));
            }
            // The player's banner under the cap.
            p.Polygon(
                {{138, top - 2}, {182, top - 2}, {182, 196}, {160, 212}, {138, 196}},
                Brush::Fill(Paint::Linear({138, 0}, palette::player, {182, 0}, Shade(palette::player, 0.75f)))
                    .Outline(kNavy, 3));
            p.Polygon(Painter::StarPoints({160, 246}, 12, 5.5f, 5),
                      Brush::Fill(palette::gold).Outline(palette::goldOutline, 1.5f));
        },
        o);
}

// Anchored at the top edge, so the tile hangs down from the point where it is placed.
void AddEarth() {
    SpriteOptions o;
    o.pivot = {0.5f, 1};
    // Tiles both ways: flat soil with buried stones at fixed places, so the repeats meet seamlessly.
    // Small, so that every repeat is a small quad on screen.
    ArtBook::Add(
        "battlefield/earth", 128, 128,
        [](Painter& p) {
            p.Rect({0, 0}, {128, 128}, Brush::Fill(kEarthDeep));
            p.Rect({0, 60}, {128, 62}, Brush::Fill(Shade(kEarthDeep, 0.93f)));
            // The remainders scatter the stones without a random source, so the tile comes out the
            // same on each run. Stone 3 lands at x = 9 + 111 % 110 = 10 and y = 9 + 176 % 110 =
            // 75. Centres stay within 9 to 118 and the widest radius is 7.5, which keeps the
            // stones off the tile's edges.
            for (int i = 0; i < 7; ++i) {
                float x = 9.0f + static_cast<float>((i * 37) % 110),
                      y = 9.0f + static_cast<float>((i * 53 + 17) % 110);
                Vec2 r{3.5f + static_cast<float>(i % 3) * 2.0f, 2.5f + static_cast<float>(i % 2) * 1.5f};
                // Stones 0, 3 and 6 are grey; the others are lumps of soil, lighter for odd
                // numbers and darker for even ones.
                Rgba c =
                    i % 3 == 0 ? Shade(palette::stoneDark, 0.9f) : Shade(kEarthDeep, i % 2 ? 1.22f : 0.8f);
                p.Ellipse({x, y}, r, Brush::Fill(c).Outline(Shade(kEarthBedrock, 0.8f), 1.2f));
            }
        },
        o);
}

void AddClouds() {
    // Three soft clouds on a tile that repeats sideways; nothing touches the tile's edges.
    ArtBook::Add("battlefield/clouds", 512, 160, [](Painter& p) {
        const Rgba light = palette::white.WithAlpha(0.95f), shade = Rgba::Hex(0xC9DDEA, 0.95f);
        // Puff offsets and radii are in units of `size`, so one shape serves all three clouds. A
        // cloud reaches 1.65 sizes to the left and 1.6 to the right of `at`: the first one spans
        // about 43 to 128. Keep that reach inside the tile when moving or enlarging a cloud.
        auto cloud = [&](Vec2 at, float size) {
            const Vec2 puffs[] = {{-1.1f, -0.1f}, {-0.4f, 0.35f}, {0.4f, 0.25f}, {1.1f, -0.1f}, {0, -0.2f}};
            const float radii[] = {0.55f, 0.75f, 0.65f, 0.5f, 0.7f};
            for (int i = 0; i < 5; ++i)
                p.Circle(at + puffs[i] * size + Vec2{0, -3}, radii[i] * size, Brush::Fill(shade));
            // A second loop, because the shaded puffs must all lie underneath; in a single loop a
            // later puff's shade would cover an earlier light one. The light puffs are 8% smaller
            // and sit 3 pixels higher, which leaves a bluish rim below.
            for (int i = 0; i < 5; ++i)
                p.Circle(at + puffs[i] * size, radii[i] * size * 0.92f, Brush::Fill(light));
        };
        cloud({86, 96}, 26);
        cloud({250, 46}, 16);
        cloud({410, 112}, 21);
    });
}

// Both spot pictures come from this one drawing, so swapping their sprites changes the colours
// without shifting the stone. A glow with zero alpha is skipped. The callback captures by value,
// so it does not depend on the parameters outliving this call.
void AddSpot(const char* name, Rgba ring, Rgba glow) {
    ArtBook::Add(name, 120, 56, [=](Painter& p) {
        if (glow.a > 0)
            p.Ellipse({60, 26}, {58, 26}, Brush::Fill(Paint::Radial({60, 26}, 58, glow, glow.WithAlpha(0))));
        p.Ellipse({60, 22}, {50, 17},
                  Brush::Fill(Paint::Linear({0, 39}, palette::stoneLight, {0, 5}, palette::stoneDark))
                      .Outline(palette::mortar, 3));
        p.Ellipse({60, 24}, {36, 11}, Brush::Stroke(ring, 4));
        p.Line({49, 24}, {71, 24}, 5, ring);
        p.Line({60, 18}, {60, 30}, 5, ring);
    });
}

void AddSpawnMound() {
    SpriteOptions o;
    o.pivot = {0.5f, 0};
    ArtBook::Add(
        "battlefield/spawn", 300, 210,
        [](Painter& p) {
            // A rocky mound with a dark burrow the enemies climb out of.
            p.Polygon({{8, 0}, {40, 70}, {86, 118}, {150, 136}, {214, 116}, {262, 68}, {292, 0}},
                      Brush::Fill(Paint::Linear({0, 136}, palette::stoneLight, {0, 0}, palette::stoneDark))
                          .Outline(palette::mortar, 3));
            p.Line({70, 92}, {110, 104}, 3, Shade(palette::stoneLight, 1.15f));
            p.Line({190, 100}, {226, 80}, 3, Shade(palette::stoneLight, 1.1f));
            // The ellipse is centred 8 pixels above the foot with a half height of 66, so its
            // lower part falls outside the picture and what remains is an arch 74 pixels high.
            p.Ellipse({150, 8}, {62, 66},
                      Brush::Fill(Paint::Linear({0, 74}, Shade(palette::mortar, 1.2f), {0, 0},
                                                Shade(palette::mortar, 0.6f)))
                          .Outline(Shade(palette::mortar, 0.5f), 3));
            // Covers the bottom outline of the mound and the burrow with soil. The poles come
            // afterwards and so stand in front of it.
            p.Rect({0, 0}, {300, 6}, Brush::Fill(kEarthDeep));
            // The enemy's banners on two poles.
            for (float x : {34.0f, 264.0f}) {
                p.Capsule({x, 4}, {x, 200}, 4, Brush::Fill(kWood).Outline(kWoodDark, 2));
                // The pennants point inward: the left pole at 34 has its tip at 80, the right one
                // at 264 has its tip at 218.
                p.Polygon({{x + 3, 196}, {x + (x < 150 ? 46.0f : -46.0f), 184}, {x + 3, 160}},
                          Brush::Fill(palette::enemy).Outline(Shade(palette::enemy, 0.5f), 2.5f));
            }
        },
        o);
}

void AddWindmill() {
    SpriteOptions tower;
    tower.pivot = {0.5f, 0};
    ArtBook::Add(
        "battlefield/mill", 120, 230,
        [](Painter& p) {
            p.Polygon({{18, 0}, {102, 0}, {86, 170}, {34, 170}},
                      Brush::Fill(Paint::Linear({18, 0}, Shade(palette::stoneLight, 1.1f), {102, 0},
                                                palette::stoneDark))
                          .Outline(palette::mortar, 3));
            // The roof overhangs the tower by 12 pixels a side and overlaps its top by 4, so no
            // gap shows between them.
            p.Polygon(
                {{22, 166}, {98, 166}, {60, 226}},
                Brush::Fill(Paint::Linear({22, 0}, palette::enemy, {98, 0}, Shade(palette::enemy, 0.6f)))
                    .Outline(Shade(palette::enemy, 0.4f), 3));
            p.RoundedRect({48, 0}, {72, 44}, 10, Brush::Fill(kWood).Outline(kWoodDark, 2.5f));
            p.RoundedRect({53, 100}, {67, 124}, 5,
                          Brush::Fill(palette::mortar).Outline(Shade(palette::mortar, 0.6f), 2));
        },
        tower);
    // The sails are a picture of their own so that they can turn while the tower stands still. The
    // farthest cloth corner is about 115 pixels from the hub (112 along the spar, 26 across),
    // which fits the 120 pixel half width at any angle.
    ArtBook::Add("battlefield/mill-sails", 240, 240, [](Painter& p) {
        const Vec2 hub{120, 120};
        for (int i = 0; i < 4; ++i) {
            float a = static_cast<float>(i) * engine::math::Pi * 0.5f + 0.3f;
            // `side` is `dir` turned a quarter counter-clockwise, so the cloth trails the same way
            // round on all four spars.
            Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
            Vec2 tip = hub + dir * 112;
            // Cloth on one side of each spar, with a lattice line through it.
            Vec2 a0 = hub + dir * 26, a1 = tip, b1 = tip + side * 26, b0 = a0 + side * 22;
            p.Polygon({a0, a1, b1, b0}, Brush::Fill(palette::panelBorder).Outline(kWoodDark, 2.5f));
            p.Line(a0 + side * 11, a1 + side * 13, 2, Shade(kWood, 1.2f));
            p.Capsule(hub, tip, 4, Brush::Fill(kWood).Outline(kWoodDark, 2));
        }
        // Painted last to hide where the four spars meet.
        p.Circle(hub, 12, Brush::Fill(kWood).Outline(kWoodDark, 3));
    });
}

}  // namespace

// The flag lasts as long as the process, so scenes built later can call this again without
// registering the names twice.
void AddBattlefieldArt() {
    static bool done = false;
    if (done) return;
    done = true;
    AddWall();
    AddEarth();
    AddClouds();
    AddSpot("battlefield/spot", palette::player, palette::white.WithAlpha(0));
    AddSpot("battlefield/spot-lit", palette::gold, palette::gold.WithAlpha(0.55f));
    AddSpawnMound();
    AddWindmill();
}

}  // namespace content
