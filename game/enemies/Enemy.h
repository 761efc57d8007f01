#pragma once
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/StickFigure.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/tasks/TimedTask.h"
#include "game/archers/CheckTargetHelper.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/core/ICanTakeDamage.h"
#include "game/core/IListener.h"
#include "game/enemies/EnemyEnums.h"
#include "game/enemies/HealthBarEnemyNew.h"

namespace game {

/// The base of every combat unit: the walking and flying enemies and the archers on the wall. It owns
/// what they share: health and its bar, damage intake, the five status effects with their timers and
/// damage over time, the coarse state, the hit reaction, the pause on first sight of a target, the game
/// events and the death sequence with its effects, sounds and rewards. Movement, attacks and most of the
/// animation belong to the subclasses, which get the hooks below.
///
/// A subclass must:
/// - call the base first in every engine hook it overrides (`OnEnable`, `Start`, `Update`), and in
///   `VisitFields` and `DeclareOperations`;
/// - call `Enemy::Die()` first in its own `Die`, then remove the body: deactivate the unit's object at
///   once (`EXPLOSION`, `DESTROY`), after its death clip, or not at all under `BURNING` (the burn task
///   takes the body away one second after the burn started). The spawner counts a unit alive while its
///   object is active, so every death must end in a deactivation.
///
/// Death is final and happens once: `Die` does its work only the first time, and from then on nothing
/// changes the unit - damage, status effects, their pending timers, the chase delay and game events
/// all leave it as it fell. Status damage and timers run on scaled time, so a pause stops them.
///
/// How a status shows: the unit sets the animation flags "isFreezing", "isLighting" and "isPoisoning"
/// (and carries `BURNING` and `SHOKING` in `enemyEffect`); children named `kStatusIce`, `kStatusSparks`,
/// `kStatusBubbles` and `kStatusFlames` holding a `ParticleSystem` each play while their status lasts,
/// and the unit's stick figure is tinted with the start colour of the strongest one.
class Enemy : public engine::Component, public ICanTakeDamage, public IListener {
    FORTRESS_COMPONENT(Enemy)
    // What a frame reads of a unit comes first, beside the component's header that the frame's walk
    // reads: a crowd's frame is bound by memory. The settings and state it reads follow at once.

    // The answer of `isFacingRight` for the world rotation it was worked out at: asked several times
    // a frame, while the rotation changes only when the unit turns.
    mutable engine::Quat facingRotation{0, 0, 0, 0};
    mutable bool facingRight = false;
    bool died = false;
    // What the status look shows; mirrors the animation flags the unit sets.
    bool flagFreezing = false, flagLighting = false, flagPoisoning = false;
    bool lookSearched = false;
    bool lookShown = false;

  protected:
    /// Current walking speed; `walkSpeed` before the first frame.
    float moveSpeed = 0;

  public:
    // ---- designer settings the frame reads (the others follow the state) ---------------------------
    float gravity = 35;
    float walkSpeed = 3;
    /// Movement multiplier; poison lowers it.
    float multipleSpeed = 1;
    ATTACKTYPE attackType = ATTACKTYPE::RANGE;

    // ---- state ------------------------------------------------------------------------------------
    ENEMYSTATE enemyState = ENEMYSTATE::IDLE;
    ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
    /// Set to `health` before the first frame.
    int currentHealth = 0;
    /// Takes part in the game: set when enabled, cleared at death and at game over.
    bool isPlaying = false;
    /// A hold: while set, damage is ignored, the unit does not walk and a pending chase waits.
    bool isStopping = false;
    /// Set by subclasses while the unit is stunned.
    bool isStunning = false;
    /// The unit's health bar, made from the "HealthBar" resource before the first frame.
    engine::Ref<HealthBarEnemyNew> healthBar;
    engine::Ref<engine::Animator> anim;
    /// The unit's target sensor, found before the first frame.
    engine::Ref<CheckTargetHelper> checkTarget;
    /// Has spotted its target and is chasing or attacking.
    bool isPlayerDetected = false;
    /// The halt between spotting a target and walking on.
    float delayChasePlayerWhenDetect = 1;

    using SceneObject = engine::SceneObject;
    using SoundClip = engine::SoundClip;
    using Template = engine::Ref<engine::SceneObject>;

    static constexpr const char* kStatusIce = "Status Ice";
    static constexpr const char* kStatusSparks = "Status Sparks";
    static constexpr const char* kStatusBubbles = "Status Bubbles";
    static constexpr const char* kStatusFlames = "Status Flames";

    // ---- designer settings ---------------------------------------------------------------------
    /// The upgrade record of this unit kind; read by subclasses.
    engine::Ref<UpgradedCharacterParameter> upgradedCharacterID;
    ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
    /// When false, `gravity` is set to 0 before the first frame.
    bool useGravity = false;
    STARTBEHAVIOR startBehavior = STARTBEHAVIOR::WALK_LEFT;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    HITBEHAVIOR hitBehavior = HITBEHAVIOR::NONE;
    /// Seconds of the burrow-up entrance before the unit may walk.
    float spawnDelay = 1;
    /// Maximum health; the spawner may overwrite it before the first frame.
    int health = 100;
    Template dieFX;
    Template hitFX;
    Template disableFX;
    engine::Ref<SceneObject> spawnDisableFX;
    Template bloodPuddleFX;
    std::vector<Template> explosionFX;
    engine::Vec2 randomHitPoint{0.2f, 0.2f};
    engine::Vec2 randomBloodPuddlePoint{0.5f, 0.25f};
    /// Offset of the health bar and of the floating damage numbers above the unit.
    engine::Vec2 healthBarOffset{0, 1.5f};

    bool canBeFreeze = true;
    Template dieFrozenFX;
    bool canBeBurn = true;
    bool canBePoison = true;
    /// Percentage points taken off each poison tick.
    float resistPoisonPercent = 10;
    /// `multipleSpeed` while poisoned.
    float poisonSlowSpeed = 0.3f;
    /// Nominal damage of one poison tick (set by `Poison`).
    float damagePoisonPerSecond = 0;
    bool canBeShock = true;
    float timeShocking = 2;

    float soundHitVol = 0.5f;
    std::vector<SoundClip> soundHit;
    float soundDieVol = 0.5f;
    std::vector<SoundClip> soundDie;
    float soundDieBlowVol = 0.5f;
    std::vector<SoundClip> soundDieBlow;
    float soundSpawnVol = 0.5f;
    std::vector<SoundClip> soundSpawn;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;

    // ---- hooks, in the order of their slots -------------------------------------------------------
    /// A hit: subtracts the damage cut to a whole number, shows it, plays the hit effects, then kills
    /// or applies the weapon's status effect (`forceEffect` first, else the record's). Ignored when dead
    /// or while `isStopping`.
    void TakeDamage(float damage, engine::Vec2 force, engine::Vec2 hitPoint, SceneObject* instigator,
                    BODYPART bodyPart, const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) override;
    /// Joins the level's listeners; `isPlaying` on.
    void OnEnable() override;
    /// Health, speed, health bar, animator and sensor, then the entrance.
    void Start() override;
    /// The health bar is an object of its own: it goes with the unit.
    void OnDestroy() override;
    /// Burning and shock damage of this frame; keeps the health bar facing the reader; status look.
    void Update() override;
    /// First sight of a target: after a frame (and while held or stunned), `isPlayerDetected`; then the
    /// unit halts `delayChase` seconds before walking on, unless it attacks meanwhile.
    virtual void DetectPlayer(float delayChase);
    // No FixedUpdate: a unit has nothing to do in the fixed steps, and without one it stays out of
    // their walk (a crowd's units would each be fetched there for an empty call).
    /// The hit reaction: the hit sound, and a knock-back for `CANKNOCKBACK` units. The flags are for
    /// subclasses.
    virtual void Hit(engine::Vec2 force, bool pushBack, bool knockDownRagdoll, bool shock);
    virtual void KnockBack(engine::Vec2 /*force*/, float /*stunningTime*/) {}
    /// The death sequence: leaves the listeners, state `DEATH`, rewards, death effects and sound. Runs
    /// once; later calls do nothing. It never removes the body: that is the subclass's last step.
    virtual void Die();

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    /// The unit stops where it stands.
    void IGameOver() override;
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    // Status effects. Each first settles the effect already present, then applies its own when the
    // unit allows it; a dead unit takes none.
    virtual void Freeze(float time, SceneObject* instigator);
    virtual void Lighting(float time, SceneObject* instigator);
    virtual void Burning(float damage, SceneObject* instigator);
    virtual void Poison(float damage, float time, SceneObject* instigator);
    virtual void Shoking(float damage, SceneObject* instigator);
    virtual void Stun(float /*time*/) {}
    virtual void StunManuallyOn() {}
    virtual void StunManuallyOff() {}

  private:
    engine::TimedTask StunTimed(float time);

  public:
    // ---- plain operations -------------------------------------------------------------------------
    /// Units are drawn facing left; a turn of 180° about the vertical axis faces them right.
    bool isFacingRight() const;
    /// Ends the burrow-up entrance (called by name `spawnDelay` seconds after the start).
    void FinishSpawning();
    void AnimSetTrigger(std::string_view name);
    void AnimSetBool(std::string_view name, bool value);
    void AnimSetFloat(std::string_view name, float value);
    void SetEnemyState(ENEMYSTATE state) { enemyState = state; }
    void SetEnemyEffect(ENEMYEFFECT effect) { enemyEffect = effect; }
    /// One frame of burning or shock damage; ignored once dead.
    void CheckDamagePerFrame(float damage);

    // Each ends its own effect only, and only while it is still the current one.
    void UnFreeze();
    void UnLighting();
    void BurnOut();
    void PoisonEnd();
    void UnShock();

    /// True once `Die` has run.
    bool IsDead() const { return died; }
    float DamageBurningPerFrame() const { return damageBurningPerFrame; }
    float DamageShockingPerFrame() const { return damageShockingPerFrame; }
    engine::Vec2 HitPos() const { return hitPos; }

  protected:
    /// The stun that walking units and archers share: the "stun" trigger, then `isStunning` for
    /// `time` scaled seconds (a timed task of the unit), or held on until released.
    void StunFor(float time) { StartTask(StunTimed(time)); }
    void HoldStun(bool on) {
        if (on) AnimSetTrigger("stun");
        isStunning = on;
    }

    engine::TimedTask UnFreezeCo(float time);
    engine::TimedTask UnLightingCo(float time);
    engine::TimedTask BurnOutCo(float time);
    engine::TimedTask PoisonCo(float time);
    engine::TimedTask UnShockCo();
    engine::TimedTask DelayBeforeChasePlayer(float delay);

    // The last accepted hit, kept for subclasses.
    BODYPART lastHitBodyPart = BODYPART::NONE;
    engine::Vec2 lastHitForce{};
    float lastHitDamage = 0;

  private:
    enum StatusCue { kIce, kSparks, kBubbles, kFlames, kCueCount };

    engine::Animator* FindAnimator();
    /// Writes `currentHealth` onto the health bar, when there is one.
    void ShowHealth();
    void KeepHealthBarReadable();
    /// A red number above the unit.
    void ShowDamageNumber(int damage);
    void PayRewards();
    void SpawnPooled(const Template& fx, engine::Vec3 at);
    void ApplyFreeze(float time);
    void ApplyLighting(float time);
    void ApplyBurning(float damage);
    void ApplyPoison(float damage, float time);
    void ApplyShock(float damage);
    /// The end of an immobilisation, from freeze or lightning alike: both flags drop with it.
    void EndImmobilisation();
    void FindStatusLook();
    void ShowStatus();

    float damageBurningPerFrame = 0;
    float damageShockingPerFrame = 0;
    engine::Vec2 hitPos{};
    engine::Vec2 knockBackForce{};
    engine::Ref<engine::StickFigure> figure;
    engine::Rgba figureFlashColour{1, 1, 1, 1};
    engine::Ref<engine::ParticleSystem> statusFx[kCueCount];
    bool statusPlaying[kCueCount] = {};
};

}  // namespace game
