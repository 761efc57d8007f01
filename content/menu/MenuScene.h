#pragma once
#include "engine/Engine.h"

namespace content {

/// The scene "Menu", where the splash leads and the level's Menu buttons return: the home screen
/// over the quiet battlefield, with the world map, the shop, the settings and the level-loading
/// panel as overlays, the black screen that hides panel switches, the sound service with the menu's
/// music, and the campaign's level data for the map.
void BuildMenuScene(engine::Scene& scene);

}  // namespace content
