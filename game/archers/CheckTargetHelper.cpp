#include "game/archers/CheckTargetHelper.h"

#include <cmath>

#include "engine/physics/Physics2D.h"

namespace game {
namespace {
using engine::Physics2D;
using engine::Vec2;
using engine::Vec3;

/// The facing of a call as a sign: only +1 means right.
float Facing(int direction) {
    return direction == 1 ? 1.0f : -1.0f;
}

/// The box and circle probes are casts of no length: they report what they start in, and only where
/// casts report what they start in. An overlap test answers that without working out hit points.
bool StartsInside() {
    return Physics2D::QueriesStartInColliders();
}
}  // namespace

engine::SceneObject& CheckTargetHelper::CheckPointObject() {
    if (!checkPoint) checkPoint = &Object();
    return *checkPoint;
}

bool CheckTargetHelper::CheckTarget(int direction) {
    engine::SceneObject& point = CheckPointObject();
    dir = direction;
    Vec3 p = point.GetTransform().Position();
    switch (checkTargetType) {
        case CheckTargetType::Box: {
            boxOffset.x = std::fabs(boxOffset.x) * Facing(direction);
            Vec2 centre{p.x + boxOffset.x, p.y + boxOffset.y};
            return StartsInside() && Physics2D::OverlapBox(centre, size, 0, targetLayer);
        }
        case CheckTargetType::Circle: {
            circleOffset.x = std::fabs(circleOffset.x) * Facing(direction);
            Vec2 centre{p.x + circleOffset.x, p.y + circleOffset.y};
            return StartsInside() && Physics2D::OverlapCircle(centre, radius, targetLayer);
        }
        case CheckTargetType::LookAHead:
            return TraceFan(detectDistance, false);
    }
    return false;
}

bool CheckTargetHelper::CheckTargetManual(int direction, float customDistance) {
    CheckPointObject();
    dir = direction;
    return TraceFan(customDistance, true);
}

Vec2 CheckTargetHelper::LineEnd(int i) const {
    // One line has no spread to divide: it points at the middle of the stretch, straight ahead.
    if (numberLineCheck == 0) return Vec2{limitUp.x, limitUp.y} - fanUp * (width * 0.5f);
    float step = 1.0f / static_cast<float>(numberLineCheck);
    float down = step * width * static_cast<float>(i);
    return {limitUp.x - fanUp.x * down, limitUp.y - fanUp.y * down};
}

bool CheckTargetHelper::TraceFan(float distance, bool stopAtFirstHit) {
    engine::Transform& t = checkPoint->GetTransform();
    Vec3 p = t.Position();
    Vec3 up = t.Up();
    Vec3 ahead = p + Vec3{Facing(dir), 0, 0} * distance;
    limitUp = ahead + up * (width * 0.5f);
    fanOrigin = {p.x, p.y};
    fanUp = {up.x, up.y};
    if (numberLineCheck < 0) return false;

    bool found = false;
    for (int i = 0; i <= numberLineCheck; ++i) {
        if (Physics2D::Linecast(fanOrigin, LineEnd(i), targetLayer)) {
            found = true;
            if (stopAtFirstHit) return true;
        }
    }
    return found;
}

}  // namespace game
