#pragma once
#include "engine/core/Vec.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"

namespace engine {

class SceneObject;
class Transform;
class Rigidbody2D;

/// One result of a ray or shape cast. Empty (false) when nothing was hit. The collider is a weak
/// handle, so a hit kept across frames reads as empty once its collider is destroyed.
struct RaycastHit2D {
    /// Where the ray or shape touched the collider (for a cast that starts overlapping: the point of
    /// the collider nearest to the cast's origin).
    Vec2 point{};
    /// Surface normal at the point; opposite the ray for a ray that starts inside.
    Vec2 normal{};
    /// From the origin along the direction; 0 when starting inside or overlapping.
    float distance = 0;
    /// distance / the cast's length.
    float fraction = 0;
    Ref<Collider2D> collider;

    explicit operator bool() const { return collider.Get() != nullptr; }
    Collider2D* Collider() const { return collider.Get(); }
    SceneObject* Object() const;
    Transform* GetTransform() const;
    Rigidbody2D* Rigidbody() const;
};

}  // namespace engine
