#pragma once
#include "engine/physics/LayerBits.h"
#include "engine/scene/Component.h"

namespace game {

/// A walking enemy's grenade: at the throw clip's key frame ("AnimThrow" through the unit) a new copy
/// of `_Grenade` leaves `throwPosition` on a ballistic arc, pushed for one physics step by a force of
/// `throwForceMin`..`throwForceMax` at `angleThrow` degrees when the unit faces right, or at 135°
/// when it faces left, and spun by `addTorque` × cos(angle). The grenade carries the thrower's
/// `damage` unvaried and does its own flying, hitting and exploding (a projectile on a dynamic body).
///
/// With `onlyAttackTheFortrest` only the wall within `radiusDetectPlayer` counts as a target. The unit
/// decides when to throw (`AllowAction`, `CheckPlayer`, `Action`).
class EnemyThrowAttack : public engine::Component {
    FORTRESS_COMPONENT(EnemyThrowAttack)
  public:
    /// Launch angle above the horizontal, in degrees, when throwing to the right.
    float angleThrow = 60;
    float throwForceMin = 290;
    float throwForceMax = 320;
    float addTorque = 100;
    float throwRate = 0.5f;
    float damage = 30;
    /// Where the grenade appears.
    engine::Ref<engine::SceneObject> throwPosition;
    /// Needs a Projectile and a Rigidbody2D.
    engine::Ref<engine::SceneObject> _Grenade;
    engine::LayerBits targetPlayer;
    bool onlyAttackTheFortrest = true;
    /// Centre of the detection circle.
    engine::Ref<engine::SceneObject> checkPoint;
    float radiusDetectPlayer = 5;
    /// Nothing sets it; a throw is over when the grenade has left.
    bool isAttacking = false;
    float lastShoot = 0;

    void VisitFields(engine::FieldVisitor& v) override;

    bool AllowAction() const;
    bool CheckPlayer();
    /// Stamps the rate, but only when there is a grenade to throw.
    void Action();
    /// Returns the grenade thrown, or null when the template or the throw position is missing.
    engine::SceneObject* Throw(bool isFacingRight);
    /// The launch angle in degrees for that facing.
    float LaunchAngle(bool isFacingRight) const { return isFacingRight ? angleThrow : 135.0f; }

  private:
    bool reportedSetupFault = false;
};

}  // namespace game
