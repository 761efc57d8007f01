/*
 * Hands a closed outline, shifted by the collider's offset, to a shape sink, and signals a shape
 * change when the points are replaced.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/scene/Fields.h"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> p) {
    points = std::move(p);
    ShapeChanged();
}

void PolygonCollider2D::DescribeShape(ColliderShapeSink& sink) const {
    // With fewer than three points the sink is never called, so the collider has no shape.
    if (points.size() < 3) return;
    scratch.assign(points.begin(), points.end());
    for (Vec2& p : scratch) p += Offset();
    sink.Polygon(scratch);
}

void PolygonCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("points", points);
}

}  // namespace engine
