#pragma once
#include "engine/Engine.h"

namespace content {

/// A screen that shows every piece of the renderer and the UI at once, laid out like the level's
/// HUD: sky, scrolling hills, ground, a wall, coins, particles; corner-anchored panels, bars,
/// labels, round power buttons with a radial cool-down, a disabled button, a slider, a boost panel,
/// a fade-in from black and the frame-time overlay. Its "Quit" button logs and quits, "Burst" fires
/// particles. Object names are stable: tests look widgets up by them.
void BuildUiDemoScene(engine::Scene& scene);

}  // namespace content
