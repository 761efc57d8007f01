#pragma once
#include "engine/core/Vec.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerBits.h"
#include "engine/scene/Component.h"

namespace game {

/// Base of the ray-cast movement controller: keeps the unit's box collider, shrunk by a skin width,
/// as the "ray box" whose edges the movement rays start from, and spreads the rays evenly over it.
///
/// The box collider is needed for its bounds only; `disableBoxColliderOnStart` switches it off so that
/// it takes no part in physics while it still shapes the rays. Keep the unit's own layer out of
/// `collisionMask`: the ray origins lie inside the unit's own box.
class RaycastController : public engine::Component {
    FORTRESS_COMPONENT(RaycastController)
  public:
    /// The four inset corners of the ray box, in world space.
    struct RaycastOrigins {
        engine::Vec2 topLeft, topRight;
        engine::Vec2 bottomLeft, bottomRight;
    };

    /// Layers that block movement (the solid ground and the one-way platforms).
    engine::LayerBits collisionMask;
    /// How far inside the box the rays start, so that a unit resting on the ground still finds it.
    static constexpr float skinWidth = 0.015f;
    /// Rays cast sideways over the box height and up or down over its width; at least 2 each.
    int horizontalRayCount = 4;
    int verticalRayCount = 4;
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    /// The unit's box; taken from the unit itself when empty.
    engine::Ref<engine::BoxCollider2D> boxcollider;
    bool disableBoxColliderOnStart = false;
    RaycastOrigins raycastOrigins;

    void Awake() override;
    void OnEnable() override {}
    void Start() override;

    /// Spreads the rays over the current ray box (raising the ray counts to at least 2).
    void CalculateRaySpacing();
    /// Puts the four corners on the current ray box.
    void UpdateRaycastOrigins();

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("collisionMask", collisionMask);
        v.Field("horizontalRayCount", horizontalRayCount);
        v.Field("verticalRayCount", verticalRayCount);
        v.Field("boxcollider", boxcollider);
        v.Field("disableBoxColliderOnStart", disableBoxColliderOnStart);
    }

  protected:
    /// The box collider's world bounds shrunk by the skin width on every side. False (with one
    /// error line per controller) when the unit has no box collider to take them from.
    bool RayBox(engine::Bounds2D& box);
    /// Both steps above from one reading of the bounds, as every move needs them.
    bool RefreshRays();

  private:
    void SpacingFrom(const engine::Bounds2D& box);
    void OriginsFrom(const engine::Bounds2D& box);
    engine::BoxCollider2D* FindBox();
    bool reportedMissingBox = false;
};

}  // namespace game
