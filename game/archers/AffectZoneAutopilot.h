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
    /// Living enemies of the wave spawner inside `zone` now (also while the zone is hidden).
    static int LivingEnemiesIn(const AffectZone& zone);

  private:
    AffectZoneButton* ReadyButton();

    std::vector<engine::Ref<AffectZoneButton>> buttons;
};

}  // namespace game
