/*
 * Paints shapes by signed distance. Each shape method supplies a bounding box and a function
 * giving the distance in pixels to its edge, negative inside. Fill samples it at pixel centres,
 * turns it into coverage, mixes outline and paint, and has Blend lay the result over the canvas.
 * The canvas holds premultiplied floats with rows from the bottom, so overlapping soft edges add
 * up without rounding to bytes. ToBitmap leaves the canvas unchanged and converts a copy to
 * straight alpha with rows from the top.
 */
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Rgba Premultiply(Rgba c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Projects p onto the line through a and b and clamps the foot to the segment, so beyond an end
// the distance is to that end point. A segment of no length counts as the point a, which makes a
// Capsule with equal ends a disc.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Vec2::Dot(ba, ba);
    float h = len2 > 0 ? math::Clamp01(Vec2::Dot(pa, ba) / len2) : 0;
    return Length(pa - ba * h);
}

}  // namespace

// The linear case projects p onto the line from p0 to p1, so only progress along it counts: with
// p0 (0, 0), p1 (10, 0) and p (5, 7), t is 50 / 100 = 0.5. Outside the two ends the end colours
// continue, and coinciding points give `from` throughout.
Rgba Paint::At(Vec2 p) const {
    switch (kind) {
        case Kind::Solid:
            return from;
        case Kind::Linear: {
            Vec2 d = p1 - p0;
            float len2 = Vec2::Dot(d, d);
            float t = len2 > 0 ? math::Clamp01(Vec2::Dot(p - p0, d) / len2) : 0;
            return Rgba::Lerp(from, to, t);
        }
        case Kind::Radial: {
            float r = Length(p1 - p0);
            float t = r > 0 ? math::Clamp01(Length(p - p0) / r) : 0;
            return Rgba::Lerp(from, to, t);
        }
    }
    return from;
}

// The buffer is sized from the clamped members, not the arguments, so they must stay declared
// before it. A size below 1 becomes 1, and the zeros are a fully transparent picture.
Painter::Painter(int w, int h)
    : width(std::max(w, 1)), height(std::max(h, 1)), rgba(static_cast<size_t>(width) * height * 4, 0.0f) {}

void Painter::Clear(Rgba c) {
    Rgba p = Premultiply(c);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = p.r;
        rgba[i + 1] = p.g;
        rgba[i + 2] = p.b;
        rgba[i + 3] = p.a;
    }
}

// Source-over on premultiplied colours: half-transparent paint over an opaque pixel gives alpha
// 0.5 + 1 × 0.5 = 1. There is no bounds check here; Fill's clamped loops keep x and y on the
// canvas.
void Painter::Blend(int x, int y, Rgba src) {
    float* d = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    float k = 1.0f - src.a;
    d[0] = src.r + d[0] * k;
    d[1] = src.g + d[1] * k;
    d[2] = src.b + d[2] * k;
    d[3] = src.a + d[3] * k;
}

template <class Sdf>
void Painter::Fill(Vec2 boundsMin, Vec2 boundsMax, Sdf&& distance, const Brush& brush) {
    // One pixel of margin for the anti-aliased edge.
    int x0 = std::max(0, static_cast<int>(std::floor(boundsMin.x)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(boundsMin.y)) - 1);
    // Clamped to the canvas on all sides, a box lying wholly outside it leaves an empty range and
    // paints nothing.
    int x1 = std::min(width - 1, static_cast<int>(std::ceil(boundsMax.x)) + 1);
    int y1 = std::min(height - 1, static_cast<int>(std::ceil(boundsMax.y)) + 1);
    const bool hasOutline = brush.outlineWidth > 0 && brush.outline.a > 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float d = distance(p);
            // Coverage falls from 1 to 0 across one pixel centred on the edge: d = -0.5 gives 1, d
            // = 0 gives 0.5 and d = 0.5 gives 0. This holds only if `distance` is measured in
            // pixels near the edge.
            float cover = math::Clamp01(0.5f - d);
            if (cover <= 0) continue;
            Rgba fill = Premultiply(brush.fill.At(p));
            Rgba c = fill;
            if (hasOutline) {
                // How far inside the outline band this pixel lies: 1 beyond it (pure fill).
                float inner = math::Clamp01(0.5f - (d + brush.outlineWidth));
                // With an outline 3 wide, d = -1 gives inner 0 (pure outline), d = -3 gives 0.5
                // and d = -4 gives 1. Mixing premultiplied values lets a Stroke's transparent fill
                // fade the line out without darkening it.
                Rgba line = Premultiply(brush.outline);
                c = {line.r + (fill.r - line.r) * inner, line.g + (fill.g - line.g) * inner,
                     line.b + (fill.b - line.b) * inner, line.a + (fill.a - line.a) * inner};
            }
            if (c.a <= 0) continue;
            Blend(x, y, {c.r * cover, c.g * cover, c.b * cover, c.a * cover});
        }
}

void Painter::Circle(Vec2 centre, float radius, const Brush& brush) {
    Fill(
        {centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius},
        [&](Vec2 p) { return Length(p - centre) - radius; }, brush);
}

void Painter::Ellipse(Vec2 centre, Vec2 radii, const Brush& brush) {
    // The floor keeps the divisions below from dividing by zero when a radius is zero or negative.
    float rx = std::max(radii.x, 1e-3f), ry = std::max(radii.y, 1e-3f);
    // Scaling by the smaller radius is exact on the short axis and too small on the long one: with
    // radii 20 and 10, a point one pixel beyond the long end measures 0.05 × 10 = 0.5, so the edge
    // is softer there.
    float k = std::min(rx, ry);
    // Distance in the circle the ellipse is stretched from, brought back to pixels: close enough to
    // the true distance for an edge one pixel wide.
    Fill(
        {centre.x - rx, centre.y - ry}, {centre.x + rx, centre.y + ry},
        [&](Vec2 p) {
            Vec2 q{(p.x - centre.x) / rx, (p.y - centre.y) / ry};
            return (Length(q) - 1.0f) * k;
        },
        brush);
}

void Painter::Capsule(Vec2 a, Vec2 b, float radius, const Brush& brush) {
    Vec2 lo{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius};
    Vec2 hi{std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
    Fill(
        lo, hi, [&](Vec2 p) { return SegmentDistance(p, a, b) - radius; }, brush);
}

void Painter::RoundedRect(Vec2 min, Vec2 max, float radius, const Brush& brush) {
    Vec2 centre = (min + max) * 0.5f;
    Vec2 half = (max - min) * 0.5f;
    // A radius above half the shorter side is cut to it, giving fully round ends. `max` must not
    // lie below `min` on either axis, since std::clamp needs an upper limit of at least 0.
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Fill(
        min, max,
        [&](Vec2 p) {
            // q measures from the box shrunk by r, and subtracting r at the end rounds the
            // corners. For a box from (0, 0) to (20, 10) with r = 2, the point (21, 5) gives q =
            // (3, -3), so 3 + 0 - 2 = 1 pixel outside.
            Vec2 q{std::fabs(p.x - centre.x) - (half.x - r), std::fabs(p.y - centre.y) - (half.y - r)};
            Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
        },
        brush);
}

void Painter::Polygon(const std::vector<Vec2>& pts, const Brush& brush) {
    if (pts.size() < 3) return;
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    Fill(
        lo, hi,
        [&](Vec2 p) {
            float best = 1e30f;
            bool inside = false;
            // The nearest edge gives the size of the distance, and the parity of edges crossed by
            // a ray towards +x gives its sign, so winding doesn't matter. Starting j at the last
            // point includes the closing edge. The y test also skips horizontal edges, which would
            // divide by zero.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                Vec2 a = pts[i], b = pts[j];
                best = std::min(best, SegmentDistance(p, a, b));
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -best : best;
        },
        brush);
}

void Painter::Shape(Vec2 boundsMin, Vec2 boundsMax, const std::function<float(Vec2)>& distance,
                    const Brush& brush) {
    Fill(boundsMin, boundsMax, distance, brush);
}

// Outer and inner corners alternate counter-clockwise from straight up: 5 points make 10 corners,
// 36 degrees apart. The result is ready for Polygon.
std::vector<Vec2> Painter::StarPoints(Vec2 centre, float outer, float inner, int points) {
    std::vector<Vec2> out;
    points = std::max(points, 2);
    for (int i = 0; i < points * 2; ++i) {
        float angle = math::Pi / 2 + static_cast<float>(i) * math::Pi / static_cast<float>(points);
        float r = (i % 2 == 0) ? outer : inner;
        out.push_back({centre.x + std::cos(angle) * r, centre.y + std::sin(angle) * r});
    }
    return out;
}

// The first corner lies at the given angle and the rest follow counter-clockwise, so 4 sides at 45
// degrees make an upright square.
std::vector<Vec2> Painter::RegularPolygonPoints(Vec2 centre, float radius, int sides, float rotationDegrees) {
    std::vector<Vec2> out;
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i) {
        float angle = rotationDegrees * math::Deg2Rad +
                      static_cast<float>(i) * 2 * math::Pi / static_cast<float>(sides);
        out.push_back({centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius});
    }
    return out;
}

Bitmap Painter::ToBitmap() const {
    Bitmap out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float* s = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            float a = s[3];
            // Undoes the premultiplication; the threshold avoids dividing by an alpha of zero or
            // nearly zero.
            Rgba straight = a > 1e-6f ? Rgba{s[0] / a, s[1] / a, s[2] / a, a} : Rgba{0, 0, 0, 0};
            out.At(x, height - 1 - y) = Pixel::From(straight);
        }
    // Transparent pixels take the colour of an opaque neighbour, so that filtering at an edge blends
    // towards the shape's own colour instead of towards black.
    Bitmap bled = out;
    // Reads `out` and writes `bled`, so a colour filled in here can't spread further than one
    // pixel. Alpha stays 0, and a pixel with no visible neighbour is left as it was.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (out.At(x, y).a != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const Pixel& q = out.At(nx, ny);
                    if (q.a == 0) continue;
                    r += q.r;
                    g += q.g;
                    b += q.b;
                    ++n;
                }
            if (n)
                bled.At(x, y) = {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                                 static_cast<uint8_t>(b / n), 0};
        }
    return bled;
}

}  // namespace engine
