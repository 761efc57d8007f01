#pragma once
#include "engine/scene/Scene.h"

namespace content {

/// Every wall picture: the six wall levels side by side, each in its four states from intact (top) to
/// rubble (bottom).
void BuildWallGalleryScene(engine::Scene& scene);

}  // namespace content
