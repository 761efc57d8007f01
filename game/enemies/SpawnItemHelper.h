#pragma once
#include <vector>

#include "engine/Engine.h"

namespace game {

/// A chance to drop one of a few items when the unit is hit or dies (the walking enemy calls Spawn()
/// according to the two flags). Drops are new copies, not pooled.
class SpawnItemHelper : public engine::Component {
    FORTRESS_COMPONENT(SpawnItemHelper)
  public:
    bool spawnWhenHit = false;
    bool spawnWhenDie = true;
    /// Probability of a drop per try, 0..1.
    float chanceSpawn = 0.5f;
    std::vector<engine::Ref<engine::SceneObject>> Items;
    /// Where drops appear; the unit itself when empty.
    engine::Ref<engine::SceneObject> spawnPoint;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;

    /// Tries once; returns the drop, or null when there was none.
    engine::SceneObject* Spawn();
};

}  // namespace game
