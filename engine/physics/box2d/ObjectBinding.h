#pragma once
#include <vector>

namespace engine {

class BodyBinding;
class ColliderBinding;

/// What the physics world keeps for one scene object that has registered rigid bodies or colliders:
/// their bindings, in registration order. The object points at it (`SceneObject::physicsBinding`), so
/// following a moved object, or finding the body a collider sits on, never looks through components.
class ObjectBinding {
  public:
    std::vector<BodyBinding*> bodies;
    std::vector<ColliderBinding*> colliders;

    bool Empty() const { return bodies.empty() && colliders.empty(); }

    void Reserve() {
        bodies.reserve(2);
        colliders.reserve(4);
    }
    /// Back to a fresh binding, keeping the capacity of its lists (see `BindingShelf`).
    void Clear() {
        auto bodiesKept = std::move(bodies);
        auto collidersKept = std::move(colliders);
        *this = ObjectBinding{};
        bodiesKept.clear();
        bodies = std::move(bodiesKept);
        collidersKept.clear();
        colliders = std::move(collidersKept);
    }
};

}  // namespace engine
