/*
 * Draws the shots from simple shapes and files them in the art book under "projectile/" names,
 * each with its pixel size and a paint callback. Coordinates are pixels of the picture itself,
 * with y running up, and later shapes cover earlier ones, so the order of the calls in a callback
 * is part of the drawing. The two arrows share one function and differ only in the head and the
 * marks near it.
 */
#include "content/projectiles/ProjectileArt.h"

#include <cmath>

#include "content/art/Palette.h"
#include "engine/render/ArtBook.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Brush;
using engine::Paint;
using engine::Painter;
using engine::Rgba;
using engine::Vec2;

// Scales the colour channels and keeps the alpha, so k below 1 darkens without making the colour
// clearer: with k = 0.55 a channel of 0.8 becomes 0.44.
Rgba Shade(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

const Rgba kShaft = Rgba::Hex(0x9C5A1E);
// The bullet and the dart share these two colours, so a change here recolours both.
const Rgba kGunnerPurple = Rgba::Hex(0x9D4EDD);
const Rgba kGunnerDark = Rgba::Hex(0x5A189A);

/// A 64×16 arrow, tip at the right edge: blue fletching, a wooden shaft, a stone head.
void DrawArrow(Painter& p, bool bloody) {
    const Brush vane = Brush::Fill(palette::player).Outline(Shade(palette::player, 0.55f), 1.2f);
    // The two vanes mirror each other about y = 8, the middle of the picture: 8.5 pairs with 7.5,
    // and 15 with 1.
    p.Polygon({{1, 8.5f}, {5, 15}, {17, 15}, {14, 8.5f}}, vane);
    p.Polygon({{1, 7.5f}, {5, 1}, {17, 1}, {14, 7.5f}}, vane);
    p.Capsule({3, 8}, {52, 8}, 1.9f, Brush::Fill(kShaft).Outline(Shade(kShaft, 0.55f), 0.9f));
    p.Line({3, 8}, {6, 8}, 2.2f, palette::panelBorder);  // the nock
    Rgba head = bloody ? palette::enemy : palette::stoneLight;
    // The fourth point cuts a notch into the back of the head at x = 50.5. The shaft runs on to x
    // = 52, so no gap shows between the two.
    p.Polygon({{47, 2.5f}, {63.5f, 8}, {47, 13.5f}, {50.5f, 8}},
              Brush::Fill(head).Outline(palette::mortar, 1.3f));
    if (bloody) {
        p.Circle({44, 5.5f}, 1.8f, Brush::Fill(Shade(palette::enemy, 0.8f)));
        p.Circle({40, 6.2f}, 1.2f, Brush::Fill(Shade(palette::enemy, 0.8f)));
        p.Line({45, 9.8f}, {52, 9.8f}, 1.6f, Shade(palette::enemy, 0.9f));
    } else {
        p.Line({50, 9.5f}, {58, 8.6f}, 1.2f, palette::white.WithAlpha(0.7f));  // a glint on the head
    }
}

}  // namespace

void AddProjectileArt() {
    static bool done = false;
    if (done) return;
    done = true;

    ArtBook::Add("projectile/arrow", 64, 16, [](Painter& p) { DrawArrow(p, false); });
    ArtBook::Add("projectile/arrow-blood", 64, 16, [](Painter& p) { DrawArrow(p, true); });

    // A glowing slug with a short streak behind it.
    ArtBook::Add("projectile/bullet", 32, 14, [](Painter& p) {
        // The streak goes from clear at the tail to 0.8 alpha at x = 20. The slug drawn next
        // reaches back to 16 - 5 = 11 and hides the streak's bright end.
        p.Capsule({2, 7}, {20, 7}, 2.2f,
                  Brush::Fill(Paint::Linear({2, 7}, kGunnerPurple.WithAlpha(0), {20, 7},
                                            kGunnerPurple.WithAlpha(0.8f))));
        p.Capsule(
            {16, 7}, {25, 7}, 5,
            Brush::Fill(Paint::Radial({24, 8}, 7, palette::white, kGunnerPurple)).Outline(kGunnerDark, 1.4f));
    });
    // The exploding kind: a dart with a burning tip.
    ArtBook::Add("projectile/dart", 40, 14, [](Painter& p) {
        p.Polygon({{2, 7}, {7, 12}, {12, 7}, {7, 2}}, Brush::Fill(kGunnerPurple).Outline(kGunnerDark, 1.2f));
        p.Capsule({6, 7}, {30, 7}, 2.2f, Brush::Fill(palette::stoneDark).Outline(palette::mortar, 1));
        p.Circle({32, 7}, 5.5f,
                 Brush::Fill(Paint::Radial({33, 7}, 5.5f, palette::lightning, palette::fire))
                     .Outline(Shade(palette::fire, 0.6f), 1.2f));
    });
    // An iron ball with the grenadier's orange band and a fuse.
    ArtBook::Add("projectile/grenade", 32, 32, [](Painter& p) {
        p.RoundedRect({12, 22}, {20, 27}, 1.5f, Brush::Fill(palette::mortar));
        p.Capsule({16, 27}, {21, 31}, 1.3f, Brush::Fill(palette::grassEdge));
        p.Circle({16, 13}, 11.5f,
                 Brush::Fill(Paint::Radial({12, 17}, 13, palette::stoneLight, palette::stoneDark))
                     .Outline(palette::mortar, 1.8f));
        p.Shape(
            {4, 9}, {28, 16},
            [](Vec2 q) {
                // A signed distance, negative inside. Taking the larger of two distances keeps
                // only what lies in both the strip around y = 12.5 and the disc of radius 10.5. At
                // (16, 12.5) it is max(-2.2, -10) = -2.2, inside; at (28, 13) it is max(-1.7, 1.5)
                // = 1.5, outside.
                return std::fmax(std::fabs(q.y - 12.5f) - 2.2f, std::hypot(q.x - 16, q.y - 13) - 10.5f);
            },
            Brush::Fill(palette::fire));
        // The rim is stroked a second time because the band was painted after the ball; this tucks
        // the band's ends under it.
        p.Circle({16, 13}, 11.5f, Brush::Stroke(palette::mortar, 1.8f));
        p.Circle({11.5f, 18}, 2.5f, Brush::Fill(palette::white.WithAlpha(0.5f)));
    });
}

}  // namespace content
