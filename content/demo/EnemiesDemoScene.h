#pragma once
#include <string>

#include "engine/Engine.h"

namespace content {

/// The enemies against the wall, with no archers: the battlefield, the wall with its health on the
/// HUD, and enemy units placed on the field that walk in once the start banner has gone, stop at
/// their reach and attack on their clips' key frames (sword blows, the gunner's volleys, the
/// grenadier's grenades, the summoner's minions). `only` names one kind ("Gunner") to show two of it
/// close to the wall; empty shows all eight kinds in a column. With `weakWall` the wall starts at a
/// sixth of its health and the level is lost when it falls.
///
///     fortress --scene EnemiesDemo.Gunner --screenshot gunner.png --at-time 3.5
void BuildEnemiesDemoScene(engine::Scene& scene, const std::string& only, bool weakWall);

/// Registers "EnemiesDemo", "EnemiesDemoLost" and one "EnemiesDemo.<ID>" per enemy kind.
void RegisterEnemiesDemoScenes(engine::Engine& engine);

}  // namespace content
