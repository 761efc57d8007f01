#include "content/wall/WallArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
using engine::Vec2;

constexpr int kWidth = 256;
constexpr int kHeight = 320;
constexpr float kLeft = 28;  // the body's sides, 2 units apart
constexpr float kRight = 228;
constexpr float kTop = 250;  // the walkway
constexpr float kMerlonHeight = 34;

enum State { kIntact = 0, kCracked = 1, kBroken = 2, kRubble = 3 };

/// What each wall level adds.
struct Style {
    int courses;
    int merlons;
    int banners;
    int bands;
    bool plinth;
    bool buttress;
    bool flag;
    bool goldRivets;
};

Style StyleOf(int level) {
    static const Style styles[WallArt::kLevels] = {
        {5, 3, 0, 0, false, false, false, false}, {6, 4, 0, 0, true, false, false, false},
        {6, 4, 1, 0, true, false, false, false},  {7, 4, 1, 2, true, false, false, false},
        {7, 5, 2, 2, true, true, false, false},   {8, 5, 2, 3, true, true, true, true},
    };
    return styles[std::clamp(level, 0, WallArt::kLevels - 1)];
}

/// The same cracks and rubble every time a picture is drawn, and different ones on every level.
class Dice {
  public:
    explicit Dice(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    float Next() {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>((s >> 8) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

  private:
    uint32_t s;
};

Rgba Mix(Rgba a, Rgba b, float t) {
    return Rgba::Lerp(a, b, t);
}

Rgba StoneShade(Dice& dice) {
    return Mix(palette::stoneLight, palette::stoneDark, dice.Range(0.0f, 0.45f));
}

/// A block of stone: a face lit from above, a darker foot and a mortar outline.
void Block(Painter& p, Vec2 min, Vec2 max, Rgba shade) {
    Rgba dark = Mix(shade, palette::stoneDark, 0.55f);
    p.RoundedRect(
        min, max, 3,
        Brush::Fill(Paint::Linear({0, max.y}, shade, {0, min.y}, dark)).Outline(palette::mortar, 2));
    if (max.x - min.x > 14 && max.y - min.y > 10)
        p.Line({min.x + 5, max.y - 5}, {std::min(max.x - 6, min.x + 22), max.y - 5}, 2,
               palette::stoneLight.WithAlpha(0.55f));
}

std::vector<Vec2> RotatedRect(Vec2 centre, Vec2 half, float degrees) {
    float c = std::cos(degrees * engine::math::Deg2Rad), s = std::sin(degrees * engine::math::Deg2Rad);
    std::vector<Vec2> out;
    for (Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        Vec2 d{k.x * half.x, k.y * half.y};
        out.push_back({centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c});
    }
    return out;
}

/// A crack: a jagged dark line that forks once.
void Crack(Painter& p, Dice& dice, Vec2 start, float length, float heading) {
    Vec2 at = start;
    float step = length / 5;
    for (int i = 0; i < 5; ++i) {
        float a = (heading + dice.Range(-35, 35)) * engine::math::Deg2Rad;
        Vec2 next{at.x + std::cos(a) * step, at.y + std::sin(a) * step};
        p.Line(at, next, 5.0f - 0.6f * static_cast<float>(i), palette::mortar);
        if (i == 2) {
            float b =
                (heading + dice.Range(40, 70) * (dice.Next() < 0.5f ? -1.0f : 1.0f)) * engine::math::Deg2Rad;
            p.Line(next, {next.x + std::cos(b) * step * 1.4f, next.y + std::sin(b) * step * 1.4f}, 2.6f,
                   palette::mortar);
        }
        at = next;
    }
}

/// The courses of the body from `bottom` up to `top`, each offset by half a block from the one below.
/// Holes are blocks knocked out, showing the dark core.
void Courses(Painter& p, Dice& dice, const Style& style, float bottom, float top, int holes) {
    float h = (top - bottom) / static_cast<float>(style.courses);
    int perCourse = std::max(3, style.courses - 2);
    float w = (kRight - kLeft) / static_cast<float>(perCourse);
    std::vector<std::pair<int, int>> knocked;
    for (int i = 0; i < holes; ++i)
        knocked.push_back({1 + static_cast<int>(dice.Next() * static_cast<float>(style.courses - 2)),
                           static_cast<int>(dice.Next() * static_cast<float>(perCourse))});
    for (int row = 0; row < style.courses; ++row) {
        float y0 = bottom + h * static_cast<float>(row), y1 = y0 + h;
        float offset = row % 2 ? -w * 0.5f : 0.0f;
        for (int col = 0; col <= perCourse; ++col) {
            float x0 = std::max(kLeft, kLeft + offset + w * static_cast<float>(col));
            float x1 = std::min(kRight, kLeft + offset + w * static_cast<float>(col + 1));
            if (x1 - x0 < 2) continue;
            bool hole = std::find(knocked.begin(), knocked.end(), std::make_pair(row, col)) != knocked.end();
            Rgba shade = StoneShade(dice);
            if (hole)
                p.RoundedRect(
                    {x0 + 1, y0 + 1}, {x1 - 1, y1 - 1}, 3,
                    Brush::Fill(Mix(palette::mortar, palette::black, 0.3f)).Outline(palette::mortar, 2));
            else
                Block(p, {x0, y0}, {x1, y1}, shade);
        }
    }
}

void Plinth(Painter& p) {
    p.RoundedRect({kLeft - 8, 0}, {kRight + 8, 22}, 4,
                  Brush::Fill(Paint::Linear({0, 22}, palette::stoneDark, {0, 0},
                                            Mix(palette::stoneDark, palette::mortar, 0.5f)))
                      .Outline(palette::mortar, 2));
}

void Buttress(Painter& p, Dice& dice) {
    p.Polygon({{kRight - 4, 0}, {kRight + 24, 0}, {kRight + 24, 26}, {kRight - 4, 120}},
              Brush::Fill(Paint::Linear({0, 120}, StoneShade(dice), {0, 0}, palette::stoneDark))
                  .Outline(palette::mortar, 3));
    for (float y : {30.0f, 62.0f, 94.0f})
        p.Line({kRight, y}, {kRight + 22 - (y - 26) * 0.27f, y}, 2, palette::mortar);
}

/// The battlements on the walkway; `broken` leaves jagged stubs of some and none of others.
void Merlons(Painter& p, Dice& dice, const Style& style, bool broken) {
    int n = style.merlons;
    float w = (kRight - kLeft) / static_cast<float>(2 * n - 1);
    // The walkway's lip under them.
    p.RoundedRect({kLeft - 6, kTop - 10}, {kRight + 6, kTop + 4}, 3,
                  Brush::Fill(palette::stoneDark).Outline(palette::mortar, 2));
    for (int i = 0; i < n; ++i) {
        float x0 = kLeft + w * static_cast<float>(2 * i), x1 = x0 + w;
        if (!broken) {
            Block(p, {x0, kTop + 2}, {x1, kTop + kMerlonHeight}, StoneShade(dice));
            continue;
        }
        if (i % 2 == 1 && n > 3) continue;  // knocked clean off
        float h = dice.Range(8, kMerlonHeight * 0.6f);
        std::vector<Vec2> stub = {{x0, kTop + 2}, {x1, kTop + 2}, {x1, kTop + h * dice.Range(0.4f, 1.0f)}};
        for (int k = 3; k >= 1; --k)
            stub.push_back({x0 + (x1 - x0) * static_cast<float>(k) / 4, kTop + h * dice.Range(0.5f, 1.2f)});
        stub.push_back({x0, kTop + h * dice.Range(0.4f, 1.0f)});
        p.Polygon(stub, Brush::Fill(StoneShade(dice)).Outline(palette::mortar, 2));
    }
}

void Bands(Painter& p, const Style& style, int state) {
    Rgba iron = Rgba::Hex(0x3D4451);
    Rgba rivet = style.goldRivets ? palette::gold : palette::stoneLight;
    for (int b = 0; b < style.bands; ++b) {
        float y =
            40 + (kTop - 80) * static_cast<float>(b) / std::max(1.0f, static_cast<float>(style.bands - 1));
        if (style.bands == 1) y = kTop * 0.5f;
        float x1 = kRight + 2;
        if (state == kBroken && b == style.bands - 1) x1 = kLeft + (kRight - kLeft) * 0.55f;  // torn off
        p.RoundedRect({kLeft - 2, y - 5}, {x1, y + 5}, 2, Brush::Fill(iron).Outline(palette::mortar, 1.5f));
        for (float x = kLeft + 10; x < x1 - 4; x += 28) p.Circle({x, y}, 2.6f, Brush::Fill(rivet));
    }
}

/// A long banner hanging from the walkway with a star; torn short when the wall is breaking.
void Banner(Painter& p, float centreX, bool torn) {
    float top = kTop - 12, bottom = torn ? kTop - 70 : kTop - 100;
    std::vector<Vec2> cloth = {{centreX - 16, top}, {centreX + 16, top}, {centreX + 16, bottom}};
    if (torn) {
        cloth.push_back({centreX + 6, bottom + 12});
        cloth.push_back({centreX - 2, bottom - 4});
        cloth.push_back({centreX - 10, bottom + 16});
    } else {
        cloth.push_back({centreX, bottom + 16});
    }
    cloth.push_back({centreX - 16, bottom});
    p.Polygon(cloth, Brush::Fill(palette::player).Outline(Rgba::Hex(0x1D3557), 2.5f));
    p.Rect({centreX - 18, top - 2}, {centreX + 18, top + 4}, Brush::Fill(palette::goldOutline));
    p.Polygon(Painter::StarPoints({centreX, top - 30}, 10, 4.5f, 5), Brush::Fill(palette::gold));
}

void Flag(Painter& p) {
    float x = (kLeft + kRight) * 0.5f;
    p.Line({x, kTop + kMerlonHeight - 4}, {x, kHeight - 4}, 3, palette::mortar);
    p.Polygon({{x + 1, kHeight - 6}, {x + 38, kHeight - 14}, {x + 1, kHeight - 24}},
              Brush::Fill(palette::player).Outline(Rgba::Hex(0x1D3557), 2));
    p.Circle({x, kHeight - 4}, 3, Brush::Fill(palette::gold));
}

/// What is left when the wall has fallen: the stump of the lowest courses and a heap of broken stone.
void Rubble(Painter& p, Dice& dice, const Style& style) {
    if (style.plinth) Plinth(p);
    std::vector<Vec2> stump = {{kLeft, 0}, {kRight, 0}};
    for (int k = 8; k >= 0; --k)
        stump.push_back({kLeft + (kRight - kLeft) * static_cast<float>(k) / 8, dice.Range(38, 78)});
    p.Polygon(stump, Brush::Fill(Paint::Linear({0, 80}, palette::stoneLight, {0, 0}, palette::stoneDark))
                         .Outline(palette::mortar, 3));
    for (float y : {26.0f, 52.0f})
        p.Line({kLeft + 2, y}, {kRight - 2, y}, 2, palette::mortar.WithAlpha(0.8f));
    // The heap: stones of every size, the big ones low, spilling out towards the enemy side.
    for (int i = 0; i < 46; ++i) {
        float t = dice.Next();
        float x = dice.Range(kLeft - 16, kRight + 24);
        float heap = 70 * (1 - std::pow(std::fabs((x - 128) / 130), 2.0f));
        float y = dice.Range(4, std::max(8.0f, heap)) * (0.6f + 0.4f * t);
        float size = dice.Range(6, 16) * (1.3f - 0.6f * y / 80);
        p.Polygon(RotatedRect({x, y}, {size, size * dice.Range(0.55f, 0.9f)}, dice.Range(-40, 40)),
                  Brush::Fill(StoneShade(dice)).Outline(palette::mortar, 2));
    }
    if (style.bands > 0)
        p.Polygon(RotatedRect({150, 30}, {40, 4.5f}, -12),
                  Brush::Fill(Rgba::Hex(0x3D4451)).Outline(palette::mortar, 1.5f));
    if (style.banners > 0)
        p.Polygon({{60, 8}, {104, 14}, {98, 24}, {70, 20}, {56, 18}},
                  Brush::Fill(palette::player).Outline(Rgba::Hex(0x1D3557), 2));
    // Dust hanging over it.
    for (int i = 0; i < 5; ++i)
        p.Circle({dice.Range(kLeft, kRight), dice.Range(70, 110)}, dice.Range(8, 16),
                 Brush::Fill(palette::stoneLight.WithAlpha(0.22f)));
}

void DrawWall(Painter& p, int level, int state) {
    Style style = StyleOf(level);
    Dice dice(static_cast<uint32_t>(level * 17 + 3));
    if (state == kRubble) {
        Rubble(p, dice, style);
        return;
    }
    if (style.buttress) Buttress(p, dice);
    float bottom = style.plinth ? 20.0f : 0.0f;
    if (style.plinth) Plinth(p);
    Courses(p, dice, style, bottom, kTop - 8, state == kBroken ? 3 : 0);
    Bands(p, style, state);
    Merlons(p, dice, style, state == kBroken);
    float span = kRight - kLeft;
    if (style.banners == 1) Banner(p, kLeft + span * 0.5f, state == kBroken);
    if (style.banners == 2) {
        Banner(p, kLeft + span * 0.27f, state == kBroken);
        Banner(p, kLeft + span * 0.73f, state == kBroken);
    }
    if (style.flag && state != kBroken) Flag(p);
    if (style.flag && state == kBroken) {
        // The pole snapped at its foot.
        float x = (kLeft + kRight) * 0.5f;
        p.Line({x, kTop + 4}, {x + 30, kTop + 24}, 3, palette::mortar);
    }

    // Damage over everything: cracks from the top and from the enemy side.
    Dice cracks(static_cast<uint32_t>(level * 31 + 7));
    if (state >= kCracked) {
        Crack(p, cracks, {kRight - 10, kTop - 20}, 90, 225);
        Crack(p, cracks, {kLeft + span * 0.45f, kTop - 8}, 80, 260);
        Crack(p, cracks, {kRight, 90}, 75, 190);
        Crack(p, cracks, {kLeft + span * 0.15f, 60}, 60, 60);
        // Chipped corners along the front edge, where the blows land.
        for (int i = 0; i < 5; ++i) {
            float y = cracks.Range(30, kTop - 30), size = cracks.Range(5, 9);
            p.Polygon({{kRight + 1, y}, {kRight + 1, y + size * 1.6f}, {kRight - size, y + size * 0.6f}},
                      Brush::Fill(Mix(palette::mortar, palette::stoneDark, 0.3f)));
        }
    }
    if (state >= kBroken) {
        Crack(p, cracks, {kLeft + span * 0.2f, kTop - 8}, 90, 285);
        Crack(p, cracks, {kRight, 170}, 80, 200);
        Crack(p, cracks, {kLeft + span * 0.7f, 30}, 60, 95);
        // Fallen chunks at the foot.
        for (int i = 0; i < 6; ++i)
            p.Polygon(RotatedRect({cracks.Range(kRight - 20, kRight + 24), cracks.Range(4, 12)},
                                  {cracks.Range(5, 9), cracks.Range(3, 6)}, cracks.Range(-30, 30)),
                      Brush::Fill(StoneShade(cracks)).Outline(palette::mortar, 1.5f));
    }
}

const char* StateName(int state) {
    switch (state) {
        case kIntact:
            return "intact";
        case kCracked:
            return "cracked";
        case kBroken:
            return "broken";
        default:
            return "rubble";
    }
}

}  // namespace

std::string WallArt::SpriteName(int level, int state) {
    return "wall/" + std::to_string(level) + "/" + StateName(state);
}

void WallArt::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SpriteOptions options;
    options.pivot = {0.5f, 0};
    options.pixelsPerUnit = 100;
    for (int level = 0; level < kLevels; ++level)
        for (int state = 0; state < kStates; ++state)
            ArtBook::Add(
                SpriteName(level, state), kWidth, kHeight,
                [level, state](Painter& p) { DrawWall(p, level, state); }, options);
}

}  // namespace content
