/*
 * Measures, checks and splits polygon outlines, all by the sign of cross products, where positive
 * means a counter-clockwise turn. Triangulate works on its own copy of the outline and cuts off
 * one corner at a time until three remain. It runs neither the simplicity nor the convexity check
 * itself, so that choice is the caller's.
 */
#include "engine/physics/box2d/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float collinear = 1e-9f;

// Twice the signed area of the triangle o, a, b: (0,0), (2,0), (0,1) gives 2, and swapping the
// last two gives -2.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
    return b2Cross(a - o, b - o);
}

bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    // Holds only for counter-clockwise triangles. Points on the border count as inside, so a
    // corner touching an ear's edge blocks that ear.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

float Triangulator::SignedArea(std::span<const b2Vec2> points) {
    float area = 0;
    // Shoelace sum, positive for counter-clockwise outlines: the unit square's edges add 0, 1, 1
    // and 0, giving an area of 1.
    for (size_t i = 0, n = points.size(); i < n; ++i) area += b2Cross(points[i], points[(i + 1) % n]);
    return area * 0.5f;
}

bool Triangulator::IsSimple(std::span<const b2Vec2> points) {
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        b2Vec2 a = points[i], b = points[(i + 1) % n];
        // Starting two ahead skips the neighbouring edge and tests each pair once.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // the closing edge shares the first corner
            b2Vec2 c = points[j], d = points[(j + 1) % n];
            float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
            // Each edge must have the other's ends strictly on opposite sides, so edges that
            // merely touch or lie along each other do not count as crossing.
            if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
                return false;
        }
    }
    return true;
}

bool Triangulator::IsConvex(std::span<const b2Vec2> points) {
    size_t n = points.size();
    if (n < 3) return false;
    // The sign lets outlines of either winding pass the same turn test.
    float sign = SignedArea(points) >= 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i)
        if (sign * Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]) < -collinear) return false;
    return true;
}

bool Triangulator::Triangulate(std::span<const b2Vec2> points, std::vector<b2Vec2>& out) {
    std::vector<b2Vec2> ring(points.begin(), points.end());
    // The ear test below reads a positive turn as a convex corner, which needs counter-clockwise
    // order.
    if (SignedArea(ring) < 0) std::reverse(ring.begin(), ring.end());
    // Each pass removes one corner or gives up, so the loop ends. A square loses one ear here and
    // its last three corners form the second triangle.
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            b2Vec2 a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            float turn = Cross(a, b, c);
            if (std::fabs(turn) <= collinear) {  // a corner that is no corner
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex
            bool empty = true;
            for (size_t j = 0; j < m && empty; ++j) {
                if (j == i || j == (i + 1) % m || j == (i + m - 1) % m) continue;
                if (InTriangle(ring[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back(a);
            out.push_back(b);
            out.push_back(c);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // Triangles cut before this point stay in out.
        if (!clipped) return false;
    }
    // A flat remainder adds nothing yet still counts as success, as does an outline of fewer than
    // three points.
    if (ring.size() == 3 && Cross(ring[0], ring[1], ring[2]) > collinear) {
        out.insert(out.end(), ring.begin(), ring.end());
    }
    return true;
}

}  // namespace engine
