#pragma once
#include <vector>

#include "engine/physics/LayerBits.h"
#include "engine/scene/Component.h"

namespace game {

/// A summoner's minions: at the summon clip's key frame ("AnimCallMinion" through the unit) a new copy
/// of `minion` is placed on the ground `distanceMin`..`distanceMax` in front of the summoner, 0.1 above
/// the ground found by a ray cast down from one unit above the summoner's height. A spot without ground
/// is tried again at a new spot 0.1 seconds later, for as long as the summoner lives and is active:
/// no minion ever appears after its summoner is gone.
///
/// `CanCallMinion` tells the summoner's own logic when another summon is due: none under way, fewer
/// than `numberMinionMax` minions alive, and `delaySpawn` (drawn anew after each summon) passed.
class EnemyCallMinion : public engine::Component {
    FORTRESS_COMPONENT(EnemyCallMinion)
  public:
    engine::Ref<engine::SceneObject> minion;
    engine::LayerBits layerAsGround;
    float delayCallMin = 3;
    float delayCallMax = 6;
    /// Horizontal distance in front of the summoner.
    float distanceMin = 1;
    float distanceMax = 3;
    int numberMinionMax = 3;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;
    /// A summoner switched off drops the search for ground it had under way.
    void OnDisable() override;

    /// Places a minion, or starts looking for ground. Does nothing once the summoner is dead.
    void CallMinion(bool isFacingRight);
    bool CanCallMinion() const;
    int numberEnemyLive() const;

    bool IsSpawning() const { return isSpawning; }
    float LastCallTime() const { return lastCallTime; }
    float DelaySpawn() const { return delaySpawn; }
    const std::vector<engine::Ref<engine::SceneObject>>& Minions() const { return listEnemy; }

  private:
    /// The delayed retry of a summon that found no ground.
    void RetryCallMinion();
    bool SummonerGone() const;
    void StopSearching();

    float lastCallTime = 0;
    bool isSpawning = false;
    float delaySpawn = 0;
    bool retryFacingRight = false;
    std::vector<engine::Ref<engine::SceneObject>> listEnemy;
};

}  // namespace game
