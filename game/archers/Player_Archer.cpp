/*
 * Runs an archer that fights by itself as a chain of timed tasks: the scan picks an enemy, the
 * aiming task searches a launch angle, and the reload makes the archer ready again. The scan hands
 * over through `target` and `autoShootPoint`, while `isAvailable` is the lock that `Shoot` takes
 * and that a failed search or a finished reload gives back. Movement runs beside this from
 * `LateUpdate` and stands still while the reload holds `isLoading`. The removal of a fallen archer
 * is itself a task, so other tasks have to be stopped before it is started.
 */
#include "game/archers/Player_Archer.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Quat.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/SceneObject.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/BoostItemUI.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/enemies/AnimationHelper.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace game {

using engine::Physics2D;
using engine::Random;
using engine::Time;
using engine::Vec2;
using engine::Vec3;

namespace {
/// The scan looks this far around the archer: the whole battlefield.
constexpr float scanRadius = 100;
/// "Farther than anything": the first candidate is always nearer.
constexpr float noCandidate = 99999;
/// Half the fan of a double shot, degrees.
constexpr float doubleShotHalfSpread = 1.5f;

// Counts as not playing when there is no game manager, so a scene without one neither shoots nor
// moves its archers.
bool Playing() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->State == GameState::Playing;
}
}  // namespace

void Player_Archer::VisitFields(engine::FieldVisitor& v) {
    Enemy::VisitFields(v);
    v.Field("checkTargetHelper", checkTargetHelper);
    v.Field("numberArrow", numberArrow);
    v.Field("shootRate", shootRate);
    v.Field("force", force);
    v.Field("aimOffset", aimOffset);
    v.Field("iconIce", iconIce);
    v.Field("iconPoison", iconPoison);
    v.Field("iconDoubleArrow", iconDoubleArrow);
    v.Field("weaponEffect", weaponEffect);
    v.Field("damageMin", damageMin);
    v.Field("damageMax", damageMax);
    v.Field("stepCheck", stepCheck);
    v.Field("stepAngle", stepAngle);
    v.Field("gravityScale", gravityScale);
    v.Field("onlyShootTargetInFront", onlyShootTargetInFront);
    v.Field("arrow", arrow);
    v.Field("criticalRate", criticalRate);
    v.Field("firePostion", firePostion);
    v.Field("soundShootVolume", soundShootVolume);
    v.Field("soundShoot", soundShoot);
    v.Field("isAvailable", isAvailable);
    v.Field("velocity", velocity);
}

void Player_Archer::DeclareOperations(engine::Operations& ops) {
    Enemy::DeclareOperations(ops);
    ops.Add("Shoot", &Player_Archer::Shoot);
    ops.Add("Flip", &Player_Archer::Flip);
    ops.Add("Victory", &Player_Archer::Victory);
    ops.Add("StunManuallyOn", &Player_Archer::StunManuallyOn);
    ops.Add("StunManuallyOff", &Player_Archer::StunManuallyOff);
}

// ---- lifecycle --------------------------------------------------------------------------------------

void Player_Archer::Start() {
    Enemy::Start();
    controller = GetComponent<Controller2D>();

    // The walking direction starts from the side the archer faces; a start behaviour that asks for
    // the opposite side turns both round through `Flip`.
    _direction = isFacingRight() ? Vec2{1, 0} : Vec2{-1, 0};
    if ((_direction.x > 0 && startBehavior == STARTBEHAVIOR::WALK_LEFT) ||
        (_direction.x < 0 && startBehavior == STARTBEHAVIOR::WALK_RIGHT))
        Flip();

    isPlaying = true;
    isSocking = false;
    if (controller) controller->collisions.faceDir = 1;

    // The badges show the archer's own weapon as its template sets it, not the upgrade record's.
    if (iconIce) iconIce->SetActive(weaponEffect.effectType == WEAPON_EFFECT::FREEZE);
    if (iconPoison) iconPoison->SetActive(weaponEffect.effectType == WEAPON_EFFECT::POISON);
    if (iconDoubleArrow) iconDoubleArrow->SetActive(numberArrow == NumberArrow::Double);

    // The scan waits a frame before it looks for anything, so the record's values below are in
    // place before the first shot although the task is started first.
    StartTask(ScanTask());

    // Without a record the template's own damage and critical chance stay. With one, a weapon
    // minimum of 30 and a bought bonus of 5 give `damageMin` 35. The record keeps the critical
    // chance in percent, so 10 becomes the 0.1 that `Fire` compares with its draw. `numberArrow`
    // is not taken from the record.
    if (UpgradedCharacterParameter* record = upgradedCharacterID.Get()) {
        weaponEffect = record->weaponEffect;
        int bonus = record->UpgradeRangeDamage();
        damageMin = GlobalValue::SaturatingAdd(weaponEffect.normalDamageMin, bonus);
        damageMax = GlobalValue::SaturatingAdd(weaponEffect.normalDamageMax, bonus);
        criticalRate = record->UpgradeCriticalDamage() / 100;
    }
}

void Player_Archer::Update() {
    Enemy::Update();
    HandleAnimation();
    // Only a walking archer reacts to the base's probe here. In any other state the horizontal
    // speed is dropped before `LateUpdate` moves the archer, which also ends the sideways part of
    // a push.
    if (enemyState == ENEMYSTATE::WALK) {
        if (CheckTargetHelper* probe = checkTarget.Get())
            if (probe->CheckTarget(FacingSign())) DetectPlayer(delayChasePlayerWhenDetect);
    } else {
        velocity.x = 0;
    }
}

void Player_Archer::LateUpdate() {
    Move();
}

void Player_Archer::HandleAnimation() {
    AnimSetFloat("speed", std::fabs(velocity.x));
    // The comparison is strict: with `walkSpeed` 0, any horizontal movement counts as running.
    AnimSetBool("isRunning", walkSpeed < std::fabs(velocity.x));
    AnimSetBool("isStunning", isStunning);
}

void Player_Archer::Flip() {
    _direction = -_direction;
    Vec3 e = GetTransform().LocalEulerAngles();
    // The angle follows from the side read before the turn: an archer that faced right gets 0, one
    // that faced left gets 180.
    e.y = isFacingRight() ? 0.0f : 180.0f;
    GetTransform().SetLocalEulerAngles(e);
}

// ---- scanning -----------------------------------------------------------------------------------------

engine::TimedTask Player_Archer::ScanTask() {
    for (;;) {
        // Each round starts without a target, because `ChooseTarget` reports success by whether
        // `target` is set and does not clear it itself. A shot already being aimed is unaffected,
        // since it works from `autoShootPoint`.
        target = nullptr;
        // This wait also keeps the loop from spinning: the paths that find no probe or no target
        // come back here without any other pause.
        co_await engine::NextFrame();
        if (isDead) co_return;
        CheckTargetHelper* probe = checkTargetHelper.Get();
        if (!probe) {
            if (!reportedNoProbe)
                engine::Log::Error(Object().name + ": archer without a checkTargetHelper never scans");
            reportedNoProbe = true;
            continue;
        }
        while (!probe->CheckTarget(FacingSign())) {
            co_await engine::NextFrame();
            // The archer may have died or lost its probe during the wait, so both are tested
            // before `probe` is used again.
            if (isDead || !checkTargetHelper) co_return;
        }
        if (ChooseTarget()) {
            Shoot();
            co_await engine::WaitSeconds(0.2f);
        }
    }
}

bool Player_Archer::ChooseTarget() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    Vec2 at = GetTransform().Position();
    auto overlaps = Physics2D::CircleCastAll(at, scanRadius, {0, 0}, 0, gm->layerEnemy);
    found.assign(overlaps.begin(), overlaps.end());

    // `best` shrinks only when a candidate is accepted. With the archer at x 0 and enemies at 8, 5
    // and 6 in that order, 8 is taken, 5 replaces it and 6 is skipped. Of two at equal distance
    // the earlier one stays, and a candidate whose ray hits nothing does not shut out a farther
    // one.
    float best = noCandidate;
    for (const engine::RaycastHit2D& hit : found) {
        engine::SceneObject* candidate = hit.Object();
        if (!candidate) continue;
        // Nearer than the best so far first: a crowd brings many candidates, and asking each one
        // whether it can take damage means looking through its components.
        float d = std::fabs(candidate->GetTransform().Position().x - at.x);
        if (!(d < best) || !candidate->GetComponent<ICanTakeDamage>()) continue;
        // The ray may stop at an enemy in front of the chosen one: that is the one the arc is aimed at.
        engine::RaycastHit2D first = Physics2D::Raycast(at, hit.point - at, scanRadius, gm->layerEnemy);
        engine::SceneObject* inFront = first.Object();
        if (!inFront) continue;  // nothing on the line after all: no aim point, no target
        target = candidate;
        // This is a copy of the position at scan time, so the shot does not follow an enemy that
        // moves on. It may belong to another object than `target`.
        autoShootPoint = inFront->GetTransform().Position();
        best = d;
    }
    return static_cast<bool>(target);
}

// ---- shooting ---------------------------------------------------------------------------------------

void Player_Archer::Shoot() {
    // `Shoot` is also a declared operation and can be called without a scan, so it checks
    // everything itself; with no target it does nothing.
    if (!isAvailable || !target || !Playing() || isDead) return;
    // An aim point at exactly the archer's own x counts as left.
    isTargetRight = autoShootPoint.x > GetTransform().Position().x;
    if (onlyShootTargetInFront && isTargetRight != isFacingRight()) return;
    // Busy from here: with long frames the scan comes round again before the arrow has left.
    isAvailable = false;
    StartTask(AimAndShootTask());
}

BallisticAim Player_Archer::Aim() const {
    BallisticAim aim;
    aim.force = force;
    aim.stepCheck = stepCheck;
    aim.stepAngle = stepAngle;
    aim.gravityScale = gravityScale;
    // Step and gravity are read from the engine at each call, so the prediction uses the values in
    // force when the shot is aimed.
    aim.stepTime = Time::fixedDeltaTime;
    aim.gravityY = Physics2D::Gravity().y;
    return aim;
}

engine::TimedTask Player_Archer::AimAndShootTask() {
    co_await engine::NextFrame();

    // The start point is fixed here and used for both the search and the launch a frame later, so
    // the arrow leaves from the point its angle was computed for. The archer's own position stands
    // in when no bow child is set.
    Vec2 firePoint =
        firePostion ? Vec2(firePostion->GetTransform().Position()) : Vec2(GetTransform().Position());
    Vec2 aimPoint = autoShootPoint + aimOffset;
    BallisticAim::Result aim = Aim().Search(firePoint, aimPoint, isTargetRight);
    x1 = aim.last.x;
    y1 = aim.last.y;
    co_await engine::NextFrame();

    // No arrow leaves, so no reload will follow to release the archer; without setting the flag
    // here it would never shoot again. On success the flag stays false until `ReloadTask` ends.
    if (!aim.found || isDead) {
        isAvailable = true;
        co_return;
    }
    Fire(firePoint, aimPoint, aim.angle);
}

// Plays the shot, launches the arrows and starts the reload. A missing arrow template still goes
// through the sound and the reload, so its error appears once per reload and not on every scan.
void Player_Archer::Fire(Vec2 firePoint, Vec2 aimPoint, float angle) {
    AnimSetTrigger("shoot");
    // One draw for the whole shot: both arrows of a double shot are critical or neither is.
    bool critical = Random::Range(0.0f, 1.0f) < criticalRate;
    // Either source is enough for two arrows: the boost or the archer's own setting. An angle of
    // 40° then gives arrows at 41.5° and 38.5°.
    bool isDouble =
        BoostItemUI::CurrentNumberOfArrows() == NumberArrow::Double || numberArrow == NumberArrow::Double;
    lastShotAngle = angle;
    if (!arrow) {
        engine::Log::Error(Object().name + ": archer without an arrow template shoots nothing");
    } else if (isDouble) {
        LaunchArrow(firePoint, angle + doubleShotHalfSpread, critical, aimPoint.y);
        LaunchArrow(firePoint, angle - doubleShotHalfSpread, critical, aimPoint.y);
    } else {
        LaunchArrow(firePoint, angle, critical, aimPoint.y);
    }
    SoundManager::PlaySfx(soundShoot, soundShootVolume);
    StartTask(ReloadTask());
}

void Player_Archer::LaunchArrow(Vec2 firePoint, float angle, bool critical, float disableAtY) {
    engine::SceneObject& copy = quiver.Take(*arrow, Vec3{firePoint.x, firePoint.y, 0});
    ArrowProjectile* projectile = copy.GetComponent<ArrowProjectile>();
    if (!projectile) {
        engine::Log::Error(Object().name + ": the arrow template has no ArrowProjectile");
        return;
    }
    // Speed and gravity scale are the same values that `Aim` gave to the search, so the arrow
    // flies the predicted arc. Changing them on one side only would make shots miss. The height
    // handed over last is that of the aim point, offset included.
    projectile->Init(damageMin, damageMax, BallisticAim::Direction(angle) * force, gravityScale, critical,
                     &weaponEffect, BoostItemUI::CurrentEffect(), disableAtY);
}

// The reload time counts from the shot, so the first wait lies inside `shootRate`. With
// `shootRate` 1 the loading animation runs from about 0.1 s to 1 s, and the archer is ready at
// about 1.2 s. A rate below 0.1 still leaves roughly 0.3 s.
engine::TimedTask Player_Archer::ReloadTask() {
    isAvailable = false;
    lastShoot = Time::time;
    isLoading = true;
    co_await engine::WaitSeconds(0.1f);
    AnimSetBool("isLoading", true);
    while (Time::time < lastShoot + shootRate) co_await engine::NextFrame();
    AnimSetBool("isLoading", false);
    co_await engine::WaitSeconds(0.2f);
    isAvailable = true;
    isLoading = false;
}

// ---- movement -----------------------------------------------------------------------------------------

void Player_Archer::Move() {
    if (!Playing()) return;
    Controller2D* c = controller.Get();
    CheckTargetHelper* probe = checkTargetHelper.Get();
    // Standing still has several causes: a reload, a blocking effect, or an enemy seen by the
    // probe. Each of them discards the whole velocity, including a push from `KnockBack` or
    // `SetForce`.
    bool free = isPlaying && !isSocking && enemyEffect != ENEMYEFFECT::SHOKING && !isLoading &&
                !(probe && probe->CheckTarget(FacingSign()));
    if (!free || !c) {
        if (free && !reportedNoController) {
            engine::Log::Error(Object().name + ": archer without a Controller2D cannot move");
            reportedNoController = true;
        }
        velocity = {};
        return;
    }
    float dt = Time::deltaTime;
    float wanted = _direction.x * moveSpeed;
    // These states only take away the wish to walk: the speed fades towards 0 and gravity still
    // acts, unlike the full stop above.
    if (enemyState != ENEMYSTATE::WALK || enemyEffect == ENEMYEFFECT::FREEZE || isStopping || isStunning)
        wanted = 0;
    velocity.x = SmoothDamp(velocity.x, wanted, velocityXSmoothing, c->collisions.below ? 0.1f : 0.2f, dt);
    velocity.y -= gravity * dt;
    // The contacts are those known before this frame's move; speed into a wall on that side is
    // dropped so that it does not build up.
    if ((velocity.x > 0 && c->collisions.right) || (velocity.x < 0 && c->collisions.left)) velocity.x = 0;
    c->Move(velocity * (dt * multipleSpeed), false, isFacingRight(), true);
    // Without this, gravity would add up while the archer stands on the ground, and it would drop
    // at great speed on leaving an edge.
    if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

// Moves `current` towards `target` like a damped spring, keeping the rate of change in
// `currentVelocity` between calls. From 0 towards 2 with rate 0, `smoothTime` 0.1 and `dt` 0.02:
// `omega` is 20, `decay` about 0.67, the result about 0.12 and the new rate about 10.7.
float Player_Archer::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                                float dt) {
    // A frame without time moves nothing (and must not divide by its length below).
    if (!(dt > 0)) return current;
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (currentVelocity + omega * change) * dt;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that would pass the target ends exactly on it, and the rate becomes 0, so the speed
    // does not swing round the wanted value.
    if ((target - current > 0) == (output > target)) {
        output = target;
        currentVelocity = (output - target) / dt;
    }
    return output;
}

// ---- hits, stuns and death ------------------------------------------------------------------------------

void Player_Archer::Hit(Vec2 hitForce, bool pushBack, bool knockDownRagdoll, bool /*shock*/) {
    if (!isPlaying || isStunning) return;
    // The base is told of no push-back or knock-down; this class handles them below. A knock-down
    // leaves the velocity alone even when a push-back is asked for too.
    Enemy::Hit(hitForce, false, false, false);
    if (isDead) return;
    AnimSetTrigger("hit");
    if (knockDownRagdoll) return;
    if (pushBack) velocity = {hitForce.x, hitForce.y, 0};
}

void Player_Archer::KnockBack(Vec2 hitForce, float /*stunningTime*/) {
    // The push replaces the current velocity instead of adding to it, and the stunning time is not
    // used.
    velocity = {hitForce.x, hitForce.y, 0};
}

void Player_Archer::SetForce(float x, float y) {
    velocity = {x, y, 0};
}

void Player_Archer::Stun(float time) {
    StunFor(time);
}

void Player_Archer::StunManuallyOn() {
    HoldStun(true);
}

void Player_Archer::StunManuallyOff() {
    HoldStun(false);
}

void Player_Archer::Victory() {
    AnimSetBool("victory", true);
}

void Player_Archer::IGameOver() {
    Enemy::IGameOver();
    // An archer still waiting to be bought is not on the wall: nothing falls.
    if (isDead || !IsActiveAndEnabled()) return;
    CancelInvoke();
    AnimSetBool("isDead", true);
    // The order matters: stopping the tasks after starting the removal would cancel the removal as
    // well. A "Die" clip of 1.5 s takes the archer away after 2 s.
    StopAllTasks();
    StartTask(DisableTask(AnimationHelper::getAnimationLength(anim.Get(), "Die") + 0.5f));
}

void Player_Archer::Die() {
    // A second death is ignored, so the removal and its effect are not started twice.
    if (isDead) return;
    Enemy::Die();
    isDead = true;
    CancelInvoke();
    // With its boxes off, the body no longer takes part in physics queries through them while the
    // fall plays.
    for (engine::BoxCollider2D* box : Object().GetComponents<engine::BoxCollider2D>()) box->SetEnabled(false);
    AnimSetBool("isDead", true);
    if (Random::Range(0, 2) == 1) AnimSetTrigger("die2");

    if (enemyEffect == ENEMYEFFECT::BURNING) return;  // the burn takes the body away
    // These bodies vanish at once, without `DisableTask` and so without its effect.
    if (enemyEffect == ENEMYEFFECT::EXPLOSION || dieBehavior == DIEBEHAVIOR::DESTROY) {
        Object().SetActive(false);
        return;
    }
    StopAllTasks();
    StartTask(DisableTask(AnimationHelper::getAnimationLength(anim.Get(), "Die") + 2));
}

engine::TimedTask Player_Archer::DisableTask(float delay) {
    co_await engine::WaitSeconds(delay);
    if (disableFX) {
        // The effect is optional twice over: no template may be set, or the pool may hand back
        // nothing. The archer is switched off either way, and last, after its position has been
        // read.
        if (engine::SceneObject* fx = SpawnSystemHelper::GetNextObject(disableFX.Get(), true)) {
            Vec3 at = spawnDisableFX ? spawnDisableFX->GetTransform().Position() : GetTransform().Position();
            fx->GetTransform().SetPosition(at);
        }
    }
    Object().SetActive(false);
}

}  // namespace game
