#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// A circle of `radius` centred at `offset`. Under a non-uniform scale it stays a circle, sized by
/// the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
    FORTRESS_COMPONENT(CircleCollider2D)
  public:
    float Radius() const { return radius; }
    void SetRadius(float r);

    void DescribeShape(ColliderShapeSink& sink) const override;
    void VisitFields(FieldVisitor& v) override;

  private:
    float radius = 0.5f;
};

}  // namespace engine
