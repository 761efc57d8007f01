/*
 * Finds a launch angle by trying arcs one after another instead of solving for the angle. Search
 * lets RefusedSettings rule out values under which an arc might never end, then has Evaluate
 * sample one arc per angle and compares each closest approach with the best so far. All arcs of
 * one search draw on a single sample allowance, which shrinks as they are computed. Nothing is
 * kept between calls, so a search depends only on its arguments and the public settings.
 */
#include "game/archers/BallisticAim.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"

namespace game {
namespace {
using engine::Vec2;

constexpr float noApproach = 2147483648.0f;  // 2^31: farther than anything on the battlefield
constexpr float radiansToDegrees = 57.29578f;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// Covers all four quadrants: from (0, 0) to (-1, 1) gives 135 degrees. Two equal points give 0.
float BallisticAim::LineOfSight(Vec2 from, Vec2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * radiansToDegrees;
}

Vec2 BallisticAim::Direction(float angle) {
    float radians = angle * engine::math::Deg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

BallisticAim::Arc BallisticAim::Evaluate(Vec2 firePoint, Vec2 aimPoint, float angle, long sampleLimit) const {
    Arc arc;
    Vec2 dir = Direction(angle);
    const float h = stepTime;
    const float g = gravityY;
    // The closest approach is taken over squared distances and rooted once: the square root is
    // monotonic, so this is the same number as the smallest of the distances themselves.
    float minSquared = noApproach * noApproach;
    float prevY = firePoint.y;
    for (long k = 0;; ++k) {
        // Tested before sampling, so a limit of 0 takes no sample and leaves the closest approach
        // at 2^31.
        if (arc.samples >= sampleLimit) {
            arc.cut = true;
            break;
        }
        float n = stepCheck * static_cast<float>(k);
        // Sample k lies k * stepCheck physics steps after launch. With the defaults, k = 50 is 5
        // steps or 0.1 seconds, where gravity has pulled the arc about 0.17 units below its
        // straight line.
        float x = firePoint.x + h * (force * dir.x) * n;
        float y = firePoint.y + (force * dir.y) * h * n + n * n * h * h * g * gravityScale * 0.5f;
        ++arc.samples;
        arc.last = {x, y};
        float ex = x - aimPoint.x;
        float ey = y - aimPoint.y;
        float squared = ex * ex + ey * ey;
        if (squared < minSquared) minSquared = squared;
        // Both conditions are needed: an arc aimed upwards starts below its target but is still
        // rising. Sample 0 is the fire point itself and equals prevY, so it cannot end the arc.
        if (y < prevY && y < aimPoint.y) break;
        prevY = y;
    }
    arc.minDistance = std::sqrt(minSquared);
    return arc;
}

std::string BallisticAim::RefusedSettings(Vec2 firePoint, Vec2 aimPoint) const {
    std::ostringstream why;
    if (!Finite(firePoint) || !Finite(aimPoint))
        why << "fire point (" << firePoint.x << ", " << firePoint.y << ") or aim point (" << aimPoint.x
            << ", " << aimPoint.y << ") is not finite";
    else if (!std::isfinite(force))
        why << "force " << force << " is not finite";
    else if (!std::isfinite(gravityY) || !std::isfinite(gravityScale) || !(gravityY * gravityScale < 0))
        why << "gravity y " << gravityY << " times gravityScale " << gravityScale << " does not pull down";
    else if (!std::isfinite(stepCheck) || !(stepCheck > 0))
        why << "stepCheck " << stepCheck << " is not above 0";
    else if (!std::isfinite(stepTime) || !(stepTime > 0))
        why << "physics step " << stepTime << " is not above 0";
    else if (!std::isfinite(stepAngle))
        why << "stepAngle " << stepAngle << " is not finite";
    return why.str();
}

BallisticAim::Result BallisticAim::Search(Vec2 firePoint, Vec2 aimPoint, bool raiseCounterClockwise) const {
    Result result;
    std::string refused = RefusedSettings(firePoint, aimPoint);
    float a = LineOfSight(firePoint, aimPoint);
    if (!refused.empty()) {
        // The line of sight needs only finite points, and a shot also needs a finite speed; any
        // other refused setting still yields an angle.
        result.found = Finite(firePoint) && Finite(aimPoint) && std::isfinite(force);
        result.angle = result.found ? a : 0;
        result.last = firePoint;
        result.bounded = true;
        result.warning =
            "BallisticAim: " + refused + (result.found ? "; aiming along the line of sight" : "; no shot");
        engine::Log::Warning(result.warning);
        return result;
    }
    result.found = true;
    // For a target to the left the angle must shrink to raise the arc: from 180 degrees, a step of
    // -1 gives 179, which points slightly up.
    float step = raiseCounterClockwise ? stepAngle : -stepAngle;
    float best = noApproach;
    float bestAngle = a;
    auto giveUp = [&] {
        std::ostringstream why;
        why << "BallisticAim: search stopped after " << result.angles << " angles and " << result.samples
            << " samples without converging; shooting the closest arc found, " << bestAngle << " degrees";
        result.angle = bestAngle;
        result.bounded = true;
        result.warning = why.str();
        engine::Log::Warning(result.warning);
        return result;
    };
    for (;;) {
        if (result.angles >= maxAngles) return giveUp();
        Arc arc = Evaluate(firePoint, aimPoint, a, maxSamples - result.samples);
        ++result.angles;
        result.samples += arc.samples;
        result.last = arc.last;
        // A cut arc may have stopped short of its nearest point, so it is not compared; bestAngle
        // still comes from the complete arcs.
        if (arc.cut) return giveUp();
        // Approaches of 3, 1.2, 0.4 and 0.6 at 10, 11, 12 and 13 degrees return 13. A tie also
        // ends the search, so a stepAngle of 0 stops at the second arc.
        if (arc.minDistance >= best) {
            result.angle = a;
            return result;
        }
        best = arc.minDistance;
        bestAngle = a;
        a += step;
    }
}

}  // namespace game
