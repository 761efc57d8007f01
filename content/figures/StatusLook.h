#pragma once
#include "engine/scene/SceneObject.h"

namespace content {

/// The particle cues of a combat unit's status effects: ice crystals, lightning sparks, poison bubbles
/// and fire flickers, one small particle system each under the names `game::Enemy` looks for. They are
/// silent until the unit plays them; the unit also tints its figure with their colours, so a status
/// never shows by colour alone.
class StatusLook {
  public:
    /// Adds the four cue systems to a unit `height` world units tall, standing on its position.
    static void Attach(engine::SceneObject& unit, float height = 1.2f);
    /// Adds the cues' pictures to the art book (once).
    static void RegisterArt();
};

}  // namespace content
