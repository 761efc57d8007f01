/*
 * Stores a circle's radius and passes it unscaled to the sink; a new radius also drops the cached
 * bounds and notifies the backend.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/scene/Fields.h"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
    radius = r;
    ShapeChanged();
}

void CircleCollider2D::DescribeShape(ColliderShapeSink& sink) const {
    sink.Circle(Offset(), radius);
}

void CircleCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("radius", radius);
}

}  // namespace engine
