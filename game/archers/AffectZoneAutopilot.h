#pragma once
#include <vector>

#include "engine/Engine.h"
#include "game/archers/AffectZone.h"
#include "game/archers/AffectZoneButton.h"

namespace game {

/// How the simulator's player uses the area powers: when a power is ready and a zone holds at least
/// `crowd` living enemies, it presses that power's button and picks the zone with the most, through
/// the same operations as a click and a tap. It never scrolls: it picks zones off screen too, as a
/// player who knows the field would.
class AffectZoneAutopilot {
  public:
    int crowd = 4;

    /// One decision for this frame; true when a power was used.
    bool TryUse();
  private:
    AffectZoneButton* ReadyButton();
    /// Fills `middles` with where each living enemy of the wave spawner stands now: the middle of
    /// its body, as a unit's position is its feet, which stand on a zone's very edge.
    void FindLivingEnemies();

    std::vector<engine::Ref<AffectZoneButton>> buttons;
    /// Kept between frames so a decision allocates nothing.
    std::vector<engine::Vec2> middles;
};

}  // namespace game
