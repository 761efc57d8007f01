#pragma once
#include "engine/scene/Component.h"
#include "game/archers/AffectZoneAutopilot.h"
#include "game/archers/ExtraArcherAutopilot.h"

namespace game {

/// The simulator's player. It plays no better than a patient person who never scrolls: while the
/// level runs and at least `crowd` enemies are on the field, it presses one boost that is ready (one
/// press a frame, double arrow first, then poison, then freeze), as a player would tap the panel.
/// With `usePowers` it also strikes with the area powers (`AffectZoneAutopilot`), and with
/// `useArchers` it spends the experience on extra archers (`ExtraArcherAutopilot`). Everything else
/// the archers do by themselves.
class Autopilot : public engine::Component {
    FORTRESS_COMPONENT(Autopilot)
  public:
    int crowd = 5;
    /// Boosts pressed so far in this level.
    int boostsUsed = 0;
    bool usePowers = true;
    /// Area powers used so far in this level.
    int powersUsed = 0;
    bool useArchers = true;
    /// Archers placed so far in this level (an upgrade places a new one).
    int archersPlaced = 0;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("crowd", crowd);
        v.Field("usePowers", usePowers);
        v.Field("useArchers", useArchers);
    }
    void Update() override;

    /// Enemies spawned by the wave spawner and still active.
    static int EnemiesOnField();

  private:
    void PressBoost();
    AffectZoneAutopilot powers;
    ExtraArcherAutopilot archers;
};

}  // namespace game
