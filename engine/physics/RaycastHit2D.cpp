/*
 * Follows a hit's weak collider handle to the object, transform or rigidbody behind it.
 */
#include "engine/physics/RaycastHit2D.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject* RaycastHit2D::Object() const {
    // Resolved on every call, so a hit whose collider is gone gives nullptr instead of a dangling
    // pointer.
    Collider2D* c = collider.Get();
    return c ? &c->Object() : nullptr;
}

Transform* RaycastHit2D::GetTransform() const {
    Collider2D* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

Rigidbody2D* RaycastHit2D::Rigidbody() const {
    Collider2D* c = collider.Get();
    return c ? c->AttachedRigidbody() : nullptr;
}

}  // namespace engine
