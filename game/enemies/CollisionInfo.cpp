/*
 * Readies the contact state for a new move.
 */
#include "game/enemies/CollisionInfo.h"

namespace game {

void CollisionInfo::Reset() {
    above = below = false;
    left = right = false;
    isGrounedAhead = false;
    climbingSlope = descendingSlope = false;
    // Copied before the zeroing, or the previous angle is lost.
    slopeAngleOld = slopeAngle;
    slopeAngle = 0;
}

}  // namespace game
