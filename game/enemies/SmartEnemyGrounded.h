#pragma once
#include "engine/core/Vec.h"
#include "engine/tasks/TimedTask.h"
#include "game/enemies/Controller2D.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyCallMinion.h"
#include "game/enemies/EnemyMeleeAttack.h"
#include "game/enemies/EnemyRangeAttack.h"
#include "game/enemies/EnemyThrowAttack.h"
#include "game/enemies/SpawnItemHelper.h"

namespace game {

/// The enemy of every wave, on the ground or in the air. It walks straight ahead in the direction it
/// faces (through its `Controller2D`, with its own gravity and speed smoothing), halts when its
/// `CheckTargetHelper` sees the wall or an archer, attacks with the component its `attackType` names,
/// and walks on when nothing is left in reach. Attacks land at the clips' key frames, which the
/// animator forwards as the operations "AnimMeleeAttackStart", "AnimMeleeAttackEnd", "AnimShoot",
/// "AnimThrow" and "AnimCallMinion". A unit with `useGravity` false keeps the height it was placed at.
///
/// Movement and attack decisions run in LateUpdate, after every Update of the frame. While the game is
/// not Playing the unit stands still.
///
/// Two guards keep a unit from hanging for good: an attack whose clip is cut short before its key
/// frame (a hit, a stun, a freeze) ends with the clip, so a gunner's `isAttacking` or a summoner's
/// halted attack decisions are given back; and a unit that falls below `removeBelowY` is taken off
/// the battlefield (no rewards), so the spawner sees it gone and the level can end.
class SmartEnemyGrounded : public Enemy {
    FORTRESS_COMPONENT(SmartEnemyGrounded)
  public:
    /// The states of the figures' controllers that play the shot and the summon; an attack started
    /// into one of them ends when the animator leaves it without the key frame having fired.
    static constexpr const char* kShootState = "Shoot";
    static constexpr const char* kCastState = "Cast";
    /// An attack whose state was never even entered is given up this long after the decision.
    static constexpr float kAttackGiveUpTime = 3;

    /// A shock hold: while set the unit does not move. Nothing in the game sets it.
    bool isSocking = false;
    /// Set once by `Die`.
    bool isDead = false;
    /// World units per second; z stays 0.
    engine::Vec3 velocity{};
    /// Below this world height the unit counts as lost off the battlefield.
    float removeBelowY = -30;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;

    void Start() override;
    void Update() override;
    /// Movement and the attack decision.
    void LateUpdate() override;

    /// The base's chase, started once: the probe sees the target again in the frame before the chase
    /// marks it detected, and a second chase would halt the unit again in the middle of its attack.
    void DetectPlayer(float delayChase) override;
    void Hit(engine::Vec2 force, bool pushBack, bool knockDownRagdoll, bool shock) override;
    void KnockBack(engine::Vec2 force, float stunningTime) override;
    void Die() override;
    void Stun(float time) override;
    void StunManuallyOn() override;
    void StunManuallyOff() override;

    // Animation events.
    void AnimMeleeAttackStart();
    void AnimMeleeAttackEnd();
    void AnimThrow();
    void AnimShoot();
    void AnimCallMinion();

    /// Starts a summon: the trigger "callMinion", state `ATTACK`, and no attack decisions until two
    /// seconds after the summon's key frame.
    void CallMinion();
    void AllowCheckAttack() { allowCheckAttack = true; }
    void SetForce(float x, float y) { velocity = {x, y, 0}; }
    /// Turns the unit around (before its first frame only).
    void Flip();

    /// One attack decision by `attackType` (normally made by LateUpdate).
    void CheckAttack();

    bool AllowsAttackDecisions() const { return allowCheckAttack; }
    engine::Vec2 Direction() const { return _direction; }
    Controller2D* GetController() const { return controller.Get(); }
    EnemyRangeAttack* RangeAttack() const { return rangeAttack.Get(); }
    EnemyMeleeAttack* MeleeAttack() const { return meleeAttack.Get(); }
    EnemyThrowAttack* ThrowAttack() const { return throwAttack.Get(); }
    EnemyCallMinion* CallMinionComponent() const { return callMinion.Get(); }
    /// A shot or summon was decided and its key frame has not come yet.
    bool HasPendingAttack() const { return pending.kind != PendingKind::None; }
    /// Took the unit away because it fell off the battlefield.
    bool FellOff() const { return fellOff; }

    /// The critically damped ease towards `target` (the smoothing of the horizontal speed).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime);

  private:
    enum class PendingKind { None, Shot, Summon };
    struct PendingAttack {
        PendingKind kind = PendingKind::None;
        const char* state = nullptr;
        bool entered = false;
        float decidedAt = 0;
    };

    engine::TimedTask DisableEnemy(float delay);
    engine::TimedTask PushBackCo(engine::Vec2 force);
    engine::TimedTask ShockCo();
    bool GamePlaying() const;
    void Move(float dt);
    void ExpectKeyFrame(PendingKind kind, const char* state);
    /// Ends an attack whose clip has gone by without its key frame.
    void WatchPendingAttack();
    void GiveUpPendingAttack();
    void RemoveFallenUnit();

    // What every frame reads comes first, next to `velocity`: a crowd's frame is bound by memory.
    engine::Vec2 _direction{-1, 0};
    engine::Ref<Controller2D> controller;
    float velocityXSmoothing = 0;
    bool allowCheckAttack = true;
    bool chaseStarted = false;
    bool fellOff = false;
    PendingAttack pending;
    engine::Ref<EnemyRangeAttack> rangeAttack;
    engine::Ref<EnemyMeleeAttack> meleeAttack;
    engine::Ref<EnemyThrowAttack> throwAttack;
    engine::Ref<EnemyCallMinion> callMinion;
    engine::Ref<SpawnItemHelper> spawnItem;
};

}  // namespace game
