#include "game/archers/ArrowProjectile.h"

#include <cmath>

#include "engine/localization/Localization.h"
#include "game/enemies/FloatingTextManager.h"
#include "game/level/GameManager.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace game {

using engine::Collider2D;
using engine::RaycastHit2D;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {
// Below this squared displacement the arrow has not moved and keeps its turn.
constexpr float kMovedSqr = 9.99999944e-11f;
constexpr float kMissRemovalDelay = 3;
constexpr engine::Rgba kCritColour{1, 235 / 255.0f, 4 / 255.0f, 1};
}  // namespace

void ArrowProjectile::VisitFields(engine::FieldVisitor& v) {
    Projectile::VisitFields(v);
    v.Field("hitImageBlood", hitImageBlood);
    v.Field("arrowImage", arrowImage);
    v.Field("DestroyEffect", DestroyEffect);
    v.Field("timeToLive", timeToLive);
    v.Field("soundHitEnemy", soundHitEnemy);
    v.Field("soundHitEnemyVolume", soundHitEnemyVolume);
    v.Field("soundHitNothing", soundHitNothing);
    v.Field("soundHitNothingVolume", soundHitNothingVolume);
    v.Field("ExplosionObj", ExplosionObj);
    v.Field("parentToHitObject", parentToHitObject);
    v.Field("checkTargetDistance", checkTargetDistance);
    v.Field("checkTargetDistanceOffset", checkTargetDistanceOffset);
    v.Field("PoisonFX", PoisonFX);
    v.Field("FreezeFX", FreezeFX);
}

WEAPON_EFFECT ArrowProjectile::EffectOnHit() const {
    if (forceEffect != WEAPON_EFFECT::NONE) return forceEffect;
    return arrowEffect ? arrowEffect->effectType : WEAPON_EFFECT::NONE;
}

Vec2 ArrowProjectile::Position2() const {
    return GetTransform().Position();
}

void ArrowProjectile::Awake() {
    homeParent = Object().Parent();
    if (engine::Transform* tip = GetTransform().Find("head")) head = &tip->Object();
    if (arrowImage) flightImage = arrowImage->sprite;
}

void ArrowProjectile::OnEnable() {
    BeginFlight();
}

void ArrowProjectile::BeginFlight() {
    isHit = false;
    timeToLiveCounter = timeToLive;
    if (!rig) rig = GetComponent<engine::Rigidbody2D>();
    if (rig) rig->SetKinematic(false);
    // A pooled copy starts a new flight: no line back to where its last one ended, no blood.
    oldPos = Position2();
    if (arrowImage && flightImage) arrowImage->sprite = flightImage;
}

void ArrowProjectile::Start() {
    oldPos = Position2();
    // Listed once per copy: Start runs once, however often a pooled copy is enabled again.
    if (GameManager* gm = GameManager::Instance()) gm->listeners.emplace_back(static_cast<IListener*>(this));
}

void ArrowProjectile::OnDisable() {
    // Whatever it is stuck in has gone inactive (a pooled unit) or the arrow is removed: leave it, so
    // the arrow does not come back to life with it or go down with it. Nothing can be saved from an
    // object being destroyed.
    if (!stuckTo || Object().IsDestroyPending()) return;
    Object().SetActive(false);  // stays inactive once out of the inactive branch
    Unstick();
}

void ArrowProjectile::Init(int damageMin, int damageMax, Vec2 velocityForce, float gravityScale,
                           bool isCritical, const WeaponEffect* effect, WEAPON_EFFECT forced,
                           std::optional<float> disableHeight) {
    if (effect)
        arrowEffect = *effect;
    else
        arrowEffect.reset();
    forceEffect = forced;
    Damage = engine::Random::Range(damageMin, damageMax);
    criticalDamage = isCritical;
    // The pool hands copies out in rotation, also one still stuck somewhere waiting for its removal:
    // whatever its last flight left pending ends here, and it is placed where the shooter put it.
    StopAllTasks();
    if (stuckTo) Unstick();
    BeginFlight();
    if (rig) {
        rig->SetGravityScale(gravityScale);
        rig->SetVelocity(velocityForce);
    }
    disableAtYPos = disableHeight;
    if (PoisonFX) PoisonFX->SetActive(EffectOnHit() == WEAPON_EFFECT::POISON);
    if (FreezeFX) FreezeFX->SetActive(EffectOnHit() == WEAPON_EFFECT::FREEZE);
    // A pooled copy is placed after it was handed out, after its enabling: its flight starts here.
    oldPos = Position2();
}

void ArrowProjectile::Update() {
    if (isHit) return;
    Vec2 pos = Position2();
    Vec2 moved = pos - oldPos;
    if (moved.SqrLength() >= kMovedSqr && moved.Length() > 1e-5f)
        GetTransform().SetRotation(
            engine::Quat::AngleAxisZ(std::atan2(moved.y, moved.x) * engine::math::Rad2Deg));

    if (RaycastHit2D hit = FirstHit(oldPos, pos)) {
        HandleHit(hit);
        isHit = true;
    }

    oldPos = Position2();
    timeToLiveCounter -= engine::Time::deltaTime;
    if (timeToLiveCounter <= 0) StartRemoval(0);

    if (disableAtYPos && GetTransform().Position().y < *disableAtYPos) {
        SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
        StartRemoval(kMissRemovalDelay);
        isHit = true;
    }
}

RaycastHit2D ArrowProjectile::FirstHit(Vec2 from, Vec2 to) const {
    // Skipped: what is being destroyed this frame (it is gone before anyone sees the arrow stuck in
    // it) and the arrow's own colliders, should its layer be in its own mask. The first hit nearly
    // always counts, so the full list is asked for only when it does not.
    auto counts = [this](const RaycastHit2D& hit) {
        SceneObject* o = hit.Object();
        return o && !o->IsDestroyPending() && !o->GetTransform().IsChildOf(GetTransform());
    };
    RaycastHit2D first = engine::Physics2D::Linecast(from, to, LayerCollision);
    if (!first || counts(first)) return first;
    for (const RaycastHit2D& hit : engine::Physics2D::LinecastAll(from, to, LayerCollision))
        if (counts(hit)) return hit;
    return {};
}

void ArrowProjectile::HandleHit(const RaycastHit2D& hit) {
    Collider2D* collider = hit.Collider();
    if (!collider) return;
    Vec3 pos = GetTransform().Position();
    Vec3 tip = head ? head->GetTransform().Position() : pos;
    GetTransform().SetPosition({hit.point.x + (pos.x - tip.x), hit.point.y + (pos.y - tip.y), 0});

    SceneObject& target = collider->Object();
    if (auto* damageable = target.GetComponent<ICanTakeDamage>()) {
        OnCollideTakeDamage(*collider, *damageable);
        if (criticalDamage) ShowCriticalText(target);
    } else {
        OnCollideOther(*collider);
    }
}

void ArrowProjectile::ShowCriticalText(SceneObject& target) {
    // The mark is all a critical arrow has: its damage is the ordinary one.
    if (FloatingTextManager* texts = FloatingTextManager::Instance())
        texts->ShowText(engine::Localization::GetString("hud.crit"), {0, 1}, kCritColour, target.GetTransform().Position(), 30);
}

void ArrowProjectile::OnCollideTakeDamage(Collider2D& other, ICanTakeDamage& target) {
    Projectile::OnCollideTakeDamage(other, target);
    target.TakeDamage(static_cast<float>(Damage), {0, 0}, Position2(), Owner.Get(), BODYPART::NONE,
                      GetArrowEffect(), forceEffect);
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    StartRemoval(0);
    if (parentToHitObject) StickTo(other.Object());
    if (arrowImage && hitImageBlood) arrowImage->sprite = hitImageBlood;
}

void ArrowProjectile::OnCollideOther(Collider2D& other) {
    Projectile::OnCollideOther(other);
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    StartRemoval(kMissRemovalDelay);
    if (parentToHitObject) StickTo(other.Object());
}

void ArrowProjectile::TakeDamage(float, Vec2, Vec2, SceneObject*, BODYPART, const WeaponEffect*,
                                 WEAPON_EFFECT) {
    if (!IsActiveAndEnabled()) return;
    // A removed arrow hits nothing more in the frame it has left.
    isHit = true;
    StartRemoval(0);
}

void ArrowProjectile::StickTo(SceneObject& target) {
    // The hit may have ended the target (a unit that disappears at once when killed, a unit being
    // destroyed): an arrow under it would vanish with it and its removal would never run.
    if (!target.ActiveInHierarchy() || target.IsDestroyPending() || !Object().ActiveInHierarchy()) return;
    GetTransform().SetParent(&target.GetTransform(), true);
    stuckTo = &target;
}

void ArrowProjectile::Unstick() {
    stuckTo = nullptr;
    SceneObject* home = homeParent.Get();
    GetTransform().SetParent(home ? &home->GetTransform() : nullptr, true);
}

void ArrowProjectile::StartRemoval(float delay) {
    if (Object().ActiveInHierarchy()) StartTask(Removal(delay));
}

engine::TimedTask ArrowProjectile::Removal(float delay) {
    if (rig) {
        rig->SetVelocity({0, 0});
        rig->SetAngularVelocity(0);
        rig->SetKinematic(true);
    }
    co_await engine::WaitSeconds(delay);
    Vec3 at = GetTransform().Position();
    if (DestroyEffect)
        if (SceneObject* fx = SpawnSystemHelper::GetNextObject(DestroyEffect.Get(), true))
            fx->GetTransform().SetPosition(at);
    if (Explosion && ExplosionObj) engine::Instantiate(*ExplosionObj, at, engine::Quat::Identity());
    Object().SetActive(false);
}

}  // namespace game
