#pragma once
#include <box2d/b2_body.h>

#include <vector>

#include "engine/core/Quat.h"

namespace engine {

class SceneObject;
class Rigidbody2D;
class ColliderBinding;

/// What the physics world keeps for one Box2D body: either a `Rigidbody2D`'s body, or the static
/// body that hosts one collider that has no rigid body above it.
class BodyBinding {
  public:
    b2Body* body = nullptr;  // null while waiting to be built
    /// A switched-off twin of `body` holding every collider shape on it, sensors included, in the
    /// order they were made: Box2D never moves or pairs it, so sensors stay out of its broad phase
    /// (triggers are the engine's own), and its mass is the one the body would have with all of them.
    /// Rigid bodies always have one; a static host only for a trigger.
    b2Body* shapes = nullptr;
    SceneObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null for a static host
    std::vector<ColliderBinding*> colliders;
    /// Transform version at the last time the body and its transform agreed; a different version
    /// means code moved the object.
    unsigned syncedVersion = ~0u;
    /// Body angle (radians, unwrapped) matching the transform's rotation at that time.
    float syncedAngle = 0;
    /// The transform's rotation when code last set the pose, and the body angle then: write-backs
    /// turn this base by the whole angle since, so rounding does not pile up step after step.
    Quat baseRotation;
    float baseAngle = 0;
    int movingIndex = -1;  // place in the backend's list of non-static bodies
    /// A static host's pose as the engine sees it. Its Box2D body only catches up when a step could
    /// feel it (see `Box2dBackend::Step`), so queries read this one.
    b2Transform hostPose;
    int staleIndex = -1;  // place in the backend's list of static hosts Box2D has not caught up with

    /// Where the body stands now, for queries and overlap tests.
    const b2Transform& Pose() const { return rigidbody ? body->GetTransform() : hostPose; }

    void Reserve() { colliders.reserve(4); }
    /// Back to a fresh binding, keeping the capacity of its lists (see `BindingShelf`).
    void Clear() {
        auto collidersKept = std::move(colliders);
        *this = BodyBinding{};
        collidersKept.clear();
        colliders = std::move(collidersKept);
    }
};

}  // namespace engine
