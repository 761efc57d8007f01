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

    /// The spawner's unit at `index` with its enemy and body components, looked up again only when
    /// the unit there is another one or one of them has gone.
    struct Unit {
        const engine::SceneObject* object = nullptr;
        engine::Ref<Enemy> enemy;
        engine::Ref<engine::Collider2D> body;
    };
    Unit& UnitAt(size_t index, const engine::SceneObject& object);

    std::vector<engine::Ref<AffectZoneButton>> buttons;
    std::vector<Unit> units;
    /// Kept between frames so a decision allocates nothing.
    std::vector<engine::Vec2> middles;
};

}  // namespace game
