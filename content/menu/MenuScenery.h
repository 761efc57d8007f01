#pragma once
#include "engine/Engine.h"

namespace content {

/// The quiet battlefield behind the splash and the main menu: a sky, three rows of hills, the ground
/// and, when `withWall`, the wall as the shop has built it so far. The camera is fitted to the screen
/// as a level's is (same world width on every shape), and the earth runs down far enough for the
/// tallest portrait screen.
void BuildMenuScenery(engine::Scene& scene, bool withWall);

}  // namespace content
