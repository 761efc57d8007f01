/*
 * Registers the drawing recipes for the world backdrops, the level badges and the menu icons in
 * the ArtBook. Register runs the three Add helpers once. The backdrop names come from Sky and
 * Hills, which the map panel also calls for its lookups, so both sides agree on them. Coordinates
 * start at the bottom left and y grows upwards.
 */
#include "content/menu/MenuArt.h"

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

// Colours of one world: the two ends of the sky gradient, then the hill rows from the horizon to
// the foreground.
struct WorldLook {
    Rgba skyTop, skyBottom, far, mid, near;
};

// Green hills by day, desert at dusk, snow at night.
const WorldLook kWorlds[MenuArt::kWorlds] = {
    {palette::skyTop, palette::skyHorizon, palette::mountainsFar, palette::hills, palette::hillsNear},
    {Rgba::Hex(0x6D597A), Rgba::Hex(0xF4A261), Rgba::Hex(0xB5651D), Rgba::Hex(0xD08C47), Rgba::Hex(0xE9C46A)},
    {Rgba::Hex(0x1B263B), Rgba::Hex(0x415A77), Rgba::Hex(0x778DA9), Rgba::Hex(0xB8D8E0), Rgba::Hex(0xE0FBFC)},
};

/// A row of rolling hills across the picture, its crest at `height` with a gentle swell. Whole
/// waves across the width, so pictures set side by side join without a step.
void HillRow(Painter& p, float width, float height, float swell, float phase, Rgba colour) {
    // The outline starts in the bottom left corner, follows the crest to the right and ends in the
    // bottom right corner, so the fill reaches the picture's lower edge.
    std::vector<Vec2> outline{{0, 0}};
    for (int i = 0; i <= 32; ++i) {
        float x = width * static_cast<float>(i) / 32;
        // The angle runs through two full turns over the width, so the crest has the same height
        // at both ends whatever the phase. With height 84 and swell 20 it moves between 64 and
        // 104.
        outline.push_back({x, height + swell * std::sin(x / width * 6.2832f * 2 + phase)});
    }
    outline.push_back({width, 0});
    p.Polygon(outline, Brush::Fill(colour));
}

// `world` counts from 1 and is not checked: 1 reads entry 0, and values outside 1 to kWorlds would
// index past the table.
void AddWorld(int world) {
    const WorldLook& w = kWorlds[world - 1];
    // The colour changes only from top to bottom, so a narrow strip is enough and can be stretched
    // sideways. The recipe captures its own copy of the look.
    ArtBook::Add(MenuArt::Sky(world), 16, 128, [w](Painter& p) {
        p.Rect({0, 0}, {16, 128}, Brush::Fill(Paint::Linear({0, 128}, w.skyTop, {0, 0}, w.skyBottom)));
    });
    ArtBook::Add(MenuArt::Hills(world), 512, 192, [w, world](Painter& p) {
        // The mesas stay between x 40 and 430 of 512, so neither touches a side edge and
        // neighbouring tiles still join.
        if (world == 2) {
            // Mesas on the horizon.
            p.Polygon({{40, 90}, {70, 150}, {160, 150}, {190, 90}}, Brush::Fill(w.far));
            p.Polygon({{300, 90}, {320, 128}, {400, 128}, {430, 90}}, Brush::Fill(w.far));
        } else {
            HillRow(p, 512, 120, 30, 0.7f, w.far);
        }
        // Painted from far to near, so each row covers the foot of the one behind it.
        HillRow(p, 512, 84, 20, 2.1f, w.mid);
        HillRow(p, 512, 44, 12, 4.0f, w.near);
    });
}

void AddBadges() {
    ArtBook::Add("map/badge", 128, 128, [](Painter& p) {
        // This disc reaches down to y 2 and the plate over it only to y 10, which leaves a dark
        // lip below the plate.
        p.Circle({64, 60}, 58, Brush::Fill(palette::mortar));
        p.Circle({64, 66}, 56,
                 Brush::Fill(Paint::Linear({64, 122}, palette::stoneLight, {64, 10}, palette::stoneDark))
                     .Outline(palette::mortar, 5));
        p.Circle({64, 66}, 40, Brush::Stroke(palette::stoneDark.WithAlpha(0.6f), 3));
    });
    ArtBook::Add("map/ring", 160, 160, [](Painter& p) {
        // A glow around the badge that leaves the badge itself clear.
        p.Circle({80, 80}, 74, Brush::Stroke(palette::gold.WithAlpha(0.25f), 10));
        // The strokes go from wide and faint at radius 74 to narrow and solid at 66, so the glow
        // fades outwards.
        p.Circle({80, 80}, 70, Brush::Stroke(palette::gold.WithAlpha(0.5f), 6));
        p.Circle({80, 80}, 66, Brush::Stroke(palette::gold, 5));
    });
    ArtBook::Add("map/lock", 64, 64, [](Painter& p) {
        // The shackle is a distance function, negative inside: a ring of radius 12 around (32,
        // 40), 8 thick. Point (32, 52) gives -4 and is filled; the centre gives 8 and stays empty.
        // The body, drawn next up to y 38, hides the ring's lower part.
        p.Shape({14, 28}, {50, 62},
                [](Vec2 q) { return std::fabs(std::hypot(q.x - 32, q.y - 40) - 12) - 4; },
                Brush::Fill(palette::text).Outline(palette::mortar, 2));
        p.RoundedRect({10, 4}, {54, 38}, 6, Brush::Fill(palette::gold).Outline(palette::goldOutline, 3));
        p.Circle({32, 24}, 5, Brush::Fill(palette::goldOutline));
        p.Rect({30, 10}, {34, 22}, Brush::Fill(palette::goldOutline));
    });
    ArtBook::Add("map/pass", 128, 128, [](Painter& p) {
        p.Circle({64, 66}, 57, Brush::Stroke(palette::gold, 6));
    });
    ArtBook::Add("map/dot", 24, 24, [](Painter& p) {
        p.Circle({12, 12}, 10, Brush::Fill(palette::earth).Outline(palette::mortar.WithAlpha(0.6f), 2));
    });
}

void AddIcons() {
    // Returns a recipe for either direction from one set of points. For the left arrow x is
    // mirrored in the 64-wide picture, so the tip at 50 moves to 14.
    auto arrow = [](bool right) {
        return [right](Painter& p) {
            auto x = [right](float v) { return right ? v : 64 - v; };
            p.Polygon({{x(18), 8}, {x(50), 32}, {x(18), 56}, {x(18), 42}, {x(6), 42}, {x(6), 22}, {x(18), 22}},
                      Brush::Fill(palette::text).Outline(palette::mortar, 3));
        };
    };
    ArtBook::Add("icon/arrow-right", 64, 64, arrow(true));
    ArtBook::Add("icon/arrow-left", 64, 64, arrow(false));
    // Two plain marks for the social links: a speech bubble and a globe.
    ArtBook::Add("icon/chat", 48, 48, [](Painter& p) {
        p.RoundedRect({4, 14}, {44, 44}, 10, Brush::Fill(palette::text));
        // The tail's upper edge lies at y 16, inside the bubble that starts at 14, so the two
        // shapes merge without a gap.
        p.Polygon({{12, 16}, {10, 4}, {24, 16}}, Brush::Fill(palette::text));
        for (float cx : {14.0f, 24.0f, 34.0f}) p.Circle({cx, 29}, 3, Brush::Fill(palette::panel));
    });
    ArtBook::Add("icon/globe", 48, 48, [](Painter& p) {
        p.Circle({24, 24}, 20, Brush::Stroke(palette::text, 3));
        p.Ellipse({24, 24}, {9, 20}, Brush::Stroke(palette::text, 2.5f));
        p.Line({5, 24}, {43, 24}, 2.5f, palette::text);
        // Ten units off the centre the circle is about 17 wide to each side; these lines reach 15,
        // so they end inside it.
        p.Line({9, 34}, {39, 34}, 2, palette::text);
        p.Line({9, 14}, {39, 14}, 2, palette::text);
    });
}

}  // namespace

std::string MenuArt::Sky(int world) {
    return "map/sky-" + std::to_string(world);
}

std::string MenuArt::Hills(int world) {
    return "map/hills-" + std::to_string(world);
}

void MenuArt::Register() {
    // "map/badge" stands for the whole set, as all the recipes are added together.
    if (ArtBook::Has("map/badge")) return;
    for (int w = 1; w <= kWorlds; ++w) AddWorld(w);
    AddBadges();
    AddIcons();
}

}  // namespace content
