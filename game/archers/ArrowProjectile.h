#pragma once
#include <optional>

#include "engine/audio/SoundClip.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/IListener.h"
#include "game/enemies/Projectile.h"

namespace game {

/// The archers' arrow. Physics flies it (a dynamic rigid body with the shot's velocity and gravity
/// scale); each frame the arrow turns along the stretch it covered and line-tests that stretch
/// against `LayerCollision`. The first collider met is hit: the arrow's "head" child is put on the
/// hit point, something damageable takes the arrow's damage and effects and the arrow goes at the next
/// frame; scenery keeps it stuck for 3 seconds. With `parentToHitObject` the arrow becomes a child of
/// what it hit, so it moves with it. A missed arrow stops just below the height it was aimed at and
/// goes 3 seconds later; every arrow goes after `timeToLive` seconds or when something damages it.
///
/// The archer copies the template at its fire point and launches it at once:
///
///     SceneObject& copy = Instantiate(arrowTemplate, firePoint, Quat::Identity());
///     copy.GetComponent<ArrowProjectile>()->Init(dmgMin, dmgMax, dir * force, gravityScale, isCrit,
///                                                &weaponEffect, BoostItemUI::CurrentEffect(), aimPoint.y);
///
/// Removal only deactivates, so pooled copies can be handed out again: a removed arrow leaves what it
/// was stuck in and goes back where it was created, and every enabling starts a fresh flight (picture,
/// previous position, body). The template holds a child named "head" at the tip and a rigid body.
class ArrowProjectile : public Projectile, public IListener, public ICanTakeDamage {
    FORTRESS_COMPONENT(ArrowProjectile)
  public:
    using SoundClip = engine::SoundClip;

    /// Shown after striking something damageable.
    engine::SpriteRef hitImageBlood;
    engine::Ref<engine::SpriteRenderer> arrowImage;
    /// Pooled effect shown where the arrow is removed.
    engine::Ref<engine::SceneObject> DestroyEffect;
    float timeToLive = 3;
    SoundClip soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    SoundClip soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    /// Copied into the scene at removal when `Explosion` is set.
    engine::Ref<engine::SceneObject> ExplosionObj;
    bool parentToHitObject = true;
    /// For the editor's gizmo only.
    float checkTargetDistance = 1;
    engine::Vec2 checkTargetDistanceOffset{-0.25f, 0};
    /// Shown while the arrow carries poison or freeze (a boost's or its record's), so the player sees
    /// which arrows do; either may be empty.
    engine::Ref<engine::SceneObject> PoisonFX;
    engine::Ref<engine::SceneObject> FreezeFX;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Launches the arrow: damage drawn from [damageMin, damageMax) (equal bounds give damageMin),
    /// `velocityForce` as the body's velocity, `gravityScale` on it. `forceEffect` (a boost's) replaces
    /// the record's effect type on a hit; the record still gives chances and strengths. The arrow gives
    /// up once it falls below `disableAtYPos`; with no height it flies until it hits something or its
    /// time is up. The record is copied.
    void Init(int damageMin, int damageMax, engine::Vec2 velocityForce, float gravityScale, bool isCritical,
              const WeaponEffect* arrowEffect, WEAPON_EFFECT forceEffect, std::optional<float> disableAtYPos);

    /// Arrows react to their line tests only.
    void OnTriggerEnter2D(engine::Collider2D& /*other*/) override {}

    /// Whatever damages an arrow removes it, silently, at the next frame.
    void TakeDamage(float damage, engine::Vec2 force, engine::Vec2 hitPoint, engine::SceneObject* instigator,
                    BODYPART bodyPart, const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) override;

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    int GetDamage() const { return Damage; }
    bool IsCritical() const { return criticalDamage; }
    bool IsHit() const { return isHit; }
    WEAPON_EFFECT GetForceEffect() const { return forceEffect; }
    /// The effect a hit applies: the forced one when there is one, else the record's.
    WEAPON_EFFECT EffectOnHit() const;
    const WeaponEffect* GetArrowEffect() const { return arrowEffect ? &*arrowEffect : nullptr; }
    std::optional<float> DisableAtYPos() const { return disableAtYPos; }
    /// What the arrow is stuck in, or null.
    engine::SceneObject* StuckIn() const { return stuckTo.Get(); }

  protected:
    void OnCollideTakeDamage(engine::Collider2D& other, ICanTakeDamage& target) override;
    void OnCollideOther(engine::Collider2D& other) override;

  private:
    engine::Vec2 Position2() const;
    engine::RaycastHit2D FirstHit(engine::Vec2 from, engine::Vec2 to) const;
    void BeginFlight();
    void HandleHit(const engine::RaycastHit2D& hit);
    void ShowCriticalText(engine::SceneObject& target);
    void StickTo(engine::SceneObject& target);
    void Unstick();
    void StartRemoval(float delay);
    engine::TimedTask Removal(float delay);

    engine::Vec2 oldPos{};
    int Damage = 30;
    float timeToLiveCounter = 0;
    bool isHit = false;
    engine::Ref<engine::Rigidbody2D> rig;
    bool criticalDamage = false;
    std::optional<WeaponEffect> arrowEffect;
    std::optional<float> disableAtYPos;
    WEAPON_EFFECT forceEffect = WEAPON_EFFECT::NONE;

    engine::Ref<engine::SceneObject> head;
    engine::SpriteRef flightImage;
    /// Where the arrow was created and what it is stuck in now.
    engine::Ref<engine::SceneObject> homeParent;
    engine::Ref<engine::SceneObject> stuckTo;
};

}  // namespace game
