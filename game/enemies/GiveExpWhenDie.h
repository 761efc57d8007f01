#pragma once
#include "engine/Engine.h"

namespace game {

/// Adds experience to the level's pool (GameManager::currentExp) when its unit dies. Called by the
/// unit's death sequence, after the coins.
class GiveExpWhenDie : public engine::Component {
    FORTRESS_COMPONENT(GiveExpWhenDie)
  public:
    int expMin = 5;
    /// Excluded: 5 and 7 give 5 or 6.
    int expMax = 7;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("expMin", expMin);
        v.Field("expMax", expMax);
    }
    void OnEnable() override { given = false; }

    /// Gives once per life of the unit; returns the amount, 0 when it had already given.
    int GiveExp();

  private:
    bool given = false;
};

}  // namespace game
