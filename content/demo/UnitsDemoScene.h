#pragma once
#include "engine/scene/Scene.h"

namespace content {

/// Combat units under each status effect, side by side beside the wall: none, frozen, struck by
/// lightning, poisoned, burning and shocked. The effects start one frame after the scene and last.
void BuildUnitsDemoScene(engine::Scene& scene);

/// The wall on the battlefield with the level's HUD, struck every 0.3 s once the level has started:
/// the HUD's bar and numbers fall, the wall shakes and cracks. With `win` the blows stop at 85 % and
/// the level is won half a second later (the victory panel with three stars follows); otherwise the wall
/// falls and the failure panel follows.
void BuildWallSiegeScene(engine::Scene& scene, bool win);

/// Every wall picture: the six wall levels side by side, each in its four states from intact (top) to
/// rubble (bottom).
void BuildWallGalleryScene(engine::Scene& scene);

}  // namespace content
