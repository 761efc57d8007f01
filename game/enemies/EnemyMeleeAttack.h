#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/physics/LayerBits.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Component.h"
#include "game/archers/WeaponEffect.h"

namespace game {

/// A walking enemy's blow: it sees targets in a circle around `checkPoint` in front of the unit and,
/// at the melee clip's key frame ("AnimMeleeAttackStart" through the unit), damages up to
/// `maxTargetPerHit` of them in a circle 1.2 times as wide. Each blow deals `dealDamage` ±10 %
/// (the variation a whole number); a critical one (`criticalPercent` in a hundred) deals double and
/// shows "CRIT!" over its target.
///
/// The unit decides when to strike (`AllowAction`, `CheckPlayer`) and stamps the rate; this component
/// only looks and hits. A blow allocates nothing: it reads at most `kMaxHitsPerQuery` colliders.
class EnemyMeleeAttack : public engine::Component {
    FORTRESS_COMPONENT(EnemyMeleeAttack)
  public:
    using SoundClip = engine::SoundClip;
    static constexpr int kMaxHitsPerQuery = 16;

    engine::LayerBits targetLayer;
    /// Centre of the detection and hit circles.
    engine::Ref<engine::SceneObject> checkPoint;
    int maxTargetPerHit = 1;
    /// Detection radius; the blow itself reaches 1.2 times as far.
    float radiusCheck = 1;
    float dealDamage = 20;
    /// Chance in percent that a blow is critical (double damage).
    int criticalPercent = 10;
    /// Least seconds between blow decisions.
    float meleeRate = 1;
    /// The weapon shown while the unit attacks in melee.
    engine::Ref<engine::SceneObject> MeleeObj;
    float soundAttacksVol = 0.5f;
    std::vector<SoundClip> soundAttacks;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;

    /// The rate has passed since the last blow decision (strictly).
    bool AllowAction() const;
    /// Anything of `targetLayer` within `radiusCheck` of the check point.
    bool CheckPlayer(bool isFacingRight);
    /// Stamps the rate with the game clock.
    void Action();
    /// The blow itself (the clip's key frame). Returns how many targets it damaged.
    int Check4Hit();
    /// The clip's end of the blow: `isAttacking` clears one second later.
    void EndCheck4Hit();
    void EndAttack() { isAttacking = false; }

    bool isAttacking = false;
    float lastShoot = -999;
    bool FacingRight() const { return facingRight; }

  private:
    engine::Vec2 CheckPointPosition();

    std::optional<WeaponEffect> hasWeaponEffect;
    bool facingRight = false;
    bool reportedMissingCheckPoint = false;
    std::array<engine::RaycastHit2D, kMaxHitsPerQuery> hits;
};

}  // namespace game
