#pragma once
#include <span>

#include "engine/core/Vec.h"

namespace engine {

/// Receives a collider's geometry in the collider object's local space (before its transform). Each
/// collider type describes itself through these few primitives; the physics backend turns them into
/// its own shapes and the bounds code into boxes, so neither needs to know the collider types.
class ColliderShapeSink {
  public:
    virtual ~ColliderShapeSink() = default;
    virtual void Circle(Vec2 center, float radius) = 0;
    /// An axis-aligned box of the collider's local space.
    virtual void Box(Vec2 center, Vec2 size) = 0;
    /// A simple polygon (convex or not), either winding.
    virtual void Polygon(std::span<const Vec2> points) = 0;
    /// An open chain of two-sided segments.
    virtual void Edges(std::span<const Vec2> points) = 0;
};

}  // namespace engine
