/*
 * Hands an open chain of points, shifted by the collider's offset, to a shape sink, and signals a
 * shape change when the points are replaced.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/scene/Fields.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> p) {
    points = std::move(p);
    ShapeChanged();
}

void EdgeCollider2D::DescribeShape(ColliderShapeSink& sink) const {
    if (points.size() < 2) return;
    // The offset is added to a copy, so the stored points stay unshifted however often the shape
    // is described.
    scratch.assign(points.begin(), points.end());
    for (Vec2& p : scratch) p += Offset();
    sink.Edges(scratch);
}

void EdgeCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("points", points);
}

}  // namespace engine
