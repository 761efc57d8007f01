#pragma once
#include "engine/core/Vec.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace game {

/// What the last `Controller2D::Move` touched. The walking unit reads it right after each move:
/// `below` to stop falling, `left` / `right` to stop walking into a wall.
struct CollisionInfo {
    bool above = false;
    bool below = false;
    bool left = false;
    bool right = false;
    /// The last ray hit that shortened the move.
    engine::RaycastHit2D ClosestHit;
    /// What the unit stands on (last vertical hit going down) and what it bumped from below.
    engine::Ref<engine::SceneObject> hitBelowObj;
    engine::Ref<engine::SceneObject> hitAboveObj;
    bool isGrounedAhead = false;
    bool climbingSlope = false;
    bool descendingSlope = false;
    /// Degrees, of the slope walked in this move and in the previous one.
    float slopeAngle = 0;
    float slopeAngleOld = 0;
    /// The displacement asked for in this move, before any correction.
    engine::Vec3 velocityOld;
    /// +1 or -1: the direction of the last move that had a horizontal part.
    int faceDir = 1;
    /// Set while the unit drops through one-way platforms.
    bool fallingThroughPlatform = false;

    /// Starts a move: clears the contact flags and keeps the slope of the previous move in
    /// `slopeAngleOld`. The hits, `velocityOld`, `faceDir` and the drop-through survive.
    void Reset();
};

}  // namespace game
