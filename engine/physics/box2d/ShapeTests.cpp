/*
 * Answers overlap, closest-point and sweep queries by running Box2D's distance algorithm on the
 * bare cores of two shapes and subtracting their radii afterwards. Callers first fill a proxy for
 * each shape, since the radius left in it is the one subtracted here. No state is kept between
 * calls, so a sweep simply repeats the distance query at each new position.
 */
#include "engine/physics/box2d/ShapeTests.h"

namespace engine {
namespace {
constexpr float touchTolerance = 10.0f * b2_epsilon;
constexpr float castTolerance = 0.0005f;
constexpr int maxCastSteps = 40;

/// Distance between the cores (circles as their centres, with no radius), and the closest points.
b2DistanceOutput Core(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                      const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA = a;
    input.proxyB = b;
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = false;
    b2SimplexCache cache;
    // A zero count makes b2Distance start from scratch; otherwise it would read the uninitialised
    // cache as a simplex to resume from.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output;
}

/// Direction from b's closest point to a's, or zero when the cores touch.
b2Vec2 Separation(const b2DistanceOutput& d) {
    b2Vec2 n = d.pointA - d.pointB;
    // Normalize returns the length from before scaling, so one call both tests for touching cores
    // and leaves the unit vector in n.
    return n.Normalize() > b2_epsilon ? n : b2Vec2_zero;
}
}  // namespace

void ShapeTests::MakeProxy(b2DistanceProxy& proxy, const b2Shape& shape, int child) {
    proxy.Set(&shape, child);
    if (shape.GetType() != b2Shape::e_circle) proxy.m_radius = 0;
}

void ShapeTests::MakePointProxy(b2DistanceProxy& proxy, b2Vec2 point) {
    proxy.m_buffer[0] = point;
    proxy.m_vertices = proxy.m_buffer;
    proxy.m_count = 1;
    proxy.m_radius = 0;
}

bool ShapeTests::Overlap(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                         const b2Transform& xb) {
    // Exact contact counts as overlap: circles of radius 1 and 2 with centres 3 apart give 0,
    // which is below the tolerance.
    return Core(a, xa, b, xb).distance - a.m_radius - b.m_radius < touchTolerance;
}

float ShapeTests::Closest(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
                          const b2Transform& xb, b2Vec2* pointOnB) {
    b2DistanceOutput out = Core(a, xa, b, xb);
    float gap = out.distance - a.m_radius - b.m_radius;
    if (gap <= 0) {
        *pointOnB = out.pointB;
        return 0;
    }
    *pointOnB = out.pointB + b.m_radius * Separation(out);
    return gap;
}

bool ShapeTests::Cast(const b2DistanceProxy& a, const b2Transform& xa, b2Vec2 translation,
                      const b2DistanceProxy& b, const b2Transform& xb, CastResult* out) {
    float lambda = 0;
    b2Vec2 normal(0, 0);
    for (int step = 0; step < maxCastSteps; ++step) {
        b2Transform moved(xa.p + lambda * translation, xa.q);
        b2DistanceOutput d = Core(a, moved, b, xb);
        float gap = d.distance - a.m_radius - b.m_radius;
        b2Vec2 n = Separation(d);
        // Keeps the last usable direction, because cores that meet exactly give none and a hit
        // still needs a normal.
        if (n.x != 0 || n.y != 0) normal = n;
        if (gap <= castTolerance) {
            if (step == 0) return false;  // overlapping at the start: the caller's case, not a cast
            out->lambda = lambda;
            out->point = d.pointB + b.m_radius * normal;
            out->normal = normal;
            return true;
        }
        float closing = -b2Dot(translation, normal);
        // Also guards the division below. With a gap of 2, translation (4, 0) and normal (-1, 0),
        // closing is 4 and lambda grows by 0.5.
        if (closing <= b2_epsilon) return false;  // moving away or alongside
        lambda += gap / closing;
        if (lambda > 1.0f) return false;
    }
    // Running out of steps counts as a miss, and out stays untouched.
    return false;
}

}  // namespace engine
