/*
 * Finds a target, then fires a timed volley of pooled projectiles at it. CheckPlayer stores the
 * chosen position in `_target`, and ShotDirection reads it again for each shot, so aimed shots go
 * to where the target stood at the last successful check. Action raises `isAttacking` and stamps
 * the rate, while Shoot separately starts the ShootCo task, which calls FireOne per shot and
 * finally schedules EndAttack to lower the flag.
 */
#include "game/enemies/EnemyRangeAttack.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/core/ICanTakeDamage.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/Projectile.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace game {

void EnemyRangeAttack::VisitFields(engine::FieldVisitor& v) {
    v.Field("enemyLayer", enemyLayer);
    v.Field("checkPoint", checkPoint);
    v.Field("aimTarget", aimTarget);
    v.Field("aimTargetOffset", aimTargetOffset);
    v.Field("firePoint", firePoint);
    v.Field("soundShoot", soundShoot);
    v.Field("soundShootVolume", soundShootVolume);
    v.Field("shootingPoint", shootingPoint);
    v.Field("damage", damage);
    v.Field("detectDistance", detectDistance);
    v.Field("bullet", bullet);
    v.Field("shootingRate", shootingRate);
    v.Field("multiShoot", multiShoot);
    v.Field("multiShootRate", multiShootRate);
    v.Field("GunObj", GunObj);
}

// ShootCo invokes EndAttack by this string, so the two names must stay the same.
void EnemyRangeAttack::DeclareOperations(engine::Operations& ops) {
    ops.Add("EndAttack", &EnemyRangeAttack::EndAttack);
}

void EnemyRangeAttack::Start() {
    if (auto* unit = GetComponent<Enemy>())
        if (UpgradedCharacterParameter* record = unit->upgradedCharacterID.Get())
            hasWeaponEffect = record->weaponEffect;
}

bool EnemyRangeAttack::AllowAction() const {
    return engine::Time::time - lastShoot > shootingRate;
}

// Only the horizontal gap ranks targets. From a centre at (0, 0), one at (1, 4) beats one at (3,
// 0) although it is farther away; on a tie the first collider stays. When nothing qualifies,
// `_target` keeps its earlier value.
bool EnemyRangeAttack::CheckPlayer(bool /*isFacingRight*/) {
    engine::SceneObject& centre = checkPoint ? *checkPoint : Object();
    engine::Vec3 c = centre.GetTransform().Position();
    bool found = false;
    float best = 99999;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(c, detectDistance, enemyLayer)) {
        engine::SceneObject& o = collider->Object();
        if (!o.GetComponent<ICanTakeDamage>()) continue;
        engine::Vec3 p = o.GetTransform().Position();
        float h = std::fabs(p.x - c.x);
        if (h < best) {
            best = h;
            _target = p;
            found = true;
        }
    }
    return found;
}

void EnemyRangeAttack::Action() {
    isAttacking = true;
    lastShoot = engine::Time::time;
}

void EnemyRangeAttack::Shoot(bool isFacingRight) {
    StartTask(ShootCo(isFacingRight));
}

engine::Vec3 EnemyRangeAttack::firePosition() const {
    return firePoint ? firePoint->GetTransform().Position() : GetTransform().Position();
}

engine::SceneObject* EnemyRangeAttack::Muzzle() const {
    if (shootingPoint) return shootingPoint.Get();
    return firePoint.Get();
}

// The offset is added to the target before the muzzle is subtracted: target (3, 0), offset (0,
// 0.5) and muzzle (0, 4.5) give (3, -4), length 5, so (0.6, -0.8). A target practically on the
// muzzle yields a zero vector, which avoids dividing by zero.
engine::Vec2 EnemyRangeAttack::ShotDirection(bool isFacingRight) const {
    if (!aimTarget) return {isFacingRight ? 1.0f : -1.0f, 0};
    engine::SceneObject* muzzle = Muzzle();
    engine::Vec3 from = muzzle ? muzzle->GetTransform().Position() : GetTransform().Position();
    engine::Vec3 v = _target + engine::Vec3{aimTargetOffset.x, aimTargetOffset.y, 0} - from;
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length <= 0.00001f) return {0, 0};
    return {v.x / length, v.y / length};
}

engine::TimedTask EnemyRangeAttack::ShootCo(bool isFacingRight) {
    for (int i = 0; i < multiShoot; ++i) {
        FireOne(isFacingRight);
        // The wait also follows the last shot: 3 shots at 0.2 s leave at about 0, 0.2 and 0.4, the
        // loop ends near 0.6 and `isAttacking` clears near 1.6.
        co_await engine::WaitSeconds(multiShootRate);
    }
    // Drops an EndAttack still pending from an earlier volley, so the one second counts from this
    // volley's end.
    CancelInvoke();
    Invoke("EndAttack", 1);
}

void EnemyRangeAttack::FireOne(bool isFacingRight) {
    SoundManager::PlaySfx(soundShoot, soundShootVolume);
    engine::SceneObject* muzzle = Muzzle();
    if (!bullet || !muzzle) {
        if (!reportedSetupFault)
            engine::Log::Error("EnemyRangeAttack on \"" + Object().name +
                               "\": " + (bullet ? "no shootingPoint or firePoint" : "no bullet template") +
                               "; the volley fires nothing");
        reportedSetupFault = true;
        return;
    }
    engine::SceneObject* shot = SpawnSystemHelper::GetNextObject(&bullet->Object(), false);
    if (!shot) return;  // the pool has said why
    auto* projectile = shot->GetComponent<Projectile>();
    if (!projectile) return;
    shot->GetTransform().SetPosition(muzzle->GetTransform().Position());
    // Rotation follows the facing alone; the aimed direction goes to Initialize separately.
    shot->GetTransform().SetEulerAngles({0, 0, isFacingRight ? 0.0f : 180.0f});
    // A `damage` of 30 passes the bounds 27 and 33.
    projectile->Initialize(&Object(), ShotDirection(isFacingRight), {0, 0}, false, 0.9f * damage,
                           1.1f * damage, 0, {0, 0}, HasWeaponEffect());
    // Activation comes last, once the position, rotation and shot data are in place.
    shot->SetActive(true);
}

}  // namespace game
