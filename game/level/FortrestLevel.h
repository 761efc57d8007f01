#pragma once
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Fields.h"

namespace game {

/// One level of the wall, as the shop's upgrades select it: its base health and its pictures, from
/// intact (index 0) to destroyed (the last).
struct FortrestLevel {
    float maxHealth = 1000;
    std::vector<engine::SpriteRef> stateFortrestSprites;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("maxHealth", maxHealth);
        v.Field("stateFortrestSprites", stateFortrestSprites);
    }
};

}  // namespace game
