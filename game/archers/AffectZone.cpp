/*
 * Drives one zone's power from activation to shutdown. Trigger contacts keep listEnemyInZone
 * current, while the timed task Work walks a copy of that list and applies poison, lightning or
 * ice to the enemies that can still take it. Lightning and poison run until a second task,
 * StopLater, calls Stop; a frozen zone calls Stop itself after one pass. `working` spans the whole
 * run and guards against a second Active, and both Stop and OnDisable release the manager's lock
 * so that another power can be used.
 */
#include "game/archers/AffectZone.h"

#include <algorithm>

#include "game/archers/AffectZoneManager.h"
#include "game/archers/WeaponEffect.h"
#include "game/enemies/Enemy.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/view/AutoDestroy.h"

namespace game {

using engine::Ref;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr const char* kEnemyLayer = "Enemy";
constexpr const char* kActivating = "isActivating";

Vec2 Flat(Vec3 p) {
    return {p.x, p.y};
}

/// The pause between two enemies of a lightning or frozen pass.
engine::detail::WaitAwaiter NextStrike() {
    return engine::WaitSeconds(engine::Random::Range(0.1f, 0.2f));
}
}  // namespace

void AffectZone::VisitFields(engine::FieldVisitor& v) {
    v.Field("isActived", isActived);
    v.Field("lightingActiveTime", lightingActiveTime);
    v.Field("lightingDamage", lightingDamage);
    v.Field("lightingFX", lightingFX);
    v.Field("lightingRate", lightingRate);
    v.Field("lightingSound", lightingSound);
    v.Field("frozenActiveTime", frozenActiveTime);
    v.Field("frozenAffectTime", frozenAffectTime);
    v.Field("frozenDamage", frozenDamage);
    v.Field("frozenFX", frozenFX);
    v.Field("forzenSound", forzenSound);
    v.Field("poisonActiveTime", poisonActiveTime);
    v.Field("poisonAffectTime", poisonAffectTime);
    v.Field("poisonDamage", poisonDamage);
    v.Field("poisonFX", poisonFX);
    v.Field("poisonRate", poisonRate);
    v.Field("poisonSound", poisonSound);
}

void AffectZone::Awake() {
    anim = GetComponent<engine::Animator>();
    enemyLayer = engine::Layers::NameToLayer(kEnemyLayer);
}

void AffectZone::OnEnable() {
    // Contacts from an earlier showing are dropped; enemies still inside are listed again through
    // the stay events.
    listEnemyInZone.clear();
}

void AffectZone::OnDisable() {
    // Deactivation has stopped the tasks already. A zone switched off while it worked (not through
    // Stop) must still free the powers, or every button would stay locked for the rest of the level.
    if (working)
        if (AffectZoneManager* manager = AffectZoneManager::Instance()) manager->FinishAffect();
    working = false;
    isActived = false;
}

bool AffectZone::Affectable(const Enemy* enemy) {
    return enemy && !enemy->IsDead() && enemy->IsActiveAndEnabled();
}

void AffectZone::Enter(engine::Collider2D& other) {
    const engine::SceneObject& object = other.Object();
    if (object.layer != enemyLayer) return;
    Enemy* enemy = object.GetComponent<Enemy>();
    if (!enemy) return;
    // Enter and stay events both arrive here, so without this test an enemy that stays would be
    // listed again and again and struck several times per pass.
    bool listed = std::any_of(listEnemyInZone.begin(), listEnemyInZone.end(),
                              [enemy](const Ref<Enemy>& e) { return e.Get() == enemy; });
    if (!listed) listEnemyInZone.emplace_back(enemy);
}

void AffectZone::OnTriggerExit2D(engine::Collider2D& other) {
    const Enemy* enemy = other.Object().GetComponent<Enemy>();
    if (!enemy) return;
    // Also sweeps out references whose enemy no longer exists.
    std::erase_if(listEnemyInZone, [enemy](const Ref<Enemy>& e) { return e.Get() == enemy || !e; });
}

bool AffectZone::Covers(Vec2 point) const {
    return CountCovered({&point, 1}) == 1;
}

int AffectZone::CountCovered(std::span<const Vec2> points) const {
    // The areas' bounds are worked out once for all the points.
    areaBounds.clear();
    Object().ForEachComponent<engine::Collider2D>([&](const engine::Collider2D& area) {
        // Bounding boxes stand in for the exact shapes, and colliders that are not triggers do not
        // count as area.
        if (area.IsTrigger()) areaBounds.push_back(area.Bounds());
    });
    int count = 0;
    for (Vec2 point : points)
        for (const engine::Bounds2D& box : areaBounds)
            if (box.Contains(point)) {
                ++count;
                // A point inside overlapping boxes counts once: one point in two boxes, one in a
                // single box and one outside give 2.
                break;
            }
    return count;
}

void AffectZone::Active(AffectZoneType type) {
    // isActived is set only after Work's first waits, so `working` is what turns down a second
    // call in that gap.
    if (isActived || working) return;
    zoneType = type;
    working = true;
    StartTask(Work());
    // The time limit is its own task, counted from activation, so it can cut a pass short between
    // two strikes. Frozen needs none, as Work ends it.
    if (type == AffectZoneType::Poison) StartTask(StopLater(poisonActiveTime));
    if (type == AffectZoneType::Lighting) StartTask(StopLater(lightingActiveTime));
}

void AffectZone::Stop() {
    if (AffectZoneManager* manager = AffectZoneManager::Instance()) manager->FinishAffect();
    // Cleared before the object is switched off; OnDisable would otherwise take this for an
    // interrupted run and call FinishAffect a second time.
    working = false;
    StopAllTasks();
    isActived = false;
    if (anim) anim->SetBool(kActivating, false);
    Object().SetActive(false);
}

engine::TimedTask AffectZone::StopLater(float seconds) {
    co_await engine::WaitSeconds(seconds);
    Stop();
}

engine::TimedTask AffectZone::Work() {
    // The fresh list fills from the trigger contacts of the next physics step.
    co_await engine::WaitSeconds(engine::Time::fixedDeltaTime);
    co_await engine::NextFrame();
    isActived = true;
    if (anim) anim->SetBool(kActivating, true);
    while (true) {
        // An enemy that comes in during a pass waits for the next one; one that walks out is still
        // hit in this pass. With the default times and four enemies, a lightning pass takes 0.4 to
        // 0.8 s and the next starts a second later, so 3 s hold two full passes and perhaps part
        // of a third.
        pass.assign(listEnemyInZone.begin(), listEnemyInZone.end());
        for (const Ref<Enemy>& entry : pass) {
            // Resolved at its turn, because an enemy may die or vanish during the waits between
            // strikes.
            Enemy* enemy = entry.Get();
            if (!Affectable(enemy)) continue;
            switch (zoneType) {
                case AffectZoneType::Poison:
                    PoisonOne(*enemy);
                    break;
                case AffectZoneType::Lighting:
                    StrikeOne(*enemy);
                    co_await NextStrike();
                    break;
                case AffectZoneType::Frozen:
                    FreezeOne(*enemy);
                    co_await NextStrike();
                    break;
            }
        }
        if (zoneType == AffectZoneType::Frozen) {
            Stop();
            co_return;
        }
        co_await engine::WaitSeconds(zoneType == AffectZoneType::Lighting ? lightingRate : poisonRate);
        // Lets a frame pass even with a rate of 0, so the loop cannot spin.
        co_await engine::NextFrame();
    }
}

void AffectZone::PoisonOne(Enemy& enemy) {
    enemy.Poison(poisonDamage, poisonActiveTime, &Object());
    PlaceEffect(poisonFX, enemy.GetTransform().Position(), poisonAffectTime);
    SoundManager::PlaySfx(poisonSound);
}

void AffectZone::StrikeOne(Enemy& enemy) {
    WeaponEffect strike;
    strike.effectType = WEAPON_EFFECT::LIGHTING;
    // Read before the blow, so the effect lands where the enemy stood when it was hit.
    Vec3 at = enemy.GetTransform().Position();
    enemy.TakeDamage(lightingDamage, {0, 0}, Flat(at), &Object(), BODYPART::NONE, &strike, WEAPON_EFFECT::NONE);
    PlaceEffect(lightingFX, at, 0);
    SoundManager::PlaySfx(lightingSound);
}

void AffectZone::FreezeOne(Enemy& enemy) {
    Vec3 at = enemy.GetTransform().Position();
    enemy.TakeDamage(frozenDamage, {0, 0}, Flat(at), &Object(), BODYPART::NONE, nullptr, WEAPON_EFFECT::NONE);
    // A unit the blow killed is not encased in ice.
    if (Affectable(&enemy)) {
        enemy.Freeze(frozenAffectTime, &Object());
        PlaceEffect(frozenFX, at, frozenAffectTime);
    }
    SoundManager::PlaySfx(forzenSound);
}

void AffectZone::PlaceEffect(const Template& fx, Vec3 at, float lifetime) {
    if (!fx) return;
    engine::SceneObject* copy = SpawnSystemHelper::GetNextObject(fx.Get(), true);
    if (!copy) return;
    // A lifetime of 0, as lightning passes, leaves the copy's own removal time untouched.
    if (lifetime > 0)
        if (auto* removal = copy->GetComponent<AutoDestroy>()) removal->destroyAfterTime = lifetime;
    copy->GetTransform().SetPosition(at);
}

}  // namespace game
