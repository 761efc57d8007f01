#pragma once
#include "engine/physics/LayerBits.h"
#include "engine/scene/Component.h"

namespace game {

class EnemyCallMinion;
class SmartEnemyGrounded;

/// The summoner's own mind, beside its `SmartEnemyGrounded` and `EnemyCallMinion`: once the unit has
/// spotted its target and the wall is within `reach` of its check point, it holds its ground there
/// (state `ATTACK`) and starts a summon (`SmartEnemyGrounded::CallMinion`) whenever one is due and
/// the unit may make attack decisions. It never acts while the game is not Playing, nor for a unit
/// that is dead, frozen, shocked or stunned.
class SummonerBrain : public engine::Component {
    FORTRESS_COMPONENT(SummonerBrain)
  public:
    /// Layers of the wall.
    engine::LayerBits targetLayer;
    float reach = 4;
    /// Centre of the reach; the unit itself when empty.
    engine::Ref<engine::SceneObject> checkPoint;

    void VisitFields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

    /// The wall is within reach now.
    bool WallInReach() const;

  private:
    /// The unit and its summon, found once and looked up again only when one is gone (destroyed or
    /// being destroyed), so that a replacement is found as a lookup every frame would find it.
    template <class T>
    T* Kept(engine::Ref<T>& kept);

    engine::Ref<SmartEnemyGrounded> keptUnit;
    engine::Ref<EnemyCallMinion> keptSummon;
};

}  // namespace game
