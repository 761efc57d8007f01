#pragma once
#include <box2d/b2_polygon_shape.h>

#include <vector>

#include "engine/physics/ColliderShapeSink.h"
#include "engine/physics/box2d/Affine2.h"
#include "engine/physics/box2d/ColliderBinding.h"

class b2Body;

namespace engine {

/// Turns a collider's description into fixtures on its body (and its twin, see `BodyBinding::shapes`):
/// maps the collider's local geometry
/// through `toBody` (scale, mirroring and the offset from the body's origin) and refuses shapes
/// that Box2D would reject (degenerate polygons assert inside Box2D).
class ShapeBuilder final : public ColliderShapeSink {
  public:
    ShapeBuilder(ColliderBinding& binding, BodyBinding& body, const Affine2& toBody);

    void Circle(Vec2 center, float radius) override;
    void Box(Vec2 center, Vec2 size) override;
    void Polygon(std::span<const Vec2> points) override;
    void Edges(std::span<const Vec2> points) override;

    /// Whether Box2D accepts these points as one convex polygon.
    static bool IsValidPolygon(std::span<const b2Vec2> points);

  private:
    void AddConvex(std::span<const b2Vec2> points);
    void Add(const b2Shape& shape);

    ColliderBinding& binding;
    BodyBinding& body;
    Affine2 toBody;
    std::vector<b2Vec2> mapped;
    std::vector<b2Vec2> triangles;
};

}  // namespace engine
