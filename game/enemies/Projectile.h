#pragma once
#include <optional>

#include "engine/Engine.h"
#include "game/archers/WeaponEffect.h"
#include "game/core/ICanTakeDamage.h"

namespace game {

/// Base of everything that flies and hits: arrows and the enemies' bullets, darts and grenades.
/// It holds the launch data (owner, direction, velocity, damage, weapon effect) and turns each
/// trigger contact into at most one outcome, a virtual hook that the concrete projectile fills in:
///
/// 1. the other object's layer is not in `LayerCollision`: `OnNotCollideWith`;
/// 2. it is the `Owner`: `OnCollideOwner`;
/// 3. it can take damage: `OnCollideTakeDamage`, unless it is itself a projectile, which is ignored
///    when both have the same owner (two shots of one shooter, or two without an owner) and is
///    otherwise `OnCollideOther`;
/// 4. it is a body part: `OnCollideTakeDamageBodyPart`;
/// 5. anything else: `OnCollideOther`.
///
/// Contacts with an object that is being destroyed, and contacts that arrive after this projectile
/// has ended (several contacts can begin in one physics step), are dropped.
///
/// Projectiles come from the object pool and go back by deactivation, so every launch goes through
/// an `Initialize`; the shooter's weapon record is copied, so a projectile outlives its shooter.
class Projectile : public engine::Component {
  public:
    /// World units per second (used by the subclasses).
    float Speed = 3;
    /// Layers whose contacts count.
    engine::LayerBits LayerCollision;
    /// Who fired it; contacts with the owner never damage it. Reads as empty once the owner is gone.
    engine::Ref<engine::SceneObject> Owner;
    engine::Vec2 Direction{};
    engine::Vec2 InitialVelocity{};
    /// Only exploding projectiles return to their owner at the end of their life.
    bool CanGoBackOwner = false;
    /// Damage of this launch; 0 means the projectile's own default.
    float NewDamage = 0;
    /// Explodes at the end (also a designer setting of templates that are never initialised).
    bool Explosion = false;

    void VisitFields(engine::FieldVisitor& v) override;

    /// Turns the projectile along `direction` and takes the launch data. Only an exploding
    /// projectile keeps `canGoBackToOwner`.
    void Initialize(engine::SceneObject* shooter, engine::Vec2 direction, engine::Vec2 initialVelocity,
                    bool isExplosion, bool canGoBackToOwner, float newDamage,
                    const WeaponEffect* weaponEffect);
    /// Takes the launch data with a damage drawn uniformly in [minDamage, maxDamage] and a push for
    /// what it hits; the projectile is not turned and does not return to its owner. `critPercent` is accepted for the shooters'
    /// convenience and has no effect.
    void Initialize(engine::SceneObject* shooter, engine::Vec2 direction, engine::Vec2 initialVelocity,
                    bool isExplosion, float minDamage, float maxDamage, float critPercent, engine::Vec2 force,
                    const WeaponEffect* weaponEffect);

    /// The weapon record delivered with the damage, or null when the shooter gave none.
    const WeaponEffect* GetWeaponEffect() const { return weaponEffect ? &*weaponEffect : nullptr; }
    engine::Vec2 Force() const { return force; }

    /// The contact dispatch described above; arrows replace it with nothing (they find hits by rays).
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    /// Runs after each initialisation.
    virtual void OnInitialized() {}

  protected:
    /// True once the projectile is done, though it may still be in the world until the physics step
    /// is over; later contacts are dropped.
    virtual bool HasEnded() const { return false; }
    virtual void OnNotCollideWith(engine::Collider2D& /*other*/) {}
    virtual void OnCollideOwner() {}
    virtual void OnCollideTakeDamage(engine::Collider2D& /*other*/, ICanTakeDamage& /*takeDamage*/) {}
    virtual void OnCollideTakeDamageBodyPart(engine::Collider2D& /*other*/,
                                             ICanTakeDamageBodyPart& /*takeDamage*/) {}
    virtual void OnCollideOther(engine::Collider2D& /*other*/) {}

    engine::Vec2 force{};
    std::optional<WeaponEffect> weaponEffect;

  private:
    void Launch(engine::SceneObject* shooter, engine::Vec2 direction, engine::Vec2 initialVelocity,
                bool isExplosion, bool canGoBackToOwner, float newDamage, engine::Vec2 pushForce,
                const WeaponEffect* effect);
    void TakeWeaponEffect(const WeaponEffect* effect);
};

}  // namespace game
