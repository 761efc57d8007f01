#pragma once
#include "engine/Engine.h"

namespace game {

/// Pays coins into the player's store when its unit dies, with the coin sound and the amount as a
/// yellow floating text over the unit. Called by the unit's death sequence.
class GiveCoinWhenDie : public engine::Component {
    FORTRESS_COMPONENT(GiveCoinWhenDie)
  public:
    int coinGiveMin = 5;
    /// Excluded: 5 and 10 pay 5 to 9 coins. Equal bounds pay exactly that.
    int coinGiveMax = 10;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("coinGiveMin", coinGiveMin);
        v.Field("coinGiveMax", coinGiveMax);
    }
    void OnEnable() override { paid = false; }

    /// Pays once per life of the unit (a pooled unit enabled again pays again); returns the amount,
    /// 0 when it had already paid.
    int GiveCoin();

  private:
    bool paid = false;
};

}  // namespace game
