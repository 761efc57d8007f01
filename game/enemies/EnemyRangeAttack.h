#pragma once
#include <optional>

#include "engine/audio/SoundClip.h"
#include "engine/physics/LayerBits.h"
#include "engine/scene/Component.h"
#include "engine/tasks/TimedTask.h"
#include "game/archers/WeaponEffect.h"
#include "game/enemies/Projectile.h"

namespace game {

/// A walking enemy's volley: `multiShoot` projectiles taken from the object pool, `multiShootRate`
/// seconds apart, fired straight ahead or (with `aimTarget`) at the damageable target nearest the
/// check point horizontally. Each deals `damage` ±10 % (not rounded) and carries the unit's upgrade
/// weapon effect, when the unit has an upgrade record.
///
/// The unit decides (`AllowAction`, `CheckPlayer`, setting `isAttacking` and the rate); the volley
/// starts at the shoot clip's key frame ("AnimShoot" through the unit, `Shoot`). It is a task of this
/// component, so it outlives the unit's own tasks; `isAttacking` clears one second after the last
/// shot's wait. The `bullet` template must be preloaded in the level's pool.
class EnemyRangeAttack : public engine::Component {
    FORTRESS_COMPONENT(EnemyRangeAttack)
  public:
    using SoundClip = engine::SoundClip;

    engine::LayerBits enemyLayer;
    /// Centre of the detection circle.
    engine::Ref<engine::SceneObject> checkPoint;
    bool aimTarget = false;
    engine::Vec2 aimTargetOffset{0, 0.5f};
    /// Muzzle used when `shootingPoint` is empty.
    engine::Ref<engine::SceneObject> firePoint;
    SoundClip soundShoot;
    float soundShootVolume = 0.5f;
    /// Muzzle, and the origin of the aim.
    engine::Ref<engine::SceneObject> shootingPoint;
    float damage = 30;
    /// Detection radius.
    float detectDistance = 5;
    engine::Ref<Projectile> bullet;
    float shootingRate = 1;
    int multiShoot = 1;
    float multiShootRate = 0.2f;
    /// The weapon shown while the unit attacks at range.
    engine::Ref<engine::SceneObject> GunObj;

    bool isAttacking = false;
    float lastShoot = 0;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    /// Takes the weapon effect of the unit's upgrade record, if it has one.
    void Start() override;

    bool AllowAction() const;
    /// Picks the damageable target nearest the check point horizontally within `detectDistance`.
    bool CheckPlayer(bool isFacingRight);
    void Action();
    /// Starts the volley (`ShootCo`).
    void Shoot(bool isFacingRight);
    void EndAttack() { isAttacking = false; }
    engine::Vec3 firePosition() const;

    engine::Vec3 Target() const { return _target; }
    const WeaponEffect* HasWeaponEffect() const { return hasWeaponEffect ? &*hasWeaponEffect : nullptr; }
    /// The direction a shot fired now would take.
    engine::Vec2 ShotDirection(bool isFacingRight) const;

  private:
    engine::TimedTask ShootCo(bool isFacingRight);
    void FireOne(bool isFacingRight);
    engine::SceneObject* Muzzle() const;

    std::optional<WeaponEffect> hasWeaponEffect;
    engine::Vec3 _target{};
    bool reportedSetupFault = false;
};

}  // namespace game
