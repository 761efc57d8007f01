#include "game/enemies/SimpleProjectile.h"

#include "game/level/GameManager.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace game {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {
// How near the owner a returning projectile counts as home.
constexpr float kHomeDistance = 0.26f;
}  // namespace

void SimpleProjectile::VisitFields(engine::FieldVisitor& v) {
    Projectile::VisitFields(v);
    v.Field("Damage", Damage);
    v.Field("DestroyEffect", DestroyEffect);
    v.Field("timeToLive", timeToLive);
    v.Field("soundHitEnemy", soundHitEnemy);
    v.Field("soundHitEnemyVolume", soundHitEnemyVolume);
    v.Field("soundHitNothing", soundHitNothing);
    v.Field("soundHitNothingVolume", soundHitNothingVolume);
    v.Field("ExplosionObj", ExplosionObj);
    v.Field("NormalFX", NormalFX);
    v.Field("DartFX", DartFX);
    v.Field("destroyParent", destroyParent);
}

SceneObject& SimpleProjectile::Body() {
    return destroyParent ? *destroyParent : Object();
}

void SimpleProjectile::OnEnable() {
    BeginFlight();
}

void SimpleProjectile::BeginFlight() {
    timeToLiveCounter = timeToLive;
    comeBackToPlayer = false;
    endPending = false;
}

void SimpleProjectile::Start() {
    ShowFx();
    // Pooled copies start once, so each copy is listed once.
    if (GameManager* gm = GameManager::Instance()) gm->listeners.emplace_back(static_cast<IListener*>(this));
}

void SimpleProjectile::OnInitialized() {
    // The pool hands copies out in rotation, also one still in flight: a launch is a new shot, with
    // a full lifetime, outbound, and the look of its kind (its first frame is long past).
    BeginFlight();
    if (HasStarted()) ShowFx();
}

void SimpleProjectile::ShowFx() {
    if (NormalFX) NormalFX->SetActive(!Explosion);
    if (DartFX) DartFX->SetActive(Explosion);
}

void SimpleProjectile::FixedUpdate() {
    FinishEnd();
}

bool SimpleProjectile::FinishEnd() {
    if (!endPending) return false;
    endPending = false;
    Body().SetActive(false);
    return true;
}

void SimpleProjectile::Update() {
    if (FinishEnd() || isStop) return;
    if (!destroyParent) destroyParent = &Object();
    const float dt = engine::Time::deltaTime;
    timeToLiveCounter -= dt;
    if (timeToLiveCounter <= 0) {
        if (Explosion && CanGoBackOwner) {
            comeBackToPlayer = true;
        } else {
            DestroyProjectile();
            return;
        }
    }
    if (comeBackToPlayer) {
        FlyHome(dt);
        return;
    }
    // Only the x part of the initial velocity carries. A grenade has neither and is left to physics.
    Vec3 step{(Direction.x + InitialVelocity.x) * Speed * dt, Direction.y * Speed * dt, 0};
    if (step.x != 0 || step.y != 0) GetTransform().Translate(step);
}

void SimpleProjectile::FlyHome(float dt) {
    SceneObject* shooter = Owner.Get();
    if (!shooter) {
        // Nobody to return to: end here rather than hang in the air for the rest of the level.
        DestroyProjectile();
        return;
    }
    engine::Transform& body = Body().GetTransform();
    Vec2 from = body.Position();
    Vec2 home = shooter->GetTransform().Position();
    Vec2 toHome = home - from;
    float distance = toHome.Length();
    float step = Speed * dt;
    Vec2 to = distance <= step || distance == 0 ? home : from + toHome * (step / distance);
    body.SetPosition({to.x, to.y, 0});
    if (Vec2::Distance(GetTransform().Position(), home) < kHomeDistance) Body().SetActive(false);
}

void SimpleProjectile::OnCollideTakeDamage(engine::Collider2D& /*other*/, ICanTakeDamage& target) {
    float damage = NewDamage == 0 ? static_cast<float>(Damage) : NewDamage;
    Vec2 at = GetTransform().Position();
    target.TakeDamage(damage, {0, 0}, at, Owner.Get(), BODYPART::NONE, GetWeaponEffect(),
                      WEAPON_EFFECT::NONE);
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    DestroyProjectile();
}

void SimpleProjectile::OnCollideOther(engine::Collider2D& /*other*/) {
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

void SimpleProjectile::TakeDamage(float, Vec2, Vec2, SceneObject*, BODYPART, const WeaponEffect*,
                                  WEAPON_EFFECT) {
    if (endPending || !Body().ActiveInHierarchy()) return;  // already ended (or still in the pool)
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    DestroyProjectile();
}

void SimpleProjectile::DestroyProjectile() {
    SceneObject& body = Body();
    if (endPending || !body.ActiveInHierarchy()) return;
    Vec3 at = GetTransform().Position();
    if (DestroyEffect)
        if (SceneObject* fx = SpawnSystemHelper::GetNextObject(DestroyEffect.Get(), true))
            fx->GetTransform().SetPosition(at);
    if (Explosion && ExplosionObj) engine::Instantiate(*ExplosionObj, at, engine::Quat::Identity());
    // Leaving the world inside a contact callback would hide the contact from the other side.
    if (engine::Time::inFixedStep)
        endPending = true;
    else
        body.SetActive(false);
}

}  // namespace game
