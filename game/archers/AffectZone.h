#pragma once
#include <span>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundClip.h"
#include "game/archers/AffectZoneType.h"
#include "game/enemies/Enemy.h"

namespace game {

/// One area of the battlefield that an area power can strike. It sits on a zone object that carries a
/// trigger collider (which lists the enemies inside) and optionally an animator with the bool
/// "isActivating". The zone is hidden while no power is being placed, shown as a choice while one is,
/// and, once picked, works for a few seconds:
///
/// - lightning strikes every enemy inside, one after another 0.1 to 0.2 s apart, then again after
///   `lightingRate`, until `lightingActiveTime` is over (even in the middle of a pass);
/// - frozen hits and freezes every enemy inside once, then the zone ends;
/// - poison poisons every enemy inside every `poisonRate` (plus a frame) for `poisonActiveTime`.
///
/// Enemies that died or were switched off while listed are passed over: they get no effect, no
/// damage number and no pooled effect.
class AffectZone : public engine::Component {
    FORTRESS_COMPONENT(AffectZone)
  public:
    using Template = engine::Ref<engine::SceneObject>;

    bool isActived = false;
    float lightingActiveTime = 3;
    float lightingDamage = 10;
    Template lightingFX;
    float lightingRate = 1;
    engine::SoundClip lightingSound;
    /// Kept with the other active times; a frozen zone ends after its one pass.
    float frozenActiveTime = 3;
    float frozenAffectTime = 3;
    float frozenDamage = 10;
    Template frozenFX;
    engine::SoundClip forzenSound;
    float poisonActiveTime = 3;
    float poisonAffectTime = 3;
    float poisonDamage = 10;
    Template poisonFX;
    float poisonRate = 0.5f;
    engine::SoundClip poisonSound;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override { Enter(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Enter(other); }
    void OnTriggerExit2D(engine::Collider2D& other) override;

    /// Starts working as `type`; ignored while the zone already works.
    void Active(AffectZoneType type);
    /// Ends the work and hides the zone.
    void Stop();

    AffectZoneType ZoneType() const { return zoneType; }
    /// From `Active` to `Stop`: includes the first moments before `isActived` is set.
    bool IsWorking() const { return working; }
    /// The enemies listed inside, in the order they came in.
    const std::vector<engine::Ref<Enemy>>& EnemiesInZone() const { return listEnemyInZone; }
    /// Whether a world point lies in the zone's area; also while the zone is hidden.
    bool Covers(engine::Vec2 point) const;
    /// How many of `points` lie in the zone's area.
    int CountCovered(std::span<const engine::Vec2> points) const;
    /// Whether a listed enemy still takes effects: alive and in play.
    static bool Affectable(const Enemy* enemy);

  private:
    void Enter(engine::Collider2D& other);
    engine::TimedTask Work();
    engine::TimedTask StopLater(float seconds);
    void PoisonOne(Enemy& enemy);
    void StrikeOne(Enemy& enemy);
    void FreezeOne(Enemy& enemy);
    /// The next pooled copy of `fx` at `at`, living `lifetime` seconds when that is given (> 0).
    static void PlaceEffect(const Template& fx, engine::Vec3 at, float lifetime);

    std::vector<engine::Ref<Enemy>> listEnemyInZone;
    /// The area's boxes, kept between calls of CountCovered so counting allocates nothing.
    mutable std::vector<engine::Bounds2D> areaBounds;
    // A pass goes through a copy: strikes may change the list (a unit that dies leaves it).
    std::vector<engine::Ref<Enemy>> pass;
    AffectZoneType zoneType = AffectZoneType::Lighting;
    engine::Ref<engine::Animator> anim;
    // Looked up once: contacts that stay report every physics step.
    int enemyLayer = -1;
    bool working = false;
};

}  // namespace game
