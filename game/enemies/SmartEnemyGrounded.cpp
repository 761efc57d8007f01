/*
 * Drives a ground unit from walking and sensing through attacking to its removal. Update feeds the
 * animator and looks for a target; LateUpdate then checks on a pending attack, moves the body and
 * decides on new attacks. A decision sets an animator trigger and puts enemyState to ATTACK, which
 * holds the unit still; the strike follows when the clip calls the matching Anim method by name.
 * Shots and summons wait in `pending` until then, so that one cut short can be undone. Hits write
 * `velocity`, which the next move consumes. Die and RemoveFallenUnit are separate ways out.
 */
#include "game/enemies/SmartEnemyGrounded.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/archers/CheckTargetHelper.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/enemies/AnimationHelper.h"
#include "game/enemies/Controller2D.h"
#include "game/enemies/EnemyCallMinion.h"
#include "game/enemies/EnemyMeleeAttack.h"
#include "game/enemies/EnemyRangeAttack.h"
#include "game/enemies/EnemyThrowAttack.h"
#include "game/enemies/SpawnItemHelper.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace game {
namespace {
// Smoothing times in seconds for the horizontal speed; the longer one makes a unit in the air
// slower to change its speed.
constexpr float kGroundedSmoothing = 0.1f;
constexpr float kAirborneSmoothing = 0.2f;
constexpr float kSummonPause = 2;
constexpr float kBodyStays = 2;
}  // namespace

void SmartEnemyGrounded::VisitFields(engine::FieldVisitor& v) {
    Enemy::VisitFields(v);
    v.Field("removeBelowY", removeBelowY);
}

void SmartEnemyGrounded::DeclareOperations(engine::Operations& ops) {
    Enemy::DeclareOperations(ops);
    ops.Add("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart);
    ops.Add("AnimMeleeAttackEnd", &SmartEnemyGrounded::AnimMeleeAttackEnd);
    ops.Add("AnimThrow", &SmartEnemyGrounded::AnimThrow);
    ops.Add("AnimShoot", &SmartEnemyGrounded::AnimShoot);
    ops.Add("AnimCallMinion", &SmartEnemyGrounded::AnimCallMinion);
    ops.Add("CallMinion", &SmartEnemyGrounded::CallMinion);
    // AnimCallMinion schedules this operation by its string, so the two spellings must stay the
    // same.
    ops.Add("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack);
    ops.Add("Flip", &SmartEnemyGrounded::Flip);
}

// ---- set-up ---------------------------------------------------------------------------------------------

void SmartEnemyGrounded::Start() {
    Enemy::Start();
    controller = GetComponent<Controller2D>();
    _direction = isFacingRight() ? engine::Vec2{1, 0} : engine::Vec2{-1, 0};
    if ((_direction.x > 0 && startBehavior == STARTBEHAVIOR::WALK_LEFT) ||
        (_direction.x < 0 && startBehavior == STARTBEHAVIOR::WALK_RIGHT))
        Flip();
    isPlaying = true;
    isSocking = false;
    if (controller) controller->collisions.faceDir = 1;

    rangeAttack = GetComponent<EnemyRangeAttack>();
    meleeAttack = GetComponent<EnemyMeleeAttack>();
    throwAttack = GetComponent<EnemyThrowAttack>();
    callMinion = GetComponent<EnemyCallMinion>();
    // A unit may carry several attack components; only the weapon object that fits its attackType
    // is shown.
    if (rangeAttack && rangeAttack->GunObj) rangeAttack->GunObj->SetActive(attackType == ATTACKTYPE::RANGE);
    if (meleeAttack && meleeAttack->MeleeObj)
        meleeAttack->MeleeObj->SetActive(attackType == ATTACKTYPE::MELEE);
    spawnItem = GetComponent<SpawnItemHelper>();

    // The upgrade's value replaces the damage set on the component, so this must come after
    // rangeAttack has been looked up.
    if (rangeAttack)
        if (UpgradedCharacterParameter* upgrade = upgradedCharacterID.Get())
            rangeAttack->damage = static_cast<float>(upgrade->UpgradeRangeDamage());
}

void SmartEnemyGrounded::Flip() {
    _direction = -_direction;
    engine::Quat q = GetTransform().Rotation();
    GetTransform().SetEulerAngles({q.x, isFacingRight() ? 0.0f : 180.0f, q.z});
}

// ---- every frame ----------------------------------------------------------------------------------------

bool SmartEnemyGrounded::GamePlaying() const {
    GameManager* gm = GameManager::Instance();
    return gm && gm->State == GameState::Playing;
}

void SmartEnemyGrounded::Update() {
    Enemy::Update();
    if (engine::Animator* a = anim.Get()) {
        // Static, so the names are built once and shared by all units.
        static const engine::AnimatorParameterName speed("speed"), running("isRunning"),
            stunning("isStunning");
        a->SetFloat(speed, std::fabs(velocity.x));
        a->SetBool(running, std::fabs(velocity.x) > walkSpeed);
        a->SetBool(stunning, isStunning);
    }
    if (enemyState == ENEMYSTATE::WALK && GamePlaying()) {
        if (CheckTargetHelper* sensor = checkTarget.Get();
            sensor && sensor->CheckTarget(isFacingRight() ? 1 : -1))
            DetectPlayer(delayChasePlayerWhenDetect);
    } else {
        // Also reached when the game is not in play. It drops leftover walking or push speed, so
        // an attacking unit does not slide.
        velocity.x = 0;
    }
}

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
    if (isPlayerDetected || chaseStarted) return;
    // The sensor can report a target in every walking frame, and detection may take effect only
    // after the delay; this flag keeps the chase from being started anew each time.
    chaseStarted = true;
    Enemy::DetectPlayer(delayChase);
}

void SmartEnemyGrounded::LateUpdate() {
    // Runs before the early returns, so an attack cut short is undone even while the unit is
    // shocked or the game is not in play.
    WatchPendingAttack();
    if (!GamePlaying()) return;
    if (!isPlaying || isSocking || enemyEffect == ENEMYEFFECT::SHOKING) {
        // Gravity stops as well: a unit shocked in the air stays where it is and later falls from
        // rest.
        velocity = {};
        return;
    }
    Move(engine::Time::deltaTime);
    if (GetTransform().Position().y < removeBelowY) {
        RemoveFallenUnit();
        return;
    }
    if (isPlaying && isPlayerDetected && allowCheckAttack && enemyEffect != ENEMYEFFECT::FREEZE)
        CheckAttack();
}

void SmartEnemyGrounded::Move(float dt) {
    float target = 0;
    if (!isStopping && enemyState == ENEMYSTATE::WALK && enemyEffect != ENEMYEFFECT::FREEZE)
        target = _direction.x * moveSpeed;
    if (isStunning) target = 0;

    Controller2D* c = controller.Get();
    // The collision flags still describe the previous move, since this frame's comes further down.
    bool grounded = c && c->collisions.below;
    velocity.x = SmoothDamp(velocity.x, target, velocityXSmoothing,
                            grounded ? kGroundedSmoothing : kAirborneSmoothing, dt);
    velocity.y -= gravity * dt;
    // Only a wall on the side the unit walks toward takes its speed; one behind it does not.
    if (c && ((_direction.x > 0 && c->collisions.right) || (_direction.x < 0 && c->collisions.left)))
        velocity.x = 0;
    if (!c) return;
    // multipleSpeed stretches the whole step, falling included, while `velocity` itself stays
    // unscaled.
    c->Move(velocity * (dt * multipleSpeed), false, isFacingRight(), true);
    // Without this reset, gravity would add up while the unit stands, and it would drop at that
    // speed from the next ledge. Touching a ceiling likewise ends the rise.
    if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

// Moves `current` toward `target` like a critically damped spring, whose speed is kept in
// `currentVelocity` between calls. From 0 to 2 with smoothTime 0.1 and deltaTime 0.02: omega is
// 20, x 0.4, e about 0.670, change -2 and temp -0.8, so the result is 2 - 2.8 * 0.670, about 0.12,
// and currentVelocity becomes about 10.7.
float SmartEnemyGrounded::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                                     float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) for the decay over this step; at x = 0.4 both are about 0.670.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the result has gone past the target: above it on the way up, or not above it on
    // the way down. Snapping here keeps the speed from swinging around the target.
    if ((target - current > 0) == (result > target)) {
        result = target;
        currentVelocity = 0;
    }
    return result;
}

// ---- attack decisions -----------------------------------------------------------------------------------

void SmartEnemyGrounded::CheckAttack() {
    const float now = engine::Time::time;
    switch (attackType) {
        case ATTACKTYPE::RANGE: {
            EnemyRangeAttack* range = rangeAttack.Get();
            // While AllowAction refuses, enemyState is left alone, so a unit already in ATTACK
            // stands still between attacks instead of walking on.
            if (!range || !range->AllowAction()) return;
            // Set before looking and taken back below when nobody is in reach and no shot is
            // running; the melee case changes the state only once it has a target.
            enemyState = ENEMYSTATE::ATTACK;
            if (range->CheckPlayer(isFacingRight())) {
                range->isAttacking = true;
                range->lastShoot = now;
                AnimSetTrigger("shoot");
                // isAttacking is already true, and while it stays so the unit cannot return to
                // WALK here; a clip that never reaches its key frame must therefore be noticed.
                ExpectKeyFrame(PendingKind::Shot, kShootState);
                DetectPlayer(0);
            } else if (!range->isAttacking && enemyState == ENEMYSTATE::ATTACK) {
                enemyState = ENEMYSTATE::WALK;
            }
            return;
        }
        case ATTACKTYPE::THROW: {
            EnemyThrowAttack* thrower = throwAttack.Get();
            if (!thrower || !thrower->AllowAction()) return;
            enemyState = ENEMYSTATE::ATTACK;
            if (thrower->CheckPlayer()) {
                thrower->Action();
                AnimSetTrigger("throw");
            } else if (!thrower->isAttacking && enemyState == ENEMYSTATE::ATTACK) {
                enemyState = ENEMYSTATE::WALK;
            }
            return;
        }
        case ATTACKTYPE::MELEE: {
            EnemyMeleeAttack* melee = meleeAttack.Get();
            if (!melee || !melee->AllowAction()) return;
            if (melee->CheckPlayer(isFacingRight())) {
                enemyState = ENEMYSTATE::ATTACK;
                melee->lastShoot = now;
                AnimSetTrigger("melee");
            } else if (!melee->isAttacking && enemyState == ENEMYSTATE::ATTACK) {
                enemyState = ENEMYSTATE::WALK;
            }
            return;
        }
        case ATTACKTYPE::NONE:
            return;
    }
}

void SmartEnemyGrounded::CallMinion() {
    AnimSetTrigger("callMinion");
    enemyState = ENEMYSTATE::ATTACK;
    // Attack checks stay off until the pause after AnimCallMinion is over or GiveUpPendingAttack
    // allows them again, so no other attack is decided during the cast.
    allowCheckAttack = false;
    ExpectKeyFrame(PendingKind::Summon, kCastState);
}

// ---- attacks cut short ----------------------------------------------------------------------------------

void SmartEnemyGrounded::ExpectKeyFrame(PendingKind kind, const char* state) {
    // There is a single slot: a new decision replaces whatever was still pending.
    pending = {kind, state, false, engine::Time::time};
}

// Waits for the key frame event, which clears `pending` itself. The figure has kAttackGiveUpTime
// seconds from the decision to enter the expected animator state; once inside, it may stay for as
// long as the clip runs. Being outside again with `pending` still set means that the event never
// came.
void SmartEnemyGrounded::WatchPendingAttack() {
    if (pending.kind == PendingKind::None) return;
    engine::Animator* a = anim.Get();
    bool inState = a && a->IsInState(pending.state);
    if (inState) {
        pending.entered = true;
        return;
    }
    // Left before its key frame (cut short), or never started (a frozen or dead figure).
    if (pending.entered || !a || engine::Time::time - pending.decidedAt > kAttackGiveUpTime)
        GiveUpPendingAttack();
}

void SmartEnemyGrounded::GiveUpPendingAttack() {
    PendingKind kind = pending.kind;
    pending = {};
    if (kind == PendingKind::Shot) {
        // A leftover trigger would fire a volley long after the decision.
        if (engine::Animator* a = anim.Get()) a->ResetTrigger("shoot");
        // Ends the attack that CheckAttack opened when it set isAttacking.
        if (EnemyRangeAttack* range = rangeAttack.Get()) range->EndAttack();
    } else if (kind == PendingKind::Summon) {
        if (engine::Animator* a = anim.Get()) a->ResetTrigger("callMinion");
        // The cast never got to AnimCallMinion, which would have scheduled this, so it is called
        // at once and without the pause.
        AllowCheckAttack();
    }
}

// ---- animation events -----------------------------------------------------------------------------------

// A figure can still be playing out an attack clip in the frame it dies: a corpse strikes nothing.

void SmartEnemyGrounded::AnimMeleeAttackStart() {
    if (isDead) return;
    if (EnemyMeleeAttack* melee = meleeAttack.Get()) melee->Check4Hit();
}

void SmartEnemyGrounded::AnimMeleeAttackEnd() {
    // Done for a dead unit too, so that a hit check opened just before its death is still closed.
    if (EnemyMeleeAttack* melee = meleeAttack.Get()) melee->EndCheck4Hit();
}

void SmartEnemyGrounded::AnimThrow() {
    if (isDead) return;
    if (EnemyThrowAttack* thrower = throwAttack.Get()) thrower->Throw(isFacingRight());
}

void SmartEnemyGrounded::AnimShoot() {
    // Cleared before the test for death, so WatchPendingAttack does not take a shot that reached
    // its key frame for one cut short.
    if (pending.kind == PendingKind::Shot) pending = {};
    if (isDead) return;
    if (EnemyRangeAttack* range = rangeAttack.Get()) range->Shoot(isFacingRight());
}

void SmartEnemyGrounded::AnimCallMinion() {
    if (pending.kind == PendingKind::Summon) pending = {};
    if (isDead) return;
    if (EnemyCallMinion* summon = callMinion.Get()) summon->CallMinion(isFacingRight());
    Invoke("AllowCheckAttack", kSummonPause);
}

// ---- hits, stuns and death ------------------------------------------------------------------------------

void SmartEnemyGrounded::Hit(engine::Vec2 force, bool pushBack, bool knockDownRagdoll, bool shock) {
    // A stunned unit ignores the whole hit reaction: no flinch, no push and no item.
    if (!isPlaying || isStunning) return;
    Enemy::Hit(force, pushBack, knockDownRagdoll, shock);
    if (isDead) return;
    AnimSetTrigger("hit");
    if (SpawnItemHelper* items = spawnItem.Get())
        if (items->spawnWhenHit) items->Spawn();
    if (knockDownRagdoll) return;
    // A push takes precedence when both flags are set, and a knock-down returns above without
    // either.
    if (pushBack)
        StartTask(PushBackCo(force));
    else if (shock)
        StartTask(ShockCo());
}

engine::TimedTask SmartEnemyGrounded::PushBackCo(engine::Vec2 force) {
    // The push is a starting speed, not a fixed distance: Move smooths x back toward the walking
    // speed, and Update clears it when the unit is not walking.
    velocity = {force.x, force.y, 0};
    if (currentHealth <= 0) Die();
    co_return;
}

engine::TimedTask SmartEnemyGrounded::ShockCo() {
    if (currentHealth <= 0) Die();
    co_return;
}

void SmartEnemyGrounded::KnockBack(engine::Vec2 force, float /*stunningTime*/) {
    velocity = {force.x, force.y, 0};
}

void SmartEnemyGrounded::Stun(float time) {
    StunFor(time);
}

void SmartEnemyGrounded::StunManuallyOn() {
    HoldStun(true);
}

void SmartEnemyGrounded::StunManuallyOff() {
    HoldStun(false);
}

void SmartEnemyGrounded::Die() {
    if (isDead) return;
    Enemy::Die();
    isDead = true;
    // Drops delayed calls, among them the AllowCheckAttack that a summon may have left waiting.
    CancelInvoke();
    Object().ForEachComponent<engine::BoxCollider2D>(
        [](engine::BoxCollider2D& box) { box.SetEnabled(false); });
    if (SpawnItemHelper* items = spawnItem.Get())
        if (items->spawnWhenDie) items->Spawn();
    AnimSetBool("isDead", true);
    // A burning unit leaves here still active, with its running tasks untouched and no
    // DisableEnemy started by this method.
    if (enemyEffect == ENEMYEFFECT::BURNING) return;
    if (enemyEffect == ENEMYEFFECT::EXPLOSION || dieBehavior == DIEBEHAVIOR::DESTROY) {
        Object().SetActive(false);
        return;
    }
    // Must come before StartTask, or it would stop the removal task as well. With a "Die" clip of
    // 1.2 seconds the body goes after 1.2 + 2 = 3.2 seconds.
    StopAllTasks();
    StartTask(DisableEnemy(AnimationHelper::getAnimationLength(anim.Get(), "Die") + kBodyStays));
}

engine::TimedTask SmartEnemyGrounded::DisableEnemy(float delay) {
    co_await engine::WaitSeconds(delay);
    if (disableFX) {
        // The effect appears at spawnDisableFX when that is set, otherwise at the unit's own
        // position.
        engine::SceneObject* at = spawnDisableFX ? spawnDisableFX.Get() : &Object();
        engine::Vec3 where = at->GetTransform().Position();
        if (engine::SceneObject* fx = SpawnSystemHelper::GetNextObject(disableFX.Get(), true))
            fx->GetTransform().SetPosition(where);
    }
    Object().SetActive(false);
}

// Takes the unit away without going through Die: no death clip, no item drop and no waiting body.
// It therefore sets the death flags, leaves the listener list and stops tasks and delayed calls
// itself.
void SmartEnemyGrounded::RemoveFallenUnit() {
    engine::Log::Warning("\"" + Object().name + "\" fell off the battlefield and is taken away");
    fellOff = true;
    isDead = true;
    isPlaying = false;
    isPlayerDetected = false;
    enemyState = ENEMYSTATE::DEATH;
    if (GameManager* gm = GameManager::Instance()) gm->RemoveListener(this);
    CancelInvoke();
    StopAllTasks();
    Object().SetActive(false);
}

}  // namespace game
