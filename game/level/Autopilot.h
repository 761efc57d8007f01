#pragma once
#include "engine/scene/Component.h"
#include "game/archers/ExtraArcherAutopilot.h"

namespace game {

/// The simulator's player. It plays no better than a patient person who never scrolls: while the
/// level runs and at least `crowd` enemies are on the field, it presses one boost that is ready (one
/// press a frame, double arrow first, then poison, then freeze), as a player would tap the panel.
/// With `useArchers` it also spends the experience on extra archers (`ExtraArcherAutopilot`).
/// Everything else the archers do by themselves.
class Autopilot : public engine::Component {
    FORTRESS_COMPONENT(Autopilot)
  public:
    int crowd = 5;
    /// Boosts pressed so far in this level.
    int boostsUsed = 0;
    bool useArchers = true;
    /// Archers placed so far in this level (an upgrade places a new one).
    int archersPlaced = 0;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("crowd", crowd);
        v.Field("useArchers", useArchers);
    }
    void Update() override;

    /// Enemies spawned by the wave spawner and still active.
    static int EnemiesOnField();

  private:
    void PressBoost();
    ExtraArcherAutopilot archers;
};

}  // namespace game
