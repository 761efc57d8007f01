#include "game/enemies/Enemy.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/animation/StickFigure.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "game/archers/WeaponEffect.h"
#include "game/enemies/FloatingTextManager.h"
#include "game/enemies/GiveCoinWhenDie.h"
#include "game/enemies/GiveExpWhenDie.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace game {

using engine::Random;
using engine::Time;
using engine::Vec2;
using engine::Vec3;

namespace {

/// Damage arrives as a float and leaves health as an int: cut toward zero, with NaN as no damage and
/// the ends of the int range as far as a float can go, so the conversion is always defined.
int TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    if (v >= kLimit) return static_cast<int>(kLimit);
    if (v <= -kLimit) return -static_cast<int>(kLimit);
    return static_cast<int>(v);
}

/// Damage that can be dealt: finite and not negative. Anything else would heal the unit or spoil
/// every later number, so it is turned away, as the wall does.
bool IsDamage(float damage) {
    return std::isfinite(damage) && damage >= 0;
}

int LoseHealth(int health, int damage) {
    return damage > 0 ? GlobalValue::SaturatingAdd(health, -damage) : health;
}

}  // namespace

void Enemy::VisitFields(engine::FieldVisitor& v) {
    v.Field("upgradedCharacterID", upgradedCharacterID);
    v.Field("enemyType", enemyType);
    v.Field("useGravity", useGravity);
    v.Field("gravity", gravity);
    v.Field("walkSpeed", walkSpeed);
    v.Field("attackType", attackType);
    v.Field("startBehavior", startBehavior);
    v.Field("dieBehavior", dieBehavior);
    v.Field("hitBehavior", hitBehavior);
    v.Field("spawnDelay", spawnDelay);
    v.Field("multipleSpeed", multipleSpeed);
    v.Field("health", health);
    v.Field("dieFX", dieFX);
    v.Field("hitFX", hitFX);
    v.Field("disableFX", disableFX);
    v.Field("spawnDisableFX", spawnDisableFX);
    v.Field("bloodPuddleFX", bloodPuddleFX);
    v.Field("explosionFX", explosionFX);
    v.Field("randomHitPoint", randomHitPoint);
    v.Field("randomBloodPuddlePoint", randomBloodPuddlePoint);
    v.Field("healthBarOffset", healthBarOffset);
    v.Field("canBeFreeze", canBeFreeze);
    v.Field("dieFrozenFX", dieFrozenFX);
    v.Field("canBeBurn", canBeBurn);
    v.Field("canBePoison", canBePoison);
    v.Field("resistPoisonPercent", resistPoisonPercent);
    v.Field("poisonSlowSpeed", poisonSlowSpeed);
    v.Field("damagePoisonPerSecond", damagePoisonPerSecond);
    v.Field("canBeShock", canBeShock);
    v.Field("timeShocking", timeShocking);
    v.Field("soundHitVol", soundHitVol);
    v.Field("soundHit", soundHit);
    v.Field("soundDieVol", soundDieVol);
    v.Field("soundDie", soundDie);
    v.Field("soundDieBlowVol", soundDieBlowVol);
    v.Field("soundDieBlow", soundDieBlow);
    v.Field("soundSpawnVol", soundSpawnVol);
    v.Field("soundSpawn", soundSpawn);
    v.Field("delayChasePlayerWhenDetect", delayChasePlayerWhenDetect);
}

void Enemy::DeclareOperations(engine::Operations& ops) {
    ops.Add("FinishSpawning", &Enemy::FinishSpawning);
    ops.Add("UnFreeze", &Enemy::UnFreeze);
    ops.Add("UnLighting", &Enemy::UnLighting);
    ops.Add("BurnOut", &Enemy::BurnOut);
    ops.Add("PoisonEnd", &Enemy::PoisonEnd);
    ops.Add("UnShock", &Enemy::UnShock);
    ops.Add("Die", &Enemy::Die);
}

// ---- lifecycle --------------------------------------------------------------------------------------

void Enemy::OnEnable() {
    if (GameManager* gm = GameManager::Instance()) gm->AddListener(this);
    isPlaying = true;
}

void Enemy::Start() {
    if (!useGravity) gravity = 0;
    currentHealth = health;
    moveSpeed = walkSpeed;
    healthBar = HealthBarEnemyNew::Create(Object(), {healthBarOffset.x, healthBarOffset.y, 0});
    anim = GetComponent<engine::Animator>();
    checkTarget = GetComponent<CheckTargetHelper>();
    FindStatusLook();

    switch (startBehavior) {
        case STARTBEHAVIOR::NONE:
        case STARTBEHAVIOR::WALK_RIGHT:
        case STARTBEHAVIOR::WALK_LEFT:
            enemyState = ENEMYSTATE::WALK;
            break;
        case STARTBEHAVIOR::BURROWUP:
            SoundManager::PlaySfx(soundSpawn, soundSpawnVol);
            enemyState = ENEMYSTATE::SPAWNING;
            AnimSetTrigger("spawn");
            Invoke("FinishSpawning", spawnDelay);
            break;
        case STARTBEHAVIOR::PARACHUTE:
            break;
    }
}

void Enemy::Update() {
    // Damage over time is counted per frame; a paused frame is no frame of the game.
    if (Time::deltaTime > 0) {
        if (enemyEffect == ENEMYEFFECT::BURNING) CheckDamagePerFrame(damageBurningPerFrame);
        if (enemyEffect == ENEMYEFFECT::SHOKING) CheckDamagePerFrame(damageShockingPerFrame);
    }
    KeepHealthBarReadable();
    ShowStatus();
}

void Enemy::OnDestroy() {
    if (HealthBarEnemyNew* bar = healthBar.Get()) engine::Destroy(bar->Object());
}

void Enemy::KeepHealthBarReadable() {
    // The bar is no child of the unit, so it does not turn with it by itself; it takes the side of the
    // unit's horizontal scale and keeps no depth.
    HealthBarEnemyNew* bar = healthBar.Get();
    if (!bar) return;
    engine::Transform& t = bar->GetTransform();
    Vec3 scale = t.LocalScale();
    float x = GetTransform().LocalScale().x > 0 ? std::fabs(scale.x) : -std::fabs(scale.x);
    // Written only when it changes: a write marks the transform moved for every system that follows it.
    if (x != scale.x || scale.z != 0) t.SetLocalScale({x, scale.y, 0});
}

void Enemy::FinishSpawning() {
    if (isPlaying) enemyState = ENEMYSTATE::WALK;
}

bool Enemy::isFacingRight() const {
    const engine::Quat rotation = GetTransform().Rotation();
    if (std::memcmp(&rotation, &facingRotation, sizeof rotation) != 0) {
        // The world rotation comes back through a quaternion, so allow for its rounding.
        facingRight = std::fabs(GetTransform().EulerAngles().y - 180.0f) < 1e-3f;
        facingRotation = rotation;
    }
    return facingRight;
}

engine::Animator* Enemy::FindAnimator() {
    // A status can arrive before the first frame (an area power on a unit spawned this frame).
    if (!anim) anim = GetComponent<engine::Animator>();
    return anim.Get();
}

void Enemy::AnimSetTrigger(std::string_view name) {
    if (auto* a = FindAnimator()) a->SetTrigger(name);
}

void Enemy::AnimSetBool(std::string_view name, bool value) {
    if (name == "isFreezing")
        flagFreezing = value;
    else if (name == "isLighting")
        flagLighting = value;
    else if (name == "isPoisoning")
        flagPoisoning = value;
    if (auto* a = FindAnimator()) a->SetBool(name, value);
}

void Enemy::AnimSetFloat(std::string_view name, float value) {
    if (auto* a = FindAnimator()) a->SetFloat(name, value);
}

// ---- damage -------------------------------------------------------------------------------------------

void Enemy::TakeDamage(float damage, Vec2 force, Vec2 hitPoint, SceneObject* instigator, BODYPART bodyPart,
                       const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) {
    if (died || enemyState == ENEMYSTATE::DEATH || isStopping || !IsDamage(damage)) return;

    int d = TruncateToInt(damage);
    currentHealth = LoseHealth(currentHealth, d);
    lastHitBodyPart = bodyPart;
    lastHitForce = force;
    lastHitDamage = damage;
    hitPos = hitPoint;
    ShowDamageNumber(d);
    knockBackForce = force;

    if (hitFX) {
        float r1 = Random::Range(-randomHitPoint.x, randomHitPoint.x);
        float r2 = Random::Range(-randomHitPoint.y, randomHitPoint.y);
        SpawnPooled(hitFX, {hitPos.x + r1, hitPos.y + r2, 0});
    }
    if (bloodPuddleFX) {
        Vec3 at = GetTransform().Position();
        float r1 = Random::Range(-randomBloodPuddlePoint.x, randomBloodPuddlePoint.x);
        float r2 = Random::Range(-randomBloodPuddlePoint.y, randomBloodPuddlePoint.y);
        SpawnPooled(bloodPuddleFX, {at.x + r1, at.y + r2, 0});
    }
    ShowHealth();

    if (currentHealth <= 0) {
        if (dieBehavior == DIEBEHAVIOR::BLOWUP) enemyEffect = ENEMYEFFECT::EXPLOSION;
        Die();
        return;
    }

    if (!weaponEffect) {
        Hit(force, false, false, false);
        return;
    }
    WEAPON_EFFECT kind = forceEffect != WEAPON_EFFECT::NONE ? forceEffect : weaponEffect->effectType;
    switch (kind) {
        case WEAPON_EFFECT::LIGHTING:
            Lighting(0.5f, instigator);
            Hit(force, false, false, false);
            break;
        case WEAPON_EFFECT::FREEZE:
            // A freezing or poisoning hit has no hit reaction, whether or not its chance came up.
            if (Random::Range(0.0f, 1.0f) <= weaponEffect->freezeChance)
                Freeze(weaponEffect->freezeTime, instigator);
            break;
        case WEAPON_EFFECT::POISON:
            if (Random::Range(0.0f, 1.0f) <= weaponEffect->poisonChance)
                Poison(weaponEffect->poisonDamagePerSec, weaponEffect->poisonTime, instigator);
            break;
        case WEAPON_EFFECT::NONE:
            Hit(force, false, false, false);
            break;
    }
}

void Enemy::CheckDamagePerFrame(float damage) {
    if (died || enemyState == ENEMYSTATE::DEATH || !IsDamage(damage)) return;
    currentHealth = LoseHealth(currentHealth, TruncateToInt(damage));
    ShowHealth();
    if (currentHealth <= 0) Die();
}

void Enemy::Hit(Vec2 /*force*/, bool /*pushBack*/, bool /*knockDownRagdoll*/, bool /*shock*/) {
    SoundManager::PlaySfx(soundHit, soundHitVol);
    if (hitBehavior == HITBEHAVIOR::CANKNOCKBACK) KnockBack(knockBackForce, 0);
}

void Enemy::ShowHealth() {
    if (HealthBarEnemyNew* bar = healthBar.Get())
        bar->UpdateValue(static_cast<float>(currentHealth), static_cast<float>(health));
}

void Enemy::ShowDamageNumber(int damage) {
    if (FloatingTextManager* texts = FloatingTextManager::Instance()) {
        Vec3 at = GetTransform().Position();
        // Just above the health bar, so the number never hides it.
        constexpr float kAboveBar = 0.3f;
        texts->ShowText(std::to_string(damage), healthBarOffset + Vec2{0, kAboveBar}, {1, 0, 0, 1}, {at.x, at.y}, -1);
    }
}

void Enemy::SpawnPooled(const Template& fx, Vec3 at) {
    if (SceneObject* o = SpawnSystemHelper::GetNextObject(fx.Get(), true)) o->GetTransform().SetPosition(at);
}

// ---- target detection ---------------------------------------------------------------------------------

void Enemy::DetectPlayer(float delayChase) {
    if (isPlayerDetected) return;
    StartTask(DelayBeforeChasePlayer(delayChase));
}

engine::TimedTask Enemy::DelayBeforeChasePlayer(float delay) {
    co_await engine::NextFrame();
    while (isStopping || isStunning) co_await engine::NextFrame();
    if (died) co_return;
    isPlayerDetected = true;
    if (delay > 0) {
        enemyState = ENEMYSTATE::IDLE;
        co_await engine::WaitSeconds(delay);
        if (died) co_return;
    }
    if (enemyState != ENEMYSTATE::ATTACK) enemyState = ENEMYSTATE::WALK;
}

// ---- status effects -----------------------------------------------------------------------------------

namespace {

/// What a new status effect does to the one already running on the unit.
enum class Entry {
    Start,       // the new one starts beside it
    Ignore,      // the new one is turned away
    EndRunning,  // the running one ends, then the new one starts
};
/// The effects a unit can be given, in the rows' order. Lightning holds a unit as a freeze does.
enum Incoming { kFreeze, kLightning, kBurn, kPoison, kShock };

// Rows: the new effect. Columns: the running one, in ENEMYEFFECT's order.
using enum Entry;
constexpr Entry kEntryRules[5][6] = {
    //             none   burning     freeze      shocking    poison  explosion
    /* freeze */ {Start, EndRunning, Ignore,     EndRunning, Start,  Start},
    /* light  */ {Start, EndRunning, Ignore,     EndRunning, Start,  Start},
    /* burn   */ {Start, Ignore,     EndRunning, EndRunning, Start,  Start},
    /* poison */ {Start, Ignore,     EndRunning, EndRunning, Ignore, Start},
    /* shock  */ {Start, EndRunning, EndRunning, Ignore,     Start,  Start},
};

/// Settles the running effect for a new one by the table; false when the new one is turned away
/// (always, on a dead unit).
bool Admit(Enemy& unit, Incoming incoming) {
    if (unit.IsDead()) return false;
    const ENEMYEFFECT running = unit.enemyEffect;
    switch (kEntryRules[incoming][static_cast<int>(running)]) {
        case Entry::Ignore:
            return false;
        case Entry::EndRunning:
            // A freeze lets the unit go; burning and shock simply stop counting as running.
            if (running == ENEMYEFFECT::FREEZE)
                unit.UnFreeze();
            else
                unit.SetEnemyEffect(ENEMYEFFECT::NONE);
            return true;
        case Entry::Start:
            return true;
    }
    return true;
}

}  // namespace

void Enemy::Freeze(float time, SceneObject* /*instigator*/) {
    if (Admit(*this, kFreeze) && canBeFreeze) ApplyFreeze(time);
}

void Enemy::Lighting(float time, SceneObject* /*instigator*/) {
    if (Admit(*this, kLightning)) ApplyLighting(time);
}

void Enemy::Burning(float damage, SceneObject* /*instigator*/) {
    if (Admit(*this, kBurn) && canBeBurn) ApplyBurning(damage);
}

void Enemy::Poison(float damage, float time, SceneObject* /*instigator*/) {
    if (Admit(*this, kPoison) && canBePoison) ApplyPoison(damage, time);
}

void Enemy::Shoking(float damage, SceneObject* /*instigator*/) {
    if (Admit(*this, kShock) && canBeShock) ApplyShock(damage);
}

void Enemy::ApplyFreeze(float time) {
    enemyEffect = ENEMYEFFECT::FREEZE;
    StartTask(UnFreezeCo(time));
}

void Enemy::ApplyLighting(float time) {
    enemyEffect = ENEMYEFFECT::FREEZE;
    StartTask(UnLightingCo(time));
}

void Enemy::ApplyBurning(float damage) {
    damageBurningPerFrame = damage;
    enemyEffect = ENEMYEFFECT::BURNING;
    StartTask(BurnOutCo(1));
}

void Enemy::ApplyPoison(float damage, float time) {
    damagePoisonPerSecond = damage;
    enemyEffect = ENEMYEFFECT::POISON;
    StartTask(PoisonCo(time));
}

void Enemy::ApplyShock(float damage) {
    damageShockingPerFrame = damage;
    enemyEffect = ENEMYEFFECT::SHOKING;
    StartTask(UnShockCo());
}

// Several timers may run at once on one unit (a freeze cut short by a burn, then a new freeze); they
// agree only through `enemyEffect`, each acting only while the effect is still its own. Each looks
// again after its wait whether the unit died meanwhile: a corpse keeps the state it fell with.

engine::TimedTask Enemy::UnFreezeCo(float time) {
    AnimSetBool("isFreezing", true);
    if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
    co_await engine::WaitSeconds(time);
    if (died) co_return;
    UnFreeze();
}

engine::TimedTask Enemy::UnLightingCo(float time) {
    AnimSetBool("isLighting", true);
    if (enemyEffect != ENEMYEFFECT::FREEZE) co_return;
    co_await engine::WaitSeconds(time);
    if (died) co_return;
    UnLighting();
}

engine::TimedTask Enemy::BurnOutCo(float time) {
    if (enemyEffect != ENEMYEFFECT::BURNING) co_return;
    co_await engine::WaitSeconds(time);
    if (died) {
        // The body burns away: this is how a burning death ends.
        if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
        Object().SetActive(false);
        co_return;
    }
    if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
}

engine::TimedTask Enemy::PoisonCo(float time) {
    AnimSetBool("isPoisoning", true);
    multipleSpeed = poisonSlowSpeed;
    if (enemyEffect != ENEMYEFFECT::POISON) co_return;

    // The ticks run to their count even when another effect has replaced the poison meanwhile.
    for (int n = TruncateToInt(time); n > 0; --n) {
        co_await engine::WaitSeconds(1);
        if (died) co_return;
        float r = Random::Range(90 - resistPoisonPercent, 100 - resistPoisonPercent);
        const float dealt = damagePoisonPerSecond * r * 0.01f;
        // A negative tick (a negative poison, a resistance above 100 %) does nothing.
        if (!IsDamage(dealt)) continue;
        int tick = TruncateToInt(dealt);
        currentHealth = LoseHealth(currentHealth, tick);
        ShowHealth();
        ShowDamageNumber(tick);
        if (currentHealth <= 0) {
            PoisonEnd();
            Die();
            co_return;
        }
    }
    // Every wait ends by looking for a death, so the poison never finds a body to take away here.
    PoisonEnd();
}

engine::TimedTask Enemy::UnShockCo() {
    if (enemyEffect != ENEMYEFFECT::SHOKING) co_return;
    co_await engine::WaitSeconds(timeShocking);
    if (died) co_return;
    if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::UnFreeze() {
    if (enemyEffect == ENEMYEFFECT::FREEZE) EndImmobilisation();
}

void Enemy::UnLighting() {
    if (enemyEffect == ENEMYEFFECT::FREEZE) EndImmobilisation();
}

void Enemy::EndImmobilisation() {
    // Freeze and lightning share the value FREEZE, so whichever timer or effect ends it ends both looks:
    // a lightning flag left behind by a poison that cut the strike short would hold the figure in its
    // frozen pose for good, and no later timer would ever clear it.
    enemyEffect = ENEMYEFFECT::NONE;
    if (flagFreezing) AnimSetBool("isFreezing", false);
    if (flagLighting) AnimSetBool("isLighting", false);
}

void Enemy::BurnOut() {
    if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::PoisonEnd() {
    if (enemyEffect != ENEMYEFFECT::POISON) return;
    AnimSetBool("isPoisoning", false);
    multipleSpeed = 1;
    enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::UnShock() {
    if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
}

// ---- death --------------------------------------------------------------------------------------------

void Enemy::Die() {
    // Death happens once: a poison tick or a burn that outlives the killing blow must not pay again.
    if (died) return;
    died = true;

    isPlaying = false;
    if (GameManager* gm = GameManager::Instance()) gm->RemoveListener(this);
    isPlayerDetected = false;
    enemyState = ENEMYSTATE::DEATH;
    PayRewards();

    Vec3 at = GetTransform().Position();
    if (dieFX) engine::Instantiate(*dieFX, at);
    if (enemyEffect == ENEMYEFFECT::FREEZE && dieFrozenFX) SpawnPooled(dieFrozenFX, {hitPos.x, hitPos.y, 0});

    if (enemyEffect == ENEMYEFFECT::EXPLOSION) {
        if (bloodPuddleFX) {
            // The bound is drawn again at every test, first included: 2, 3 or 4 puddles, not evenly.
            for (int i = 0; i < Random::Range(2, 5); ++i) {
                float r1 = Random::Range(-2 * randomBloodPuddlePoint.x, 2 * randomBloodPuddlePoint.x);
                float r2 = Random::Range(-2 * randomBloodPuddlePoint.y, 2 * randomBloodPuddlePoint.y);
                SpawnPooled(bloodPuddleFX, {at.x + r1, at.y + r2, 0});
            }
        }
        if (!explosionFX.empty()) {
            for (int i = 0; i < Random::Range(1, 3); ++i) {
                const Template& pick = explosionFX[Random::Range(0, static_cast<int>(explosionFX.size()))];
                // Placed before it wakes, so the explosion starts where it belongs.
                if (SceneObject* o = SpawnSystemHelper::GetNextObject(pick.Get(), false)) {
                    o->GetTransform().SetPosition(at);
                    o->SetActive(true);
                }
            }
        }
        SoundManager::PlaySfx(soundDieBlow, soundDieBlowVol);
    } else {
        if (enemyEffect == ENEMYEFFECT::SHOKING) enemyEffect = ENEMYEFFECT::NONE;
        SoundManager::PlaySfx(soundDie, soundDieVol);
    }
    ShowStatus();
}

void Enemy::PayRewards() {
    // Coins first, then experience.
    if (auto* coins = GetComponent<GiveCoinWhenDie>()) coins->GiveCoin();
    if (auto* exp = GetComponent<GiveExpWhenDie>()) exp->GiveExp();
}

void Enemy::IGameOver() {
    if (!isPlaying) return;
    isPlaying = false;
    enemyState = ENEMYSTATE::IDLE;
}

// ---- how a status shows -------------------------------------------------------------------------------

void Enemy::FindStatusLook() {
    lookSearched = true;
    figure = GetComponentInChildren<engine::StickFigure>(true);
    if (figure) figureFlashColour = figure->flashColour;
    const char* names[kCueCount] = {kStatusIce, kStatusSparks, kStatusBubbles, kStatusFlames};
    for (int i = 0; i < kCueCount; ++i) {
        engine::Transform* child = GetTransform().Find(names[i]);
        statusFx[i] = child ? child->Object().GetComponent<engine::ParticleSystem>() : nullptr;
    }
}

void Enemy::ShowStatus() {
    bool want[kCueCount] = {};
    if (!died) {
        want[kIce] = flagFreezing;
        want[kSparks] = flagLighting || enemyEffect == ENEMYEFFECT::SHOKING;
        want[kBubbles] = flagPoisoning;
        want[kFlames] = enemyEffect == ENEMYEFFECT::BURNING;
    }
    bool any = want[kIce] || want[kSparks] || want[kBubbles] || want[kFlames];
    if (!any && !lookShown) return;
    if (!lookSearched) FindStatusLook();

    for (int i = 0; i < kCueCount; ++i) {
        if (want[i] == statusPlaying[i]) continue;
        statusPlaying[i] = want[i];
        if (engine::ParticleSystem* ps = statusFx[i].Get()) {
            if (want[i])
                ps->Play();
            else
                ps->Stop();
        }
    }
    lookShown = any;

    engine::StickFigure* f = figure.Get();
    if (!f) return;
    if (!any) {
        f->flashColour = figureFlashColour;
        f->flash = 0;
        return;
    }
    // The strongest cue tints the figure: an immobilised unit above a burning or poisoned one. Lightning
    // and fire flicker; ice and poison hold a steady tint.
    const StatusCue order[kCueCount] = {kSparks, kIce, kFlames, kBubbles};
    for (StatusCue cue : order) {
        if (!want[cue]) continue;
        engine::ParticleSystem* ps = statusFx[cue].Get();
        if (!ps) continue;
        f->flashColour = ps->startColor.WithAlpha(1);
        bool flickers = cue == kSparks || cue == kFlames;
        bool bright = std::fmod(Time::time * 14.0f, 1.0f) < 0.5f;
        f->flash = flickers ? (bright ? 0.65f : 0.2f) : (cue == kIce ? 0.45f : 0.35f);
        return;
    }
}

engine::TimedTask Enemy::StunTimed(float time) {
    HoldStun(true);
    co_await engine::WaitSeconds(time);
    isStunning = false;
}

}  // namespace game
