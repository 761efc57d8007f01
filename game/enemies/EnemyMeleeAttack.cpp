/*
 * Carries out a close-range attack: a cooldown, a search for targets, the strike itself and a
 * delayed end. CheckPlayer and Check4Hit both measure from CheckPointPosition, but neither
 * consults the cooldown. The caller therefore has to ask AllowAction first and call Action to
 * start the next wait.
 */
#include "game/enemies/EnemyMeleeAttack.h"

#include "engine/localization/Localization.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ICanTakeDamage.h"
#include "game/enemies/FloatingTextManager.h"
#include "game/level/SoundManager.h"

namespace game {
namespace {
constexpr engine::Rgba kCriticalRed{1, 0, 0, 1};
// The strike reaches a little further than the detection: with radiusCheck 1, a target is noticed
// within 1 and hit within 1.2.
constexpr float kHitReach = 1.2f;
}  // namespace

void EnemyMeleeAttack::VisitFields(engine::FieldVisitor& v) {
    v.Field("targetLayer", targetLayer);
    v.Field("checkPoint", checkPoint);
    v.Field("maxTargetPerHit", maxTargetPerHit);
    v.Field("radiusCheck", radiusCheck);
    v.Field("dealDamage", dealDamage);
    v.Field("criticalPercent", criticalPercent);
    v.Field("meleeRate", meleeRate);
    v.Field("MeleeObj", MeleeObj);
    v.Field("soundAttacksVol", soundAttacksVol);
    v.Field("soundAttacks", soundAttacks);
}

void EnemyMeleeAttack::DeclareOperations(engine::Operations& ops) {
    ops.Add("EndAttack", &EnemyMeleeAttack::EndAttack);
}

bool EnemyMeleeAttack::AllowAction() const {
    // meleeRate is a wait, not a frequency: with 2, an Action at time 10 allows the next one only
    // after 12.
    return engine::Time::time - lastShoot > meleeRate;
}

engine::Vec2 EnemyMeleeAttack::CheckPointPosition() {
    if (!checkPoint) {
        // This is queried repeatedly, so the flag limits the error to one log entry per component.
        if (!reportedMissingCheckPoint)
            engine::Log::Error("EnemyMeleeAttack on \"" + Object().name +
                               "\": no checkPoint; the unit's own position is used");
        reportedMissingCheckPoint = true;
        return GetTransform().Position();
    }
    return checkPoint->GetTransform().Position();
}

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) {
    // The side is only stored; the circle tested lies wherever the check point is.
    facingRight = isFacingRight;
    return engine::Physics2D::OverlapCircle(CheckPointPosition(), radiusCheck, targetLayer) != nullptr;
}

void EnemyMeleeAttack::Action() {
    lastShoot = engine::Time::time;
}

int EnemyMeleeAttack::Check4Hit() {
    // The hits are copied out first: a target's TakeDamage may run queries of its own, which would
    // reuse the physics buffer under our feet.
    int found = engine::Physics2D::CircleCastNonAlloc(CheckPointPosition(), kHitReach * radiusCheck, {0, 0},
                                                      hits, 0, targetLayer);
    int damaged = 0;
    // Only targets that can take damage use up maxTargetPerHit; other objects in the circle are
    // passed over without counting.
    for (int i = 0; i < found && damaged < maxTargetPerHit; ++i) {
        engine::SceneObject* target = hits[static_cast<size_t>(i)].Object();
        if (!target) continue;
        if (auto* receiver = target->GetComponent<ICanTakeDamage>()) {
            // The variation is cut toward zero to a whole number: dealDamage 25 gives -2 to 2, so
            // 23 to 27, and a critical hit doubles that to 46 to 54. Below 10 the variation is
            // always 0.
            float variation =
                static_cast<float>(static_cast<int>(dealDamage * engine::Random::Range(-0.1f, 0.1f)));
            float damage = dealDamage + variation;
            if (engine::Random::Range(0, 100) < criticalPercent) {
                engine::Vec3 at = target->GetTransform().Position();
                if (auto* texts = FloatingTextManager::Instance())
                    texts->ShowText(engine::Localization::GetString("hud.crit"), {0, 1}, kCriticalRed, {at.x, at.y}, 30);
                damage *= 2;
            }
            // With no forced effect, the receiver has only the weapon record to go by, or null
            // when there is none.
            receiver->TakeDamage(damage, {0, 0}, hits[static_cast<size_t>(i)].point, &Object(),
                                 BODYPART::NONE, hasWeaponEffect ? &*hasWeaponEffect : nullptr,
                                 WEAPON_EFFECT::NONE);
            ++damaged;
        }
        if (!soundAttacks.empty()) SoundManager::PlaySfx(soundAttacks, soundAttacksVol);
    }
    return damaged;
}

void EnemyMeleeAttack::EndCheck4Hit() {
    // Clearing pending calls first makes a repeated call restart the one-second wait instead of
    // queuing a second EndAttack.
    CancelInvoke();
    Invoke("EndAttack", 1);
}

}  // namespace game
