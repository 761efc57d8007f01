#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// An axis-aligned box in the object's local space, `size` wide and high, centred at `offset`.
class BoxCollider2D : public Collider2D {
    FORTRESS_COMPONENT(BoxCollider2D)
  public:
    Vec2 Size() const { return size; }
    void SetSize(Vec2 s);

    void DescribeShape(ColliderShapeSink& sink) const override;
    void VisitFields(FieldVisitor& v) override;

  private:
    Vec2 size{1, 1};
};

}  // namespace engine
