/*
 * Turns collider outlines into Box2D fixtures. Each outline is mapped into the body's space first,
 * so size checks see the final scale, and pieces too small for Box2D are dropped without a
 * fixture. What remains goes through Add, which creates the fixtures and appends their parts to
 * the binding.
 */
#include "engine/physics/box2d/ShapeBuilder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/box2d/Triangulator.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
constexpr float tinyLength = 1e-5f;
// Box2D welds corners closer than half a linear slop and asserts on a hull of no area.
constexpr float weldDistance = 0.5f * b2_linearSlop;
constexpr float minimumArea = 4.0f * b2_epsilon;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

ShapeBuilder::ShapeBuilder(ColliderBinding& b, BodyBinding& bd, const Affine2& map)
    : binding(b), body(bd), toBody(map) {}

void ShapeBuilder::Add(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = binding.isTrigger;
    def.density = 1;
    def.friction = 0.4f;
    def.restitution = 0;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&binding);
    // With a `shapes` body, queries use the fixture there and a second one on the main body
    // collides. Without it one fixture serves both. A trigger has no solid fixture in either case.
    // CreateFixture clones the shape, so callers may pass a local.
    b2Fixture* fixture = (body.shapes ? body.shapes : body.body)->CreateFixture(&def);
    b2Fixture* solid = binding.isTrigger ? nullptr : body.shapes ? body.body->CreateFixture(&def) : fixture;
    for (int child = 0; child < shape.GetChildCount(); ++child) {
        ColliderBinding::Part part;
        part.owner = &binding;
        part.fixture = fixture;
        part.solid = solid;
        part.child = child;
        binding.parts.push_back(part);
    }
}

void ShapeBuilder::Circle(Vec2 center, float radius) {
    float r = std::fabs(radius) * toBody.MaxScale();
    // Written as a negation so that a NaN radius is refused too.
    if (!(r > tinyLength)) return;
    b2CircleShape circle;
    circle.m_p = toBody.Apply(ToB2(center));
    circle.m_radius = r;
    Add(circle);
}

void ShapeBuilder::Box(Vec2 center, Vec2 size) {
    b2Vec2 ax = toBody.ApplyLinear({size.x * 0.5f, 0});
    b2Vec2 ay = toBody.ApplyLinear({0, size.y * 0.5f});
    float hx = ax.Length(), hy = ay.Length();
    if (!(hx > tinyLength && hy > tinyLength)) return;
    b2Vec2 c = toBody.Apply(ToB2(center));
    // Compares the cosine of the angle between the half axes with 1e-6. Axes (2, 0) and (0, 1)
    // pass as a box; sheared ones such as (2, 0) and (1, 1) have a dot product of 2 and go on as
    // four corners.
    if (std::fabs(b2Dot(ax, ay)) <= 1e-6f * hx * hy) {
        // A rectangle still (mirrored or not): Box2D's own box, which takes any size.
        b2PolygonShape box;
        box.SetAsBox(hx, hy, c, std::atan2(ax.y, ax.x));
        Add(box);
        return;
    }
    b2Vec2 corners[4] = {c - ax - ay, c + ax - ay, c + ax + ay, c - ax + ay};
    AddConvex(corners);
}

void ShapeBuilder::Polygon(std::span<const Vec2> points) {
    mapped.clear();
    for (Vec2 p : points) mapped.push_back(toBody.Apply(ToB2(p)));
    // A convex outline within Box2D's vertex limit becomes one fixture; others are split into
    // triangles, one fixture each.
    if (mapped.size() <= b2_maxPolygonVertices && Triangulator::IsConvex(mapped)) {
        AddConvex(mapped);
        return;
    }
    triangles.clear();
    bool simple = Triangulator::IsSimple(mapped);
    if (!Triangulator::Triangulate(mapped, triangles) || !simple)
        Log::Warning("the polygon collider of \"" + binding.collider->Object().name +
                     "\" crosses itself; its shape is only roughly what it outlines");
    // Triangles lie as consecutive triples, so six points give two. Those produced are used even
    // after the warning.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) AddConvex(std::span(triangles).subspan(i, 3));
}

void ShapeBuilder::Edges(std::span<const Vec2> points) {
    if (points.empty()) return;
    b2Vec2 from = toBody.Apply(ToB2(points[0]));
    for (size_t i = 1; i < points.size(); ++i) {
        b2Vec2 to = toBody.Apply(ToB2(points[i]));
        // `from` stays put on a skip: with a slop of 0.005, points at x = 0, 0.004 and 0.008 give
        // one edge from 0 to 0.008. A short last piece is lost, and the end is not joined to the
        // start.
        if (b2Distance(from, to) <= b2_linearSlop) continue;  // too short for Box2D; joined to the next
        b2EdgeShape edge;
        edge.SetTwoSided(from, to);
        Add(edge);
        from = to;
    }
}

bool ShapeBuilder::IsValidPolygon(std::span<const b2Vec2> points) {
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            if (b2DistanceSquared(points[i], points[j]) < weldDistance * weldDistance) return false;
    // The sign only tells the winding, and either is accepted.
    return std::fabs(Triangulator::SignedArea(points)) > minimumArea;
}

void ShapeBuilder::AddConvex(std::span<const b2Vec2> points) {
    // Weld near corners here, as Box2D would, so that the checks see what Box2D will see.
    b2Vec2 welded[b2_maxPolygonVertices];
    size_t n = 0;
    for (b2Vec2 p : points) {
        bool unique = true;
        for (size_t i = 0; i < n && unique; ++i)
            if (b2DistanceSquared(p, welded[i]) < weldDistance * weldDistance) unique = false;
        if (unique && n < b2_maxPolygonVertices) welded[n++] = p;
    }
    // A triangle with two welded corners is left with n = 2 and ends here, before Set could assert
    // on it.
    if (!IsValidPolygon(std::span<const b2Vec2>(welded, n))) return;
    b2PolygonShape polygon;
    polygon.Set(welded, static_cast<int32>(n));
    Add(polygon);
}

}  // namespace engine
