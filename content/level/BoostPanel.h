#pragma once
#include "engine/scene/SceneObject.h"

namespace game {
class BoostItemUI;
}

namespace content {

/// Builds the boost panel into the level's HUD (`hud`: a widget that covers the canvas), in the
/// bottom-right corner: the round toggle button, the panel that unfolds from it with the double,
/// poison and freeze arrow buttons and their "x3" counts, and above them the icons of the running
/// periods with their seconds left. Returns the `BoostItemUI` that drives it, with its buttons bound.
///
///     game::BoostItemUI& boosts = content::BuildBoostPanel(hud);
///
/// The panel and the toggle animate on unscaled time ("show" and "on"), so they answer during a
/// pause too; the periods themselves count game time.
game::BoostItemUI& BuildBoostPanel(engine::SceneObject& hud);

/// Adds the boost icons to the art book (once); the panel does it itself when built.
void RegisterBoostArt();

}  // namespace content
