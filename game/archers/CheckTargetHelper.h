#pragma once
#include "engine/core/Vec.h"
#include "engine/physics/LayerBits.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace game {

/// A probe that answers one question for the unit carrying it: is anything of `targetLayer` ahead
/// of me right now? Three shapes: a fan of lines (`LookAHead`) from the check point to a vertical
/// stretch `width` high, `detectDistance` ahead; a circle; or a box. The circle and box offsets
/// mirror with the facing given to each call, and the mirrored offset is kept in the field.
///
/// Cost: `LookAHead` traces numberLineCheck + 1 lines per call, all of them even after a hit; the circle
/// and box are one overlap test each (a cast of no length, without its hit point).
class CheckTargetHelper : public engine::Component {
    FORTRESS_COMPONENT(CheckTargetHelper)
  public:
    enum class CheckTargetType { LookAHead = 0, Circle = 1, Box = 2 };

    CheckTargetType checkTargetType = CheckTargetType::LookAHead;
    engine::LayerBits targetLayer;
    /// Where the probe starts; the carrier itself from the first call when empty.
    engine::Ref<engine::SceneObject> checkPoint;
    float detectDistance = 5;
    float width = 5;
    /// The fan has numberLineCheck + 1 lines; 0 gives a single line straight ahead, a negative
    /// count none at all.
    int numberLineCheck = 5;
    float radius = 3;
    engine::Vec2 circleOffset;
    engine::Vec2 size{5, 2};
    engine::Vec2 boxOffset;

    /// `direction` +1 for a unit facing right, -1 for one facing left (any other value counts as
    /// left). True when the probe of the current type touches a collider of `targetLayer`.
    bool CheckTarget(int direction);
    /// The fan of lines whatever the type, `customDistance` ahead; stops at the first hit.
    bool CheckTargetManual(int direction, float customDistance);

    /// The direction given to the last call.
    int Dir() const { return dir; }
    /// The top end of the fan computed by the last fan check.
    engine::Vec3 LimitUp() const { return limitUp; }
    /// The far end of line `i` (0 the top one) of the fan computed by the last fan check.
    engine::Vec2 LineEnd(int i) const;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("checkTargetType", checkTargetType);
        v.Field("targetLayer", targetLayer);
        v.Field("checkPoint", checkPoint);
        v.Field("detectDistance", detectDistance);
        v.Field("width", width);
        v.Field("numberLineCheck", numberLineCheck);
        v.Field("radius", radius);
        v.Field("circleOffset", circleOffset);
        v.Field("size", size);
        v.Field("boxOffset", boxOffset);
    }

  private:
    engine::SceneObject& CheckPointObject();
    /// Computes the fan for `distance` ahead and traces its lines.
    bool TraceFan(float distance, bool stopAtFirstHit);

    int dir = 1;
    engine::Vec3 limitUp;
    engine::Vec2 fanOrigin;
    engine::Vec2 fanUp{0, 1};
};

}  // namespace game
