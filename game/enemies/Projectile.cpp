#include "game/enemies/Projectile.h"

#include <cmath>

namespace game {

using engine::Collider2D;
using engine::SceneObject;
using engine::Vec2;

void Projectile::VisitFields(engine::FieldVisitor& v) {
    v.Field("Speed", Speed);
    v.Field("LayerCollision", LayerCollision);
    v.Field("Explosion", Explosion);
}

void Projectile::TakeWeaponEffect(const WeaponEffect* effect) {
    if (effect)
        weaponEffect = *effect;
    else
        weaponEffect.reset();
}

void Projectile::Initialize(SceneObject* shooter, Vec2 direction, Vec2 initialVelocity, bool isExplosion,
                            bool canGoBackToOwner, float newDamage, const WeaponEffect* effect) {
    // A zero direction has no angle; the projectile keeps the turn it has.
    if (direction.SqrLength() > 0)
        GetTransform().SetRotation(
            engine::Quat::AngleAxisZ(std::atan2(direction.y, direction.x) * engine::math::Rad2Deg));
    Launch(shooter, direction, initialVelocity, isExplosion, isExplosion && canGoBackToOwner, newDamage, {},
           effect);
}

void Projectile::Initialize(SceneObject* shooter, Vec2 direction, Vec2 initialVelocity, bool isExplosion,
                            float minDamage, float maxDamage, float /*critPercent*/, Vec2 pushForce,
                            const WeaponEffect* effect) {
    Launch(shooter, direction, initialVelocity, isExplosion, false, engine::Random::Range(minDamage, maxDamage),
           pushForce, effect);
}

void Projectile::Launch(SceneObject* shooter, Vec2 direction, Vec2 initialVelocity, bool isExplosion,
                        bool canGoBackToOwner, float newDamage, Vec2 pushForce, const WeaponEffect* effect) {
    // Every launch sets all of it: a pooled copy carries nothing over from its last one.
    Owner = shooter;
    Direction = direction;
    InitialVelocity = initialVelocity;
    Explosion = isExplosion;
    CanGoBackOwner = canGoBackToOwner;
    NewDamage = newDamage;
    force = pushForce;
    TakeWeaponEffect(effect);
    OnInitialized();
}

void Projectile::OnTriggerEnter2D(Collider2D& other) {
    // Several contacts can begin in one physics step; the first one may already have ended us.
    if (!IsActiveAndEnabled() || HasEnded()) return;
    SceneObject& hit = other.Object();
    if (hit.IsDestroyPending()) return;  // leaving the world at the end of this frame

    if (!LayerCollision.Contains(hit.layer)) {
        OnNotCollideWith(other);
        return;
    }
    if (Owner.Get() == &hit) {
        OnCollideOwner();
        return;
    }
    if (auto* target = hit.GetComponent<ICanTakeDamage>()) {
        auto* shot = hit.GetComponent<Projectile>();
        if (!shot)
            OnCollideTakeDamage(other, *target);
        else if (shot->Owner.Get() != Owner.Get())
            OnCollideOther(other);
        return;
    }
    if (auto* part = hit.GetComponent<ICanTakeDamageBodyPart>()) {
        OnCollideTakeDamageBodyPart(other, *part);
        return;
    }
    OnCollideOther(other);
}

}  // namespace game
