#pragma once
#include "engine/scene/Fields.h"

namespace game {

/// One purchasable archer upgrade: its coin price and what it adds.
struct UpgradeStep {
    int price = 0;
    /// Added to both ends of the damage range.
    int rangeDamageStep = 0;
    /// Percentage points added to the critical chance.
    int criticalStep = 0;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("price", price);
        v.Field("rangeDamageStep", rangeDamageStep);
        v.Field("criticalStep", criticalStep);
    }
};

}  // namespace game
