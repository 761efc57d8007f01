#pragma once
#include "engine/core/Vec.h"
#include "game/enemies/CollisionInfo.h"
#include "game/enemies/RaycastController.h"

namespace game {

/// The movement controller of every walking unit. Each frame the unit hands it the displacement it
/// wants; the controller casts short rays from the edges of the ray box against `collisionMask`,
/// shortens the displacement so that the box stops exactly at any obstacle (the ray box a skin
/// width short of it), converts walking speed into the same speed along slopes of up to 80°, lets
/// the unit pass upward through one-way platforms (colliders tagged "Through") and drop through them
/// on input y = -1, then moves the unit. What it touched is left in `collisions`.
///
/// Cost: horizontalRayCount + verticalRayCount rays per move (8 by default), plus one ground-ahead
/// ray, one descent ray while falling and one slope re-check while climbing. A move allocates
/// nothing.
class Controller2D : public RaycastController {
    FORTRESS_COMPONENT(Controller2D)
  public:
    CollisionInfo collisions;
    /// Steering input of the last move; y = -1 asks to drop through one-way platforms.
    engine::Vec2 playerInput;
    /// When false, moves go through everything (only the descent and ground-ahead rays are cast).
    bool HandlePhysic = true;
    /// The unit's "down" is world up: above and below swap, and so does the one-way direction.
    bool inverseGravity = false;
    /// The last move's sideways rays met a near-vertical surface (85° to 95° from the unit's up).
    bool isWall = false;

    void Start() override;

    /// The form the units call once per frame with the frame's displacement. Returns the
    /// displacement actually made.
    engine::Vec3 Move(engine::Vec3 velocity, bool standingOnPlatform, bool isFacingRight,
                      bool ignoreCheckGroundAhead);
    /// The general form; `standingOnPlatform` reports the unit as grounded whatever the rays find.
    /// A unit without a box collider does not move (one error line).
    engine::Vec3 Move(engine::Vec3 velocity, engine::Vec2 input, bool standingOnPlatform = false);

    // The steps of a move; each corrects `velocity` in place against the current ray origins.
    void HorizontalCollisions(engine::Vec3& velocity) { HorizontalCollisions(velocity, UnitUp()); }
    void VerticalCollisions(engine::Vec3& velocity) { VerticalCollisions(velocity, UnitUp()); }
    void ClimbSlope(engine::Vec3& velocity, float slopeAngle);
    void DescendSlope(engine::Vec3& velocity);
    /// Whether there is ground just below the leading bottom corner.
    bool CheckGroundedAhead(const engine::Vec3& velocity);
    /// Ends a drop-through; called by name 0.2 scaled seconds after one starts.
    void ResetFallingThroughPlatform();

    float MaxClimbAngle() const { return maxClimbAngle; }
    float MaxDescendAngle() const { return maxDescendAngle; }
    float CheckGroundAheadLength() const { return checkGroundAheadLength; }
    bool IsFacingRight() const { return isFacingRight; }
    bool IgnoreCheckGroundAhead() const { return ignoreCheckGroundAhead; }

    /// Unsigned angle between two directions in degrees; 0 when either is (nearly) zero.
    static float Angle(engine::Vec2 from, engine::Vec2 to);

    void VisitFields(engine::FieldVisitor& v) override {
        RaycastController::VisitFields(v);
        v.Field("maxClimbAngle", maxClimbAngle);
        v.Field("maxDescendAngle", maxDescendAngle);
        v.Field("checkGroundAheadLength", checkGroundAheadLength);
        v.Field("HandlePhysic", HandlePhysic);
        v.Field("inverseGravity", inverseGravity);
    }
    void DeclareOperations(engine::Operations& ops) override;

  private:
    engine::Vec2 UnitUp() const;
    // The same steps with the unit's up direction, which a move works out once for both.
    void HorizontalCollisions(engine::Vec3& velocity, engine::Vec2 up);
    void VerticalCollisions(engine::Vec3& velocity, engine::Vec2 up);

    float maxClimbAngle = 80;
    float maxDescendAngle = 80;
    float checkGroundAheadLength = 0.35f;
    bool isFacingRight = false;
    bool ignoreCheckGroundAhead = true;
};

}  // namespace game
