#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_shape.h>

namespace engine {

/// Exact geometric tests between Box2D shapes, on the shapes as the designer drew them: Box2D pads
/// polygons and edges with a collision skin (b2_polygonRadius), which these tests leave out, so that
/// a tap 1 cm beside a box does not land on it and two boxes a hair apart do not overlap.
class ShapeTests {
  public:
    /// Fills the GJK proxy of one child, without the polygon skin. Filled in place because a proxy
    /// may point into its own buffer, which a copy would leave behind.
    static void MakeProxy(b2DistanceProxy& proxy, const b2Shape& shape, int child);
    /// A proxy of a single point.
    static void MakePointProxy(b2DistanceProxy& proxy, b2Vec2 point);
    static bool Overlap(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                        const b2Transform& xb);
    /// Closest point of `b` to `a`, and their distance (0 when they overlap).
    static float Closest(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                         const b2Transform& xb, b2Vec2* pointOnB);

    struct CastResult {
        float lambda = 0;  // 0..1 of the translation
        b2Vec2 point{0, 0};
        b2Vec2 normal{0, 0};  // of b's surface, towards the moving shape
    };
    /// Sweeps `a` by `translation` against the fixed `b` (both convex, separated at the start), by
    /// conservative advancement: each step moves by the gap over the closing speed, which never
    /// overshoots for convex shapes moving in a straight line.
    static bool Cast(const b2DistanceProxy& a, const b2Transform& xa, b2Vec2 translation,
                     const b2DistanceProxy& b, const b2Transform& xb, CastResult* out);
};

}  // namespace engine
