#pragma once
#include <vector>

#include "engine/Engine.h"

namespace game {

/// A cubic Bézier curve for an edge collider: a curved ground line, a ramp. The curve runs from
/// `firstPoint` to `secondPoint`, pulled by the two handles; `pointsQuantity` segments approximate
/// it. Points are in the object's local space, as the edge collider takes them.
///
/// When it wakes it gives the points to an `EdgeCollider2D` on the same object, if there is one;
/// call `Apply()` again after changing the curve.
class BezierCollider2D : public engine::Component {
    FORTRESS_COMPONENT(BezierCollider2D)
  public:
    /// More segments than this are not worth their memory; larger counts are cut down to it.
    static constexpr int kMaxPoints = 4096;

    engine::Vec2 firstPoint{};
    engine::Vec2 secondPoint{};
    engine::Vec2 handlerFirstPoint{};
    engine::Vec2 handlerSecondPoint{};
    int pointsQuantity = 0;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override { Apply(); }

    /// The first point, the curve at t = i ÷ `pointsQuantity` for i = 1 … `pointsQuantity` − 1, and
    /// the second point: `pointsQuantity` + 1 points, or just the two ends below 2.
    std::vector<engine::Vec2> calculate2DPoints() const;
    /// The curve at t in [0, 1].
    engine::Vec2 PointAt(float t) const;
    /// Feeds the points to the edge collider on this object; false when there is none.
    bool Apply();
};

}  // namespace game
