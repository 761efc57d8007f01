#pragma once
#include "engine/scene/Scene.h"

namespace content {

/// Combat units under each status effect, side by side beside the wall: none, frozen, struck by
/// lightning, poisoned, burning and shocked. The effects start one frame after the scene and last.
void BuildUnitsDemoScene(engine::Scene& scene);

/// Every wall picture: the six wall levels side by side, each in its four states from intact (top) to
/// rubble (bottom).
void BuildWallGalleryScene(engine::Scene& scene);

}  // namespace content
