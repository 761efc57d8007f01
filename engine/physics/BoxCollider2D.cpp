/*
 * Stores a box's full size and passes it unscaled to the sink; a resize also drops the cached
 * bounds.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/scene/Fields.h"

namespace engine {

void BoxCollider2D::SetSize(Vec2 s) {
    size = s;
    ShapeChanged();
}

void BoxCollider2D::DescribeShape(ColliderShapeSink& sink) const {
    sink.Box(Offset(), size);
}

void BoxCollider2D::VisitFields(FieldVisitor& v) {
    Collider2D::VisitFields(v);
    v.Field("size", size);
}

}  // namespace engine
