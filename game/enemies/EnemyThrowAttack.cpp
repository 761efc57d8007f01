/*
 * Detects targets in a circle and launches a fresh grenade copy with a single push and spin.
 * CheckPlayer only answers whether a target is there and stores no position, so Throw depends on
 * the facing and the configured angle and force, not on the target's distance. Action stamps the
 * clock that AllowAction reads; Throw itself leaves the rate untouched, so the caller has to pair
 * the two.
 */
#include "game/enemies/EnemyThrowAttack.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/Projectile.h"
#include "game/level/TheFortrest.h"

namespace game {

void EnemyThrowAttack::VisitFields(engine::FieldVisitor& v) {
    v.Field("angleThrow", angleThrow);
    v.Field("throwForceMin", throwForceMin);
    v.Field("throwForceMax", throwForceMax);
    v.Field("addTorque", addTorque);
    v.Field("throwRate", throwRate);
    v.Field("damage", damage);
    v.Field("throwPosition", throwPosition);
    v.Field("_Grenade", _Grenade);
    v.Field("targetPlayer", targetPlayer);
    v.Field("onlyAttackTheFortrest", onlyAttackTheFortrest);
    v.Field("checkPoint", checkPoint);
    v.Field("radiusDetectPlayer", radiusDetectPlayer);
}

bool EnemyThrowAttack::AllowAction() const {
    return engine::Time::time - lastShoot > throwRate;
}

// Without the wall restriction the first collider on the layer settles it; with it, the loop
// passes over others until one carries TheFortrest.
bool EnemyThrowAttack::CheckPlayer() {
    engine::SceneObject& centre = checkPoint ? *checkPoint : Object();
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(
             centre.GetTransform().Position(), radiusDetectPlayer, targetPlayer)) {
        if (!onlyAttackTheFortrest) return true;
        if (collider->Object().GetComponent<TheFortrest>()) return true;
    }
    return false;
}

void EnemyThrowAttack::Action() {
    // Without a template the stamp stays old, so AllowAction keeps returning true once the rate
    // has passed.
    if (_Grenade) lastShoot = engine::Time::time;
}

engine::SceneObject* EnemyThrowAttack::Throw(bool isFacingRight) {
    if (!_Grenade || !throwPosition) {
        if (!reportedSetupFault)
            engine::Log::Error("EnemyThrowAttack on \"" + Object().name +
                               "\": " + (_Grenade ? "no throwPosition" : "no _Grenade template") +
                               "; nothing is thrown");
        reportedSetupFault = true;
        return nullptr;
    }
    engine::SceneObject& grenade =
        engine::Instantiate(*_Grenade, throwPosition->GetTransform().Position(), engine::Quat::Identity());
    // The damage is set per copy, leaving the template's own value unchanged.
    if (auto* projectile = grenade.GetComponent<Projectile>()) projectile->NewDamage = damage;
    float angle = LaunchAngle(isFacingRight);
    grenade.GetTransform().SetEulerAngles({0, 0, angle});
    float radians = angle * engine::math::Deg2Rad;
    if (auto* body = grenade.GetComponent<engine::Rigidbody2D>()) {
        // Facing right at 60°, a force of 300 splits into about (150, 260); facing left at 135° it
        // becomes about (-212, 212).
        float force = engine::Random::Range(throwForceMin, throwForceMax);
        body->AddForce(engine::Vec2{std::cos(radians), std::sin(radians)} * force);
        // The cosine gives the spin the sign of the horizontal push: an `addTorque` of 100 becomes
        // 50 at 60° and about -71 at 135°.
        body->AddTorque(addTorque * std::cos(radians));
    }
    return &grenade;
}

}  // namespace game
