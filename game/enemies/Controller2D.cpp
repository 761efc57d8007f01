#include "game/enemies/Controller2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"

namespace game {
namespace {
using engine::Physics2D;
using engine::RaycastHit2D;
using engine::Vec2;
using engine::Vec3;

constexpr float radToDeg = 57.29578f;
constexpr float degToRad = engine::math::Deg2Rad;
// A bare unit that stands still still looks this far ahead, so that it settles against a wall.
constexpr float idleRayLength = 0.075f;
constexpr float wallAngleMin = 85;
constexpr float wallAngleMax = 95;

float Sign(float v) {
    return v >= 0 ? 1.0f : -1.0f;
}
float SinDeg(float deg) {
    return std::sin(deg * degToRad);
}
float CosDeg(float deg) {
    return std::cos(deg * degToRad);
}
float TanDeg(float deg) {
    return std::tan(deg * degToRad);
}
}  // namespace

float Controller2D::Angle(Vec2 from, Vec2 to) {
    float denominator = std::sqrt(from.SqrLength() * to.SqrLength());
    if (denominator < 1e-15f) return 0;
    float cosine = std::clamp(Vec2::Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * radToDeg;
}

void Controller2D::Start() {
    RaycastController::Start();
    collisions.faceDir = 1;
}

void Controller2D::DeclareOperations(engine::Operations& ops) {
    ops.Add("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

Vec2 Controller2D::UnitUp() const {
    Vec3 up = GetTransform().Up();
    return {up.x, up.y};
}

Vec3 Controller2D::Move(Vec3 velocity, bool standingOnPlatform, bool facingRight, bool ignoreGroundAhead) {
    isFacingRight = facingRight;
    ignoreCheckGroundAhead = ignoreGroundAhead;
    return Move(velocity, Vec2{0, 0}, standingOnPlatform);
}

Vec3 Controller2D::Move(Vec3 velocity, Vec2 input, bool standingOnPlatform) {
    // The box may have moved or changed size since the last move.
    if (!RefreshRays()) return {};
    collisions.Reset();
    playerInput = input;
    collisions.velocityOld = velocity;
    if (velocity.x != 0) collisions.faceDir = static_cast<int>(Sign(velocity.x));
    if (velocity.y < 0) DescendSlope(velocity);
    if (HandlePhysic) {
        const Vec2 up = UnitUp();
        HorizontalCollisions(velocity, up);
        if (velocity.y != 0) VerticalCollisions(velocity, up);
    }
    CheckGroundedAhead(velocity);
    GetTransform().Translate(velocity);
    if (standingOnPlatform) collisions.below = true;
    return velocity;
}

void Controller2D::HorizontalCollisions(Vec3& velocity, const Vec2 up) {
    isWall = false;
    // The facing, not the velocity: a unit standing still still looks ahead.
    const float directionX = static_cast<float>(collisions.faceDir);
    float rayLength = std::fabs(velocity.x) + skinWidth;
    if (std::fabs(velocity.x) < skinWidth) rayLength = idleRayLength;

    for (int i = 0; i < horizontalRayCount; ++i) {
        Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin += up * (horizontalRaySpacing * static_cast<float>(i));
        RaycastHit2D hit = Physics2D::Raycast(origin, {directionX, 0}, rayLength, collisionMask);
        // Distance 0: the box already overlaps this collider; ignoring it lets the unit walk out.
        if (!hit || hit.distance == 0) continue;

        float slopeAngle = Angle(hit.normal, up);
        if (slopeAngle > wallAngleMin && slopeAngle < wallAngleMax) isWall = true;

        if (i == 0 && slopeAngle <= maxClimbAngle) {
            if (collisions.descendingSlope) {
                // Coming down one slope straight onto a rising one: the descent is undone.
                collisions.descendingSlope = false;
                velocity = collisions.velocityOld;
            }
            // A new slope starts only where the ray met it: walk up to it flat, climb the rest.
            float distanceToSlopeStart = 0;
            if (slopeAngle != collisions.slopeAngleOld) {
                distanceToSlopeStart = hit.distance - skinWidth;
                velocity.x -= distanceToSlopeStart * directionX;
            }
            ClimbSlope(velocity, slopeAngle);
            velocity.x += distanceToSlopeStart * directionX;
        }

        if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
            velocity.x = (hit.distance - skinWidth) * directionX;
            rayLength = hit.distance;  // the rays above only need to find something nearer
            if (collisions.climbingSlope) velocity.y = TanDeg(collisions.slopeAngle) * std::fabs(velocity.x);
            collisions.left = directionX == -1;
            collisions.right = directionX == 1;
            collisions.ClosestHit = hit;
        }
    }
}

void Controller2D::ClimbSlope(Vec3& velocity, float slopeAngle) {
    float moveDistance = std::fabs(velocity.x);
    float climbVelocityY = SinDeg(slopeAngle) * moveDistance;
    if (velocity.y > climbVelocityY) return;  // jumping: the jump wins over the slope
    velocity.y = climbVelocityY;
    velocity.x = CosDeg(slopeAngle) * moveDistance * Sign(velocity.x);
    collisions.below = true;
    collisions.climbingSlope = true;
    collisions.slopeAngle = slopeAngle;
}

void Controller2D::DescendSlope(Vec3& velocity) {
    const float directionX = Sign(velocity.x);
    // The trailing corner is the one still over the slope when the unit walks down it.
    Vec2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    RaycastHit2D hit = Physics2D::Raycast(origin, {0, -1}, Physics2D::Infinity, collisionMask);
    if (!hit) return;
    float slopeAngle = Angle(hit.normal, {0, 1});
    if (slopeAngle == 0 || slopeAngle > maxDescendAngle) return;
    if (Sign(hit.normal.x) != directionX) return;  // the slope rises ahead
    if (hit.distance - skinWidth > TanDeg(slopeAngle) * std::fabs(velocity.x)) return;  // too far above it

    float moveDistance = std::fabs(velocity.x);
    velocity.x = CosDeg(slopeAngle) * moveDistance * Sign(velocity.x);
    velocity.y -= SinDeg(slopeAngle) * moveDistance;
    collisions.slopeAngle = slopeAngle;
    collisions.descendingSlope = true;
    collisions.below = true;
}

void Controller2D::VerticalCollisions(Vec3& velocity, const Vec2 up) {
    const float directionY = Sign(velocity.y);
    const float towardOwnUp = inverseGravity ? -1.0f : 1.0f;
    const float incomingY = velocity.y;
    float rayLength = std::fabs(velocity.y) + skinWidth;

    for (int i = 0; i < verticalRayCount; ++i) {
        // From where the box will be after the (already corrected) horizontal part of the move.
        Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
        origin += Vec2{verticalRaySpacing * static_cast<float>(i) + velocity.x, 0};
        RaycastHit2D hit = Physics2D::Raycast(origin, {0, directionY}, rayLength, collisionMask);
        if (!hit) continue;

        engine::SceneObject* hitObject = hit.Object();
        if (hitObject->CompareTag("Through")) {
            if (directionY == towardOwnUp || hit.distance == 0 || collisions.fallingThroughPlatform) continue;
            if (playerInput.y == -1) {
                collisions.fallingThroughPlatform = true;
                Invoke("ResetFallingThroughPlatform", 0.2f);
                continue;
            }
        }

        velocity.y = (hit.distance - skinWidth) * directionY;
        rayLength = hit.distance;
        // A ceiling over a slope limits the horizontal part of the climb too: only ever shortens it.
        // On a near-flat slope the tangent is almost zero, and a ceiling within the skin makes the
        // climb negative, so the quotient alone could send the unit far off either way.
        if (collisions.climbingSlope) {
            const float tangent = TanDeg(collisions.slopeAngle);
            const float moveX = std::fabs(velocity.x);
            if (tangent > 0) velocity.x = std::clamp(velocity.y / tangent, 0.0f, moveX) * Sign(velocity.x);
        }

        if (inverseGravity) {
            collisions.below = directionY == 1;
            collisions.above = directionY == -1;
        } else {
            collisions.below = directionY == -1;
            collisions.above = directionY == 1;
        }
        collisions.ClosestHit = hit;
        collisions.hitBelowObj = nullptr;
        collisions.hitAboveObj = nullptr;
        if (directionY == -1) collisions.hitBelowObj = hitObject;
        if (incomingY >= 0) collisions.hitAboveObj = hitObject;
    }

    if (collisions.climbingSlope) {
        // The slope may change within this move: look ahead from where the box will be. The ray
        // follows the direction of travel in the world, whichever way the unit faces.
        const float directionX = Sign(velocity.x);
        rayLength = std::fabs(velocity.x) + skinWidth;
        Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
        origin += up * velocity.y;
        RaycastHit2D hit = Physics2D::Raycast(origin, {directionX, 0}, rayLength, collisionMask);
        if (hit) {
            float slopeAngle = Angle(hit.normal, up);
            if (slopeAngle != collisions.slopeAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                collisions.slopeAngle = slopeAngle;
            }
        }
    }
}

bool Controller2D::CheckGroundedAhead(const Vec3& velocity) {
    int direction = velocity.x != 0 ? collisions.faceDir : (isFacingRight ? 1 : -1);
    Vec2 origin = direction == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    RaycastHit2D hit = Physics2D::Raycast(origin, {0, -1}, checkGroundAheadLength, collisionMask);
    if (hit) collisions.isGrounedAhead = true;
    return static_cast<bool>(hit);
}

void Controller2D::ResetFallingThroughPlatform() {
    collisions.fallingThroughPlatform = false;
}

}  // namespace game
