#pragma once
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/core/Vec.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/tasks/TimedTask.h"
#include "game/archers/ArrowQuiver.h"
#include "game/archers/BallisticAim.h"
#include "game/archers/CheckTargetHelper.h"
#include "game/archers/WeaponEffect.h"
#include "game/core/GameEnums.h"
#include "game/enemies/Controller2D.h"
#include "game/enemies/Enemy.h"

namespace game {

/// An archer on the wall, placed with the level or bought during it. It needs no input: while its
/// probe sees an enemy ahead it scans for the enemy nearest by x, searches the launch angle whose arc
/// passes closest to it (`BallisticAim`), shoots one arrow or two 3° apart, and reloads. It is a
/// combat unit like the enemies (health, status effects, hits, death come from `Enemy`) and walks by
/// the ray-cast controller when it has somewhere to go; archers on the wall have `walkSpeed` 0.
///
/// One shot takes three frames: the scan's call to `Shoot`, the aiming search a frame later, the
/// arrows a frame after that. Reloading then takes `shootRate` seconds plus 0.3 s of fixed waits.
/// The archer is unavailable from `Shoot` to the end of reloading, so it shoots once per reload
/// however long the frames are.
///
/// Set-up on the template: `checkTargetHelper` (the same probe the base finds on the object),
/// `firePostion` (a child at the bow), `arrow` (an `ArrowProjectile` template), a `Controller2D` and
/// a box collider on the archer, and an `Animator` with the archer parameters. A scene without a
/// boost panel gets single arrows with no forced effect.
class Player_Archer : public Enemy {
    FORTRESS_COMPONENT(Player_Archer)
  public:
    using Template = engine::Ref<engine::SceneObject>;

    // ---- designer settings ---------------------------------------------------------------------
    /// Gates scanning and stops movement while it sees something ahead.
    engine::Ref<CheckTargetHelper> checkTargetHelper;
    NumberArrow numberArrow = NumberArrow::Single;
    /// Minimum seconds from one shot to the end of reloading.
    float shootRate = 1;
    /// Launch speed of the arrow, units per second.
    float force = 20;
    /// Added to the enemy's position to give the aim point.
    engine::Vec2 aimOffset{0.1f, 0.1f};
    engine::Ref<engine::SceneObject> iconIce;
    engine::Ref<engine::SceneObject> iconPoison;
    engine::Ref<engine::SceneObject> iconDoubleArrow;
    WeaponEffect weaponEffect;
    /// Damage range given to each arrow; recomputed at start from an upgrade record.
    int damageMin = 30;
    int damageMax = 50;
    /// Spacing of the predicted arc's samples, in physics steps.
    float stepCheck = 0.1f;
    /// Elevation step of the aiming search, degrees.
    float stepAngle = 1;
    /// Multiplier of the world's gravity, for the arrow and for its prediction.
    float gravityScale = 3.5f;
    bool onlyShootTargetInFront = true;
    Template arrow;
    /// Chance in 0..1 that a shot is critical.
    float criticalRate = 0.1f;
    /// Arrows start here.
    engine::Ref<engine::SceneObject> firePostion;
    float soundShootVolume = 0.5f;
    std::vector<engine::SoundClip> soundShoot;
    /// Ready to shoot; false while reloading.
    bool isAvailable = true;
    /// Current movement, units per second.
    engine::Vec3 velocity;
    /// Found on the archer at start.
    engine::Ref<Controller2D> controller;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;

    // ---- hooks -------------------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    /// The movement step, after every component's Update.
    void LateUpdate() override;
    void DetectPlayer(float delayChase) override { Enemy::DetectPlayer(delayChase); }
    /// Ignored while not playing or stunned; else the base reaction, the "hit" trigger and, for a
    /// push-back, the force as velocity.
    void Hit(engine::Vec2 force, bool pushBack, bool knockDownRagdoll, bool shock) override;
    void KnockBack(engine::Vec2 force, float stunningTime) override;
    void Die() override;
    /// The wall has fallen: its archers fall with it and are gone once their fall has played.
    void IGameOver() override;
    void Stun(float time) override;
    void StunManuallyOn() override;
    void StunManuallyOff() override;

    // ---- operations ---------------------------------------------------------------------------------
    /// Starts a shot at the scanned target when ready, playing, and (with `onlyShootTargetInFront`)
    /// the target is on the side the archer faces.
    void Shoot();
    /// Turns the archer round.
    void Flip();
    void HandleAnimation();
    void SetForce(float x, float y);
    /// Sets the animation flag "victory"; for scenes that bind it.
    void Victory();

    // ---- what tests and tools read ------------------------------------------------------------------
    bool IsLoading() const { return isLoading; }
    bool IsSocking() const { return isSocking; }
    bool IsTargetRight() const { return isTargetRight; }
    float LastShoot() const { return lastShoot; }
    engine::Vec2 Direction() const { return _direction; }
    engine::Vec2 AutoShootPoint() const { return autoShootPoint; }
    engine::SceneObject* Target() const { return target.Get(); }
    /// The arc sample the last aiming search computed last.
    engine::Vec2 LastArcSample() const { return {x1, y1}; }
    /// The angle, in degrees, of the last shot (of its middle, for a double shot).
    float LastShotAngle() const { return lastShotAngle; }
    /// The aiming search with this archer's settings and the world's gravity and physics step.
    BallisticAim Aim() const;

  private:
    engine::TimedTask ScanTask();
    engine::TimedTask AimAndShootTask();
    engine::TimedTask ReloadTask();
    engine::TimedTask DisableTask(float delay);
    /// Picks the nearest damageable enemy by x among `found`; false when there is none.
    bool ChooseTarget();
    void Fire(engine::Vec2 firePoint, engine::Vec2 aimPoint, float angle);
    void LaunchArrow(engine::Vec2 firePoint, float angle, bool critical, float disableAtY);
    void Move();
    int FacingSign() const { return isFacingRight() ? 1 : -1; }
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float dt);

    bool isTargetRight = false;
    float lastShoot = 0;
    bool isSocking = false;
    bool isDead = false;
    engine::Vec2 _direction{-1, 0};
    float velocityXSmoothing = 0;
    bool isLoading = false;
    engine::Vec2 autoShootPoint;
    engine::Ref<engine::SceneObject> target;
    float x1 = 0, y1 = 0;

    float lastShotAngle = 0;
    ArrowQuiver quiver;
    /// The scan's overlap results, copied out of the query's shared buffer (the ray reuses it).
    std::vector<engine::RaycastHit2D> found;
    bool reportedNoProbe = false;
    bool reportedNoController = false;
};

}  // namespace game
