#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// An open line through `points` (shifted by `offset`), solid from both sides. Needs two points;
/// with fewer it has no shape.
class EdgeCollider2D : public Collider2D {
    FORTRESS_COMPONENT(EdgeCollider2D)
  public:
    const std::vector<Vec2>& Points() const { return points; }
    void SetPoints(std::vector<Vec2> p);

    void DescribeShape(ColliderShapeSink& sink) const override;
    void VisitFields(FieldVisitor& v) override;

  private:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    mutable std::vector<Vec2> scratch;
};

}  // namespace engine
