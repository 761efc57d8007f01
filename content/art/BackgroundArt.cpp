/*
 * Paints one 1024 × 512 picture for each of three lands. AddBackgroundArt hands Meadow, Desert and
 * Snow to the ArtBook as recipes to be run later with a Painter. Each begins with Sky, which
 * covers the whole picture, and then works from back to front, since later shapes cover earlier
 * ones. Coordinates are pixels with y growing upwards. Each land's main colours sit in a constant
 * Land, which BackgroundSkyTop reads too.
 */
#include "content/art/BackgroundArt.h"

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

constexpr int kWidth = 1024;
constexpr int kHeight = 512;

// The constants below fill this by position, so the field order matters. Meadow and Desert paint
// the rear ridge in farShade and the front one in far; Snow uses far for its peaks and farShade
// for the ridge before them.
struct Land {
    Rgba skyTop, skyHorizon, sun, far, farShade;
    float sunX, sunY, sunRadius;
};

const Land kMeadow{palette::skyTop, palette::skyHorizon,  Rgba::Hex(0xFFF4B8), palette::mountainsFar,
                   Rgba::Hex(0x94A3B8), 820, 400, 42};
const Land kDesert{Rgba::Hex(0xF4A261), Rgba::Hex(0xFFE8C2), Rgba::Hex(0xFFF1C1), Rgba::Hex(0xC9793B),
                   Rgba::Hex(0xDDA15E), 300, 230, 70};
// The snowfields by night: the "sun" is the moon.
const Land kSnow{Rgba::Hex(0x1B263B), Rgba::Hex(0x415A77), Rgba::Hex(0xF1FAEE), Rgba::Hex(0x778DA9),
                 Rgba::Hex(0x5C6F8A), 200, 410, 30};

void Sky(Painter& p, const Land& land) {
    p.Rect({0, 0}, {kWidth, kHeight},
           Brush::Fill(Paint::Linear({0, kHeight}, land.skyTop, {0, 0}, land.skyHorizon)));
    // A soft halo, then the disc.
    p.Circle({land.sunX, land.sunY}, land.sunRadius * 2.2f,
             Brush::Fill(Paint::Radial({land.sunX, land.sunY}, land.sunRadius * 2.2f,
                                       land.sun.WithAlpha(0.35f), land.sun.WithAlpha(0))));
    p.Circle({land.sunX, land.sunY}, land.sunRadius, Brush::Fill(land.sun));
}

void Cloud(Painter& p, Vec2 at, float size, Rgba colour) {
    p.Ellipse(at, {size * 1.6f, size * 0.55f}, Brush::Fill(colour));
    p.Circle({at.x - size * 0.55f, at.y + size * 0.2f}, size * 0.5f, Brush::Fill(colour));
    p.Circle({at.x + size * 0.25f, at.y + size * 0.35f}, size * 0.65f, Brush::Fill(colour));
}

/// A ridge line across the picture from a sum of waves; filled below.
void Ridge(Painter& p, float base, float amplitude, std::vector<float> waves, float phase, Rgba colour) {
    auto y = [=](float x) {
        float h = base;
        float k = 1;
        for (float w : waves) {
            // Each further wave is half as high as the one before. Meadow's rear ridge, with base
            // 150 and amplitude 60, adds at most 60 + 30 + 15 = 105, so it stays between 45 and
            // 255.
            h += amplitude * k * std::sin(2 * engine::math::Pi * w * x / kWidth + phase * k);
            k *= 0.5f;
        }
        return h;
    };
    // The shape is filled where the function is negative, which is below the line: with the ridge
    // at 150, a point at y = 140 gives -10.
    p.Shape(
        {0, 0}, {kWidth, kHeight}, [&](Vec2 q) { return q.y - y(q.x); }, Brush::Fill(colour));
}

void Meadow(Painter& p) {
    const Land& land = kMeadow;
    Sky(p, land);
    Rgba cloud = palette::white.WithAlpha(0.9f);
    Cloud(p, {180, 420}, 40, cloud);
    Cloud(p, {520, 460}, 30, cloud);
    Cloud(p, {690, 350}, 24, cloud.WithAlpha(0.7f));
    Ridge(p, 150, 60, {2, 5, 13}, 0.7f, land.farShade);
    Ridge(p, 110, 40, {3, 7}, 2.0f, land.far);
}

void Desert(Painter& p) {
    const Land& land = kDesert;
    Sky(p, land);
    // Flat-topped mesas far away.
    Rgba mesa = Rgba::Hex(0xB5654A);
    p.Polygon({{60, 0}, {110, 210}, {250, 218}, {300, 0}}, Brush::Fill(mesa));
    p.Polygon({{640, 0}, {690, 170}, {760, 176}, {820, 0}}, Brush::Fill(mesa));
    p.Polygon({{860, 0}, {900, 250}, {990, 246}, {1024, 120}, {1024, 0}}, Brush::Fill(mesa.WithAlpha(0.85f)));
    // Painted after the mesas to hide their feet at y = 0: this ridge stays at or above 90 - 28 -
    // 14 = 48.
    Ridge(p, 90, 28, {2, 5}, 1.1f, land.farShade);
    Ridge(p, 60, 18, {3, 8}, 2.6f, land.far);
}

void Snow(Painter& p) {
    const Land& land = kSnow;
    Sky(p, land);
    // Stars in the upper sky, by a fixed pattern, some brighter than others.
    for (int i = 0; i < 60; ++i) {
        float x = std::fmod(static_cast<float>(i) * 211.7f + 37, static_cast<float>(kWidth));
        // The remainder stays below 202, so star centres lie from 300 to under 502. Star 5 lands
        // at x = 1095.5 - 1024 = 71.5 and y = 300 + 67.5 = 367.5.
        float y = 300 + std::fmod(static_cast<float>(i) * 53.9f, static_cast<float>(kHeight - 310));
        p.Circle({x, y}, i % 5 == 0 ? 2.0f : 1.2f, Brush::Fill(palette::white.WithAlpha(i % 5 == 0 ? 0.9f : 0.55f)));
    }
    // Peaks with snow caps: the cap is the same triangle, clipped to its top part.
    struct Peak {
        float x, width, height;
    };
    for (Peak k : {Peak{150, 360, 330}, Peak{470, 420, 390}, Peak{820, 380, 300}}) {
        Vec2 top{k.x, k.height}, left{k.x - k.width / 2, 0}, right{k.x + k.width / 2, 0};
        p.Polygon({left, top, right}, Brush::Fill(land.far));
        float f = 0.3f;
        // Both corners lie 30% of the way down the sides, so the cap fits the slopes exactly. The
        // first peak, 360 wide and 330 high, gets (96, 231) and (204, 231).
        Vec2 capL{top.x + (left.x - top.x) * f, top.y * (1 - f)},
            capR{top.x + (right.x - top.x) * f, top.y * (1 - f)};
        p.Polygon({capL, top, capR, {top.x + 12, capL.y + 14}, {top.x - 20, capL.y + 6}},
                  Brush::Fill(Rgba::Hex(0xE0FBFC)));
    }
    Ridge(p, 80, 22, {2, 6}, 0.4f, land.farShade);
    // Falling flakes, placed by a fixed pattern so the picture is the same every time.
    for (int i = 0; i < 90; ++i) {
        float x = std::fmod(static_cast<float>(i) * 137.5f, static_cast<float>(kWidth));
        float y = 40 + std::fmod(static_cast<float>(i) * 71.3f, static_cast<float>(kHeight - 60));
        p.Circle({x, y}, 1.5f + static_cast<float>(i % 3), Brush::Fill(palette::white.WithAlpha(0.8f)));
    }
}

}  // namespace

void AddBackgroundArt() {
    SpriteOptions o;
    o.pivot = {0.5f, 0};
    o.pixelsPerUnit = 64;  // 16 × 8 world units: wider and taller than the view
    ArtBook::Add("background/meadow", kWidth, kHeight, Meadow, o);
    ArtBook::Add("background/desert", kWidth, kHeight, Desert, o);
    ArtBook::Add("background/snow", kWidth, kHeight, Snow, o);
}

// Returns the colour Sky puts at the upper end of its gradient, so a sky continued above the
// picture joins it without a step.
Rgba BackgroundSkyTop(const std::string& land) {
    if (land == "desert") return kDesert.skyTop;
    if (land == "snow") return kSnow.skyTop;
    return kMeadow.skyTop;
}

}  // namespace content
