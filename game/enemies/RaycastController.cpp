/*
 * Measures the box that a unit's movement rays start from. RayBox reads the collider's bounds
 * afresh on each call and insets them; SpacingFrom and OriginsFrom turn that box into ray gaps and
 * corners, and the callers run one of them or, through RefreshRays, both. Without a collider the
 * previous spacing and corners stay as they were.
 */
#include "game/enemies/RaycastController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

void RaycastController::Awake() {
    engine::BoxCollider2D* box = FindBox();
    if (box && disableBoxColliderOnStart) box->SetEnabled(false);
}

void RaycastController::Start() {
    CalculateRaySpacing();
}

engine::BoxCollider2D* RaycastController::FindBox() {
    // Looked up again when empty: builders may add the collider after the controller.
    if (!boxcollider) boxcollider = GetComponent<engine::BoxCollider2D>();
    return boxcollider.Get();
}

bool RaycastController::RayBox(engine::Bounds2D& box) {
    engine::BoxCollider2D* collider = FindBox();
    if (!collider) {
        if (!reportedMissingBox)
            engine::Log::Error("\"" + Object().name +
                               "\" has a movement controller but no box collider; it " + "cannot move");
        reportedMissingBox = true;
        return false;
    }
    box = collider->Bounds();
    // A box narrower than two skins shrinks to its middle line rather than turning inside out.
    const engine::Vec2 half = box.Size() * 0.5f;
    // A box 1.23 wide loses 0.015 on each side and becomes 1.2; one 0.02 wide loses 0.01 on each
    // side, so min.x meets max.x.
    const engine::Vec2 inset{std::min(skinWidth, half.x), std::min(skinWidth, half.y)};
    box.min += inset;
    box.max -= inset;
    return true;
}

void RaycastController::SpacingFrom(const engine::Bounds2D& box) {
    // Rays stand on both ends, so 4 rays leave 3 gaps: a height of 1.2 gives a spacing of 0.4. The
    // minimum of 2 keeps the divisors from reaching zero.
    horizontalRayCount = std::max(horizontalRayCount, 2);
    verticalRayCount = std::max(verticalRayCount, 2);
    horizontalRaySpacing = box.Size().y / static_cast<float>(horizontalRayCount - 1);
    verticalRaySpacing = box.Size().x / static_cast<float>(verticalRayCount - 1);
}

void RaycastController::OriginsFrom(const engine::Bounds2D& box) {
    raycastOrigins.bottomLeft = {box.min.x, box.min.y};
    raycastOrigins.bottomRight = {box.max.x, box.min.y};
    raycastOrigins.topLeft = {box.min.x, box.max.y};
    raycastOrigins.topRight = {box.max.x, box.max.y};
}

void RaycastController::CalculateRaySpacing() {
    engine::Bounds2D box;
    if (RayBox(box)) SpacingFrom(box);
}

void RaycastController::UpdateRaycastOrigins() {
    engine::Bounds2D box;
    if (RayBox(box)) OriginsFrom(box);
}

bool RaycastController::RefreshRays() {
    engine::Bounds2D box;
    if (!RayBox(box)) return false;
    SpacingFrom(box);
    OriginsFrom(box);
    return true;
}

}  // namespace game
