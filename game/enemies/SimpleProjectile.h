#pragma once
#include "engine/audio/SoundClip.h"
#include "game/core/IListener.h"
#include "game/enemies/Projectile.h"

namespace game {

/// The enemies' bullet, dart or grenade. It flies in a straight line at `Speed` along `Direction`
/// (a grenade has no direction and is flown by its rigid body instead), damages the first damageable
/// thing it touches, can itself be shot down (any damage ends it), and ends after `timeToLive`
/// seconds, leaving its pooled `DestroyEffect` and, when exploding, a new copy of `ExplosionObj`.
/// Exploding projectiles launched with `canGoBackToOwner` fly home at the end of their life instead.
///
/// Shooters take it from the pool without activating it, `Initialize` it, then activate it. Both
/// the launch and the activation start a new shot (full lifetime, outbound, the look of its kind), so
/// a copy handed out again while still in flight starts over where the shooter puts it:
///
///     auto* shot = SpawnSystemHelper::GetNextObject(bulletTemplate, false);
///     shot->GetTransform().SetPosition(muzzle);
///     shot->GetComponent<Projectile>()->Initialize(&Object(), dir, {}, false, 0.9f * dmg, 1.1f * dmg, 0, {},
///     &effect); shot->SetActive(true);
///
/// A returning projectile whose owner is gone ends where it is.
class SimpleProjectile : public Projectile, public ICanTakeDamage, public IListener {
    FORTRESS_COMPONENT(SimpleProjectile)
  public:
    using SoundClip = engine::SoundClip;

    /// Used when `NewDamage` is 0.
    int Damage = 30;
    /// Pooled effect shown where the projectile ends.
    engine::Ref<engine::SceneObject> DestroyEffect;
    float timeToLive = 3;
    SoundClip soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    SoundClip soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    /// Copied into the scene (not pooled) where an exploding projectile ends.
    engine::Ref<engine::SceneObject> ExplosionObj;
    /// Shown for a plain projectile.
    engine::Ref<engine::SceneObject> NormalFX;
    /// Shown for an exploding one.
    engine::Ref<engine::SceneObject> DartFX;
    /// What is moved home and deactivated at the end; the projectile itself when empty.
    engine::Ref<engine::SceneObject> destroyParent;

    void VisitFields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnInitialized() override;

    /// Anything that damages an enemy projectile ends it, with its miss sound.
    void TakeDamage(float damage, engine::Vec2 force, engine::Vec2 hitPoint, engine::SceneObject* instigator,
                    BODYPART bodyPart, const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) override;

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }

    /// Ends the projectile: its effect, its explosion, and back to the pool. Ending twice does nothing.
    /// Ended by a contact, it leaves the world once the physics step is over, so that whatever it
    /// touched in that step still hears of the contact (two bullets meeting both end).
    void DestroyProjectile();

    float TimeToLiveLeft() const { return timeToLiveCounter; }
    bool IsComingBack() const { return comeBackToPlayer; }
    bool IsStopped() const { return isStop; }

  protected:
    bool HasEnded() const override { return endPending; }
    void OnCollideTakeDamage(engine::Collider2D& other, ICanTakeDamage& target) override;
    void OnCollideOther(engine::Collider2D& other) override;

  private:
    engine::SceneObject& Body();
    void BeginFlight();
    void ShowFx();
    void FlyHome(float dt);
    /// Leaves the world after an end inside a physics step; true if it did.
    bool FinishEnd();

    float timeToLiveCounter = 0;
    bool comeBackToPlayer = false;
    bool isStop = false;
    bool endPending = false;
};

}  // namespace game
