#pragma once
#include <box2d/b2_math.h>

#include <span>
#include <vector>

namespace engine {

/// Splits a simple polygon into triangles by ear clipping, for Box2D, whose polygons must be convex
/// with at most eight corners. Collinear corners are dropped; on a self-crossing outline ear
/// clipping stops where no ear is left, and what it made by then only roughly covers the outline.
class Triangulator {
  public:
    static bool IsConvex(std::span<const b2Vec2> points);
    /// Appends triangles (three points each, counter-clockwise) to `out`; false if some of the
    /// outline could not be split.
    static bool Triangulate(std::span<const b2Vec2> points, std::vector<b2Vec2>& out);
    static float SignedArea(std::span<const b2Vec2> points);
    /// False when two edges that do not share a corner cross.
    static bool IsSimple(std::span<const b2Vec2> points);
};

}  // namespace engine
