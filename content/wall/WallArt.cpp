/*
 * Paints the fortress wall as sprites, one for each pair of wall level and damage state, and puts
 * them into the art book. Register adds a painting function per picture, and DrawWall does the
 * work: it looks up the level's style, then paints from back to front, with damage last. A fallen
 * wall takes a separate path and is drawn as a heap of rubble. All variation comes from number
 * generators seeded by the level, so a picture comes out the same each time. Heights are measured
 * upwards from the foot of the wall.
 */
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

constexpr int kWidth = 320;
constexpr int kHeight = 340;
// The body keeps 10 clear on each side of the 320 wide canvas, which leaves room for the plinth
// and the cap to jut out by 8.
constexpr float kLeft = 10;  // the body's sides
constexpr float kRight = 310;
constexpr float kTop = 280;     // the top of the courses; the walkway's cap sits on it
constexpr float kCapTop = 296;  // where the archers stand
constexpr float kMerlonTop = 338;
// The battlements stand between the archers' three places (a quarter, a half and three quarters
// across), so they never hide an archer's legs.
constexpr float kMerlonX[4] = {12, 90, 190, 268};
// At this width the merlons leave gaps at 52 to 90, 130 to 190 and 230 to 268, which hold the
// archers' places at 80, 160 and 240.
constexpr float kMerlonWidth = 40;
// Between the banners, which hang around 62, 160 and 258 and are 40 wide, so cloth never covers a
// slit.
constexpr float kSlitX[2] = {110, 210};

// The order matters: DrawWall compares with >=, so each state includes the damage of the one
// before.
enum State { kIntact = 0, kCracked = 1, kBroken = 2, kRubble = 3 };

/// What each wall level adds.
struct Style {
    // Must be above 3, because Courses picks the rows of its holes from a span of this number
    // minus 3.
    int courses;
    int banners;  // 1: in the middle; 2: either side; 3: all three
    int bands;
    bool plinth;
    bool slits;
    bool talus;  // a sloped apron of stone in front of the lowest courses
    bool cappedMerlons;
    bool gold;
};

// Out-of-range levels are clamped, so -1 gives the plainest wall and a number too high the
// grandest. The table needs a row for each level: a row left out would be all zeros and give a
// body without courses.
Style StyleOf(int level) {
    static const Style styles[WallArt::kLevels] = {
        {6, 0, 0, false, false, false, false, false}, {7, 0, 0, true, true, false, false, false},
        {7, 1, 0, true, true, false, true, false},    {8, 1, 2, true, true, false, true, false},
        {8, 2, 2, true, true, true, true, false},     {9, 3, 3, true, true, true, true, true},
    };
    return styles[std::clamp(level, 0, WallArt::kLevels - 1)];
}

/// The same cracks and rubble every time a picture is drawn, and different ones on every level.
class Dice {
  public:
    // Multiplying the seed spreads neighbouring levels far apart. Overflow in this class simply
    // wraps, as unsigned arithmetic does.
    explicit Dice(uint32_t seed) : s(seed * 2654435761u + 12345u) {}
    float Next() {
        s = s * 1664525u + 1013904223u;
        // Drops the lowest 8 bits, which vary least in this kind of generator, and scales the
        // other 24 to a number from 0 to 1. Both ends can occur.
        return static_cast<float>((s >> 8) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

  private:
    uint32_t s;
};

constexpr Rgba kIron = Rgba::Hex(0x3D4451);
constexpr Rgba kNavy = Rgba::Hex(0x1D3557);

Rgba Mix(Rgba a, Rgba b, float t) {
    return Rgba::Lerp(a, b, t);
}

// Goes at most 40% of the way to the dark stone colour. Each call takes one number from the dice,
// so adding or removing a call changes everything drawn after it.
Rgba StoneShade(Dice& dice) {
    return Mix(palette::stoneLight, palette::stoneDark, dice.Range(0.0f, 0.4f));
}

/// A block of stone: a face lit from above, a darker foot and a mortar outline.
void Block(Painter& p, Vec2 min, Vec2 max, Rgba shade) {
    Rgba dark = Mix(shade, palette::stoneDark, 0.55f);
    p.RoundedRect(
        min, max, 4,
        Brush::Fill(Paint::Linear({0, max.y}, shade, {0, min.y}, dark)).Outline(palette::mortar, 2.5f));
    // Small blocks get no highlight, as it would fill them. On larger ones it is up to 16 long and
    // stops 8 short of the right side.
    if (max.x - min.x > 20 && max.y - min.y > 12)
        p.Line({min.x + 6, max.y - 6}, {std::min(max.x - 8, min.x + 22), max.y - 7}, 2,
               palette::stoneLight.WithAlpha(0.6f));
}

// Takes half sizes, not full ones, and returns the corners in order around the shape, so they can
// go straight into a polygon. With half sizes 2 and 1 and a turn of 90 degrees, the lower left
// corner (-2, -1) moves to (1, -2) from the centre.
std::vector<Vec2> RotatedRect(Vec2 centre, Vec2 half, float degrees) {
    float c = std::cos(degrees * engine::math::Deg2Rad), s = std::sin(degrees * engine::math::Deg2Rad);
    std::vector<Vec2> out;
    for (Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        Vec2 d{k.x * half.x, k.y * half.y};
        out.push_back({centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c});
    }
    return out;
}

/// A crack: a jagged dark line that thins out and forks once.
void Crack(Painter& p, Dice& dice, Vec2 start, float length, float heading) {
    Vec2 at = start;
    float step = length / 5;
    for (int i = 0; i < 5; ++i) {
        // Headings are in degrees, with 0 to the right and 90 up. Each piece strays from the
        // overall heading and not from the piece before, so the crack wobbles but can't curl away.
        float a = (heading + dice.Range(-35, 35)) * engine::math::Deg2Rad;
        Vec2 next{at.x + std::cos(a) * step, at.y + std::sin(a) * step};
        // The five pieces are 5.5, 4.8, 4.1, 3.4 and 2.7 thick.
        p.Line(at, next, 5.5f - 0.7f * static_cast<float>(i), palette::mortar);
        if (i == 2) {
            // The fork leaves the end of the third piece at 40 to 70 degrees to one side, chosen
            // by a toss.
            float b =
                (heading + dice.Range(40, 70) * (dice.Next() < 0.5f ? -1.0f : 1.0f)) * engine::math::Deg2Rad;
            p.Line(next, {next.x + std::cos(b) * step * 1.4f, next.y + std::sin(b) * step * 1.4f}, 2.8f,
                   palette::mortar);
        }
        at = next;
    }
}

/// The courses of the body from `bottom` up to `top`, each offset by half a block from the one below.
/// Holes are blocks knocked out, showing the dark core.
void Courses(Painter& p, Dice& dice, const Style& style, float bottom, float top, int holes) {
    // The mortar goes down first and shows through the narrow gaps left around the blocks.
    p.Rect({kLeft, bottom}, {kRight, top}, Brush::Fill(palette::mortar));
    float h = (top - bottom) / static_cast<float>(style.courses);
    // Walls with more courses also get narrower blocks. Level 0 has 6 courses of 4 blocks, each 75
    // wide; the top level has 9 courses of 7, each about 43 wide.
    int perCourse = std::max(4, style.courses - 2);
    float w = (kRight - kLeft) / static_cast<float>(perCourse);
    std::vector<std::pair<int, int>> knocked;
    // Holes start at the second course and normally spare the top two: with 6 courses they fall in
    // rows 1 to 3, and only a draw of exactly 1 reaches row 4. Two may land on the same block,
    // which then counts once.
    for (int i = 0; i < holes; ++i)
        knocked.push_back({1 + static_cast<int>(dice.Next() * static_cast<float>(style.courses - 3)),
                           static_cast<int>(dice.Next() * static_cast<float>(perCourse))});
    for (int row = 0; row < style.courses; ++row) {
        float y0 = bottom + h * static_cast<float>(row), y1 = y0 + h;
        float offset = row % 2 ? -w * 0.5f : 0.0f;
        // One block more than fits, because odd courses start half a block to the left. With
        // blocks 75 wide, such a course begins with a half from 10 to 47.5 and ends with one from
        // 272.5 to 310.
        for (int col = 0; col <= perCourse; ++col) {
            float x0 = std::max(kLeft, kLeft + offset + w * static_cast<float>(col));
            float x1 = std::min(kRight, kLeft + offset + w * static_cast<float>(col + 1));
            // In even courses the extra block has no width left after clamping, and this skips it.
            if (x1 - x0 < 4) continue;
            bool hole = std::find(knocked.begin(), knocked.end(), std::make_pair(row, col)) != knocked.end();
            // Drawn even for a hole, so that a missing block doesn't change the shades of those
            // after it.
            Rgba shade = StoneShade(dice);
            if (hole)
                p.RoundedRect(
                    {x0 + 1, y0 + 1}, {x1 - 1, y1 - 1}, 3,
                    Brush::Fill(Mix(palette::mortar, palette::black, 0.35f)).Outline(palette::mortar, 2));
            else
                Block(p, {x0 + 1, y0 + 1}, {x1 - 1, y1 - 1}, shade);
        }
    }
    // Light from the upper left over the whole face.
    p.Rect({kLeft, bottom}, {kRight, top},
           Brush::Fill(Paint::Linear({kLeft, top}, palette::white.WithAlpha(0.08f), {kRight, bottom},
                                     palette::black.WithAlpha(0.2f))));
}

// Reaches up to 24 while the courses above it start at 22, so the overlap leaves no gap.
void Plinth(Painter& p) {
    p.RoundedRect({kLeft - 8, 0}, {kRight + 8, 24}, 4,
                  Brush::Fill(Paint::Linear({0, 24}, palette::stoneDark, {0, 0},
                                            Mix(palette::stoneDark, palette::mortar, 0.5f)))
                      .Outline(palette::mortar, 2.5f));
}

/// A sloped apron on the enemy side, where the blows land.
void Talus(Painter& p, Dice& dice) {
    p.Polygon({{kRight - 70, 0}, {kRight + 9, 0}, {kRight + 9, 26}, {kRight - 6, 92}, {kRight - 70, 92}},
              Brush::Fill(Paint::Linear({0, 92}, StoneShade(dice), {0, 0}, palette::stoneDark))
                  .Outline(palette::mortar, 3));
    // The two joints follow the slope: the apron's edge moves in by 15 over a rise of 66, about
    // 0.23 per unit, and the lines end 2 short of it.
    for (float y : {30.0f, 61.0f})
        p.Line({kRight - 68, y}, {kRight + 7 - (y - 26) * 0.23f, y}, 2, palette::mortar);
}

void Slits(Painter& p) {
    for (float x : kSlitX) {
        p.RoundedRect({x - 7, 130}, {x + 7, 196}, 6, Brush::Fill(palette::mortar).Outline(palette::black, 2));
        p.Rect({x - 10, 125}, {x + 10, 131}, Brush::Fill(palette::stoneLight).Outline(palette::mortar, 1.5f));
    }
}

/// The walkway's cap and the battlements on it; `broken` leaves jagged stubs of some and none of others.
void Battlements(Painter& p, Dice& dice, const Style& style, bool broken) {
    Rgba capShade = style.gold ? Mix(palette::stoneLight, palette::gold, 0.25f) : palette::stoneLight;
    if (!broken) {
        p.RoundedRect({2, kTop - 4}, {318, kCapTop}, 4,
                      Brush::Fill(Paint::Linear({0, kCapTop}, capShade, {0, kTop - 4}, palette::stoneDark))
                          .Outline(palette::mortar, 3));
    } else {
        // The cap is chipped along its length.
        std::vector<Vec2> cap = {{2, kTop - 4}, {318, kTop - 4}};
        // Runs from right to left so the outline doesn't cross itself. A chip is at most 9 deep,
        // which leaves the edge at 287 or higher, still above the courses' top at 280.
        for (int k = 10; k >= 0; --k)
            cap.push_back({2 + 31.6f * static_cast<float>(k), kCapTop - dice.Range(0, 9)});
        p.Polygon(cap, Brush::Fill(Paint::Linear({0, kCapTop}, capShade, {0, kTop - 4}, palette::stoneDark))
                           .Outline(palette::mortar, 3));
    }
    for (int i = 0; i < 4; ++i) {
        float x0 = kMerlonX[i], x1 = x0 + kMerlonWidth;
        if (!broken) {
            // Starts 2 below the cap's top, so no seam shows between them.
            Block(p, {x0, kCapTop - 2}, {x1, kMerlonTop}, StoneShade(dice));
            if (style.cappedMerlons)
                p.RoundedRect({x0 - 3, kMerlonTop - 9}, {x1 + 3, kMerlonTop}, 3,
                              Brush::Fill(style.gold ? palette::gold : palette::stoneLight)
                                  .Outline(style.gold ? palette::goldOutline : palette::mortar, 2));
            continue;
        }
        if (i == 1) continue;  // knocked clean off
        // A stub rises at most 26 times 1.2, about 31, against 42 for a whole merlon, so it always
        // looks broken.
        float h = dice.Range(10, 26);
        std::vector<Vec2> stub = {
            {x0, kCapTop - 2}, {x1, kCapTop - 2}, {x1, kCapTop + h * dice.Range(0.5f, 1.0f)}};
        for (int k = 3; k >= 1; --k)
            stub.push_back(
                {x0 + kMerlonWidth * static_cast<float>(k) / 4, kCapTop + h * dice.Range(0.4f, 1.2f)});
        stub.push_back({x0, kCapTop + h * dice.Range(0.5f, 1.0f)});
        p.Polygon(stub, Brush::Fill(StoneShade(dice)).Outline(palette::mortar, 2.5f));
    }
}

void Bands(Painter& p, const Style& style, int state) {
    Rgba rivet = style.gold ? palette::gold : palette::stoneLight;
    for (int b = 0; b < style.bands; ++b) {
        // A single band sits at half height, since the spacing would otherwise divide by zero. Two
        // bands lie at 46 and 216; three at 46, 131 and 216.
        float y = style.bands == 1
                      ? kTop * 0.5f
                      : 46 + (kTop - 110) * static_cast<float>(b) / static_cast<float>(style.bands - 1);
        float x1 = kRight + 2;
        // When the wall is broken, the top band ends at 175 instead of 312. The rivets below
        // follow the shortened end.
        if (state == kBroken && b == style.bands - 1) x1 = kLeft + (kRight - kLeft) * 0.55f;  // torn off
        p.RoundedRect({kLeft - 2, y - 6}, {x1, y + 6}, 2, Brush::Fill(kIron).Outline(palette::mortar, 1.5f));
        for (float x = kLeft + 12; x < x1 - 4; x += 30) p.Circle({x, y}, 3, Brush::Fill(rivet));
    }
}

/// A banner hanging under the walkway's cap, with a star; torn short when the wall is breaking.
void Banner(Painter& p, float centreX, bool torn, bool gold) {
    // Heights grow upwards, so the torn cloth, ending around 214, is shorter than the whole one at
    // 190.
    float top = kTop - 2, bottom = torn ? 214 : 190;
    std::vector<Vec2> cloth = {{centreX - 20, top}, {centreX + 20, top}, {centreX + 20, bottom}};
    if (torn) {
        cloth.push_back({centreX + 8, bottom + 14});
        cloth.push_back({centreX - 2, bottom - 6});
        cloth.push_back({centreX - 12, bottom + 18});
    } else {
        // The whole cloth hangs down to a point in the middle, at 172.
        cloth.push_back({centreX, bottom - 18});
    }
    cloth.push_back({centreX - 20, bottom});
    p.Polygon(cloth, Brush::Fill(Paint::Linear({centreX - 20, 0}, palette::player, {centreX + 20, 0},
                                               Mix(palette::player, kNavy, 0.3f)))
                         .Outline(kNavy, 3));
    if (gold) p.Rect({centreX - 20, top - 10}, {centreX + 20, top - 5}, Brush::Fill(palette::gold));
    // The star's lowest reach is 234, just above the highest tear at 232, so it fits on a torn
    // banner too.
    p.Polygon(Painter::StarPoints({centreX, 246}, 12, 5.5f, 5),
              Brush::Fill(palette::gold).Outline(palette::goldOutline, 1.5f));
}

/// What is left when the wall has fallen: the stump of the lowest courses and a heap of broken stone.
void Rubble(Painter& p, Dice& dice, const Style& style) {
    if (style.plinth) Plinth(p);
    std::vector<Vec2> stump = {{kLeft, 0}, {kRight, 0}};
    // Goes back from right to left over eleven points with uneven heights, which gives the stump
    // its ragged top.
    for (int k = 10; k >= 0; --k)
        stump.push_back({kLeft + (kRight - kLeft) * static_cast<float>(k) / 10, dice.Range(40, 86)});
    p.Polygon(stump, Brush::Fill(Paint::Linear({0, 86}, palette::stoneLight, {0, 0}, palette::stoneDark))
                         .Outline(palette::mortar, 3));
    for (float y : {28.0f, 56.0f})
        p.Line({kLeft + 2, y}, {kRight - 2, y}, 2.5f, palette::mortar.WithAlpha(0.8f));
    // The heap: stones of every size, the big ones low, spilling out towards the enemy side.
    for (int i = 0; i < 60; ++i) {
        float t = dice.Next();
        float x = dice.Range(kLeft - 8, kRight + 8);
        // The heap is an arch: 100 high in the middle at 160 and about 8 at the ends, where x is 2
        // or 318.
        float heap = 100 * (1 - std::pow(std::fabs((x - 160) / 165), 2.0f));
        float y = dice.Range(4, std::max(8.0f, heap)) * (0.6f + 0.4f * t);
        // Stones shrink with height, from about 1.3 times the drawn size at the foot to about 0.75
        // at a height of 100. RotatedRect takes it as a half size, so a stone is twice as wide.
        float size = dice.Range(8, 20) * (1.3f - 0.6f * y / 110);
        p.Polygon(RotatedRect({x, y}, {size, size * dice.Range(0.55f, 0.9f)}, dice.Range(-40, 40)),
                  Brush::Fill(StoneShade(dice)).Outline(palette::mortar, 2.5f));
    }
    // Scraps of iron and cloth lie in the heap only if the standing wall of that level had bands
    // or banners.
    if (style.bands > 0)
        p.Polygon(RotatedRect({190, 40}, {52, 6}, -12), Brush::Fill(kIron).Outline(palette::mortar, 1.5f));
    if (style.banners > 0)
        p.Polygon({{70, 10}, {124, 18}, {116, 30}, {82, 26}, {64, 22}},
                  Brush::Fill(palette::player).Outline(kNavy, 2.5f));
    // Dust hanging over it.
    for (int i = 0; i < 5; ++i)
        p.Circle({dice.Range(kLeft + 20, kRight - 20), dice.Range(96, 140)}, dice.Range(10, 20),
                 Brush::Fill(palette::stoneLight.WithAlpha(0.22f)));
}

void DrawWall(Painter& p, int level, int state) {
    Style style = StyleOf(level);
    // The seed leaves out the state. An intact and a cracked wall therefore make the same draws
    // and show the same stones, so the wall doesn't change its look when it cracks.
    Dice dice(static_cast<uint32_t>(level * 17 + 3));
    if (state == kRubble) {
        Rubble(p, dice, style);
        return;
    }
    float bottom = style.plinth ? 22.0f : 0.0f;
    if (style.plinth) Plinth(p);
    Courses(p, dice, style, bottom, kTop, state == kBroken ? 3 : 0);
    if (style.slits) Slits(p);
    // Bands go over the courses and slits, and the apron after them, so it covers their right ends
    // where they meet.
    Bands(p, style, state);
    if (style.talus) Talus(p, dice);
    Battlements(p, dice, style, state == kBroken);
    const float middle = (kLeft + kRight) * 0.5f;
    // One banner or three means the middle is filled; two or three means the sides are, so a style
    // with three passes both tests.
    if (style.banners != 2 && style.banners > 0) Banner(p, middle, state == kBroken, style.gold);
    if (style.banners >= 2) {
        Banner(p, 62, state == kBroken, style.gold);
        Banner(p, 258, state == kBroken, style.gold);
    }

    // Damage over everything: cracks from the top and from the enemy side.
    Dice cracks(static_cast<uint32_t>(level * 31 + 7));
    const float span = kRight - kLeft;
    if (state >= kCracked) {
        // Headings between 180 and 270 run down and to the left, so this crack goes from the upper
        // right corner into the wall.
        Crack(p, cracks, {kRight - 14, kTop - 20}, 110, 225);
        Crack(p, cracks, {kLeft + span * 0.42f, kTop - 6}, 95, 262);
        Crack(p, cracks, {kRight, 110}, 90, 190);
        Crack(p, cracks, {kLeft + span * 0.12f, 70}, 75, 60);
        // Chipped corners along the front edge.
        for (int i = 0; i < 5; ++i) {
            float y = cracks.Range(40, kTop - 40), size = cracks.Range(6, 11);
            // A triangle that bites into the right edge. A size of 10 cuts 10 deep over a height
            // of 16.
            p.Polygon({{kRight + 1, y}, {kRight + 1, y + size * 1.6f}, {kRight - size, y + size * 0.6f}},
                      Brush::Fill(Mix(palette::mortar, palette::stoneDark, 0.3f)));
        }
    }
    // Only a broken wall gets here, since rubble has already returned above.
    if (state >= kBroken) {
        Crack(p, cracks, {kLeft + span * 0.22f, kTop - 6}, 120, 285);
        Crack(p, cracks, {kRight, 200}, 100, 200);
        Crack(p, cracks, {kLeft + span * 0.7f, 30}, 80, 95);
        // Fallen chunks at the foot.
        for (int i = 0; i < 7; ++i)
            p.Polygon(RotatedRect({cracks.Range(kRight - 40, kRight + 6), cracks.Range(5, 14)},
                                  {cracks.Range(6, 11), cracks.Range(4, 7)}, cracks.Range(-30, 30)),
                      Brush::Fill(StoneShade(cracks)).Outline(palette::mortar, 2));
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
        // Rubble, and also any number outside the known states.
        default:
            return "rubble";
    }
}

}  // namespace

// Level 2 in the broken state gives wall/2/broken. The level is not clamped here, so a number
// outside the registered range makes a name that Register doesn't add.
std::string WallArt::SpriteName(int level, int state) {
    return "wall/" + std::to_string(level) + "/" + StateName(state);
}

void WallArt::Register() {
    // Later calls return at once, so several scenes can ask for the art without adding it twice.
    static bool done = false;
    if (done) return;
    done = true;
    engine::SpriteOptions options;
    // The pivot is the middle of the foot, so a wall placed at a point stands on it.
    options.pivot = {0.5f, 0};
    // Makes the 320 by 340 picture 3.2 units wide and 3.4 high.
    options.pixelsPerUnit = 100;
    // The painting function copies level and state, so it stays correct even if it runs after
    // these loops have moved on.
    for (int level = 0; level < kLevels; ++level)
        for (int state = 0; state < kStates; ++state)
            ArtBook::Add(
                SpriteName(level, state), kWidth, kHeight,
                [level, state](Painter& p) { DrawWall(p, level, state); }, options);
}

}  // namespace content
