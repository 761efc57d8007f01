#pragma once
#include "engine/Engine.h"
#include "game/archers/CharacterManager.h"
#include "game/core/ICanTakeDamage.h"

namespace game {

/// A place on the battlefield where a bought archer can be put. Shown by the `CharacterManager`
/// while a buy button is picked; a tap on it (its object carries a collider) places the archer at
/// the point's position. A hidden point takes no taps.
class CharacterSpawnPoint : public engine::Component, public IGetTouchEvent {
    FORTRESS_COMPONENT(CharacterSpawnPoint)
  public:
    engine::Ref<CharacterManager> characterManager;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("characterManager", characterManager); }
    void TouchEvent() override;
};

}  // namespace game
