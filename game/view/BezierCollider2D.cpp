/*
 * Samples a cubic Bézier curve into a polyline for the edge collider on the same object:
 * `calculate2DPoints` calls `PointAt` between the two ends and `Apply` passes the result on.
 */
#include "game/view/BezierCollider2D.h"

#include <algorithm>

namespace game {

void BezierCollider2D::VisitFields(engine::FieldVisitor& v) {
    v.Field("firstPoint", firstPoint);
    v.Field("secondPoint", secondPoint);
    v.Field("handlerFirstPoint", handlerFirstPoint);
    v.Field("handlerSecondPoint", handlerSecondPoint);
    v.Field("pointsQuantity", pointsQuantity);
}

engine::Vec2 BezierCollider2D::PointAt(float t) const {
    float u = 1 - t;
    // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return firstPoint * (u * u * u) + handlerFirstPoint * (3 * u * u * t) +
           handlerSecondPoint * (3 * u * t * t) + secondPoint * (t * t * t);
}

std::vector<engine::Vec2> BezierCollider2D::calculate2DPoints() const {
    int segments = std::min(pointsQuantity, kMaxPoints);
    std::vector<engine::Vec2> points;
    // A zero or negative count is raised to 1 before the cast, which would otherwise turn it into
    // a huge size.
    points.reserve(static_cast<size_t>(std::max(segments, 1)) + 1);
    points.push_back(firstPoint);
    for (int i = 1; i < segments; ++i)
        points.push_back(PointAt(static_cast<float>(i) / static_cast<float>(segments)));
    // Pushed as stored, so the end carries no rounding.
    points.push_back(secondPoint);
    return points;
}

bool BezierCollider2D::Apply() {
    auto* edge = GetComponent<engine::EdgeCollider2D>();
    if (!edge) return false;
    edge->SetPoints(calculate2DPoints());
    return true;
}

}  // namespace game
