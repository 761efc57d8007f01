#pragma once
#include <vector>

#include "engine/core/Vec.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/ColliderShapeSink.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody2D;
class ColliderBinding;

/// Base of the 2D colliders: a shape on an object, solid or a trigger. Without a `Rigidbody2D` on the
/// object or above it the collider is static; with one it moves with that body (colliders on child
/// objects of a body belong to the body). Its object's layer decides which queries and contacts see
/// it, its object's tag is for the game to read (`Object()` gives both).
///
/// Geometry is in the object's local space and follows the object's world scale. Changing it through
/// the setters takes effect at the next physics step or query. An enabled collider on an active
/// object takes part; disabling it or its object ends its trigger contacts at once.
class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool trigger);
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 o);

    /// World-space box around the shape, from the object's current transform. Works for disabled
    /// colliders too (the movement controller keeps a disabled box just for its bounds). Kept until
    /// the transform or the shape changes: a unit's box is asked for several times a frame.
    Bounds2D Bounds() const;
    /// The body this collider moves with, or nullptr when it is static.
    Rigidbody2D* AttachedRigidbody() const;
    /// Whether the world point lies inside the shape (edges have no inside).
    bool OverlapPoint(Vec2 point) const;

    /// Feeds the geometry, in the object's local space, to `sink`; called by the physics backend.
    virtual void DescribeShape(ColliderShapeSink& sink) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

  protected:
    /// Subclasses call this after any change of their geometry.
    void ShapeChanged();

  private:
    friend class Box2dBackend;
    bool isTrigger = false;
    Vec2 offset{};
    ColliderBinding* binding = nullptr;  // owned by the physics world while registered
    mutable Bounds2D bounds;
    mutable unsigned boundsVersion = 0;  // the transform's version `bounds` was worked out at
    mutable bool boundsKnown = false;
};

}  // namespace engine
