#pragma once
#include <algorithm>

#include "engine/core/Vec.h"

namespace engine {

/// An axis-aligned rectangle: position of its lower-left corner and its size (y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr float XMin() const { return x; }
    constexpr float YMin() const { return y; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + width, y + height}; }
    constexpr Vec2 Size() const { return {width, height}; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// The point at fractions (0..1, 0..1) of the rectangle, from its lower-left corner.
    constexpr Vec2 PointAt(Vec2 fraction) const { return {x + width * fraction.x, y + height * fraction.y}; }
    /// Inclusive of the lower and left edges, exclusive of the upper and right ones, so that two
    /// widgets that share an edge never both claim a point on it.
    constexpr bool Contains(Vec2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        return x < o.XMax() && o.x < XMax() && y < o.YMax() && o.y < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
