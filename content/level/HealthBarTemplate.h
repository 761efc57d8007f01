#pragma once
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"

namespace content {

/// Registers the "HealthBar" resource: a thin bar that floats over a unit, a dark rounded
/// background and a red fill pivoted at its left end (a horizontal scale of v shows v of the bar),
/// drawn on the "Overlay" sorting layer above the units and effects. Units copy it through
/// `game::HealthBarEnemyNew::Create`.
void RegisterHealthBar(engine::Engine& engine);
/// Adds the bar's two pictures to the art book (once); building the bar does it itself.
void RegisterHealthBarArt();

/// Builds the template into `root` (what the resource does; tests use it directly).
void BuildHealthBar(engine::SceneObject& root);

}  // namespace content
