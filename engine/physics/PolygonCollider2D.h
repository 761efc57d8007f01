#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// A simple polygon through `points` (shifted by `offset`), convex or not, either winding. Concave or
/// many-sided outlines are split into triangles for the backend; a self-crossing outline is logged
/// and only roughly followed. Needs three points.
class PolygonCollider2D : public Collider2D {
    FORTRESS_COMPONENT(PolygonCollider2D)
  public:
    const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> p);

    void DescribeShape(ColliderShapeSink& sink) const override;
    void VisitFields(FieldVisitor& v) override;

  private:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mutable std::vector<Vec2> scratch;
};

}  // namespace engine
