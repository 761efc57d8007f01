#pragma once
#include <array>

#include "engine/scene/SceneObject.h"

namespace game {
class AffectZoneButton;
}

namespace content {

/// Builds the three area-power buttons into the level's HUD (`hud`: a widget that covers the
/// canvas), in the bottom-left corner: lightning, frozen and poison, left to right. Each is a round
/// button with the power's icon, a radial fill in the power's colour that sweeps round as the power
/// recharges, the whole seconds left over it, and a canvas group that greys it out while it cannot
/// be pressed. Above them a line asks the player to tap a zone while a pick is open. Returns the
/// buttons' `AffectZoneButton`s, bound to their clicks.
///
///     auto buttons = content::BuildPowerButtons(hud);
std::array<game::AffectZoneButton*, 3> BuildPowerButtons(engine::SceneObject& hud);

/// The texts the power buttons show, in one place.
struct PowerTexts {
    static constexpr const char* kPickHint = "power.pick_hint";  // a string-table key
};

}  // namespace content
