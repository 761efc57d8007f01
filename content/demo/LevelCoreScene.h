#pragma once
#include "engine/scene/Scene.h"

namespace content {

/// A level without units, to watch the level controller at work: the level data, the sound service,
/// the controller, a listener that logs every game event, and a script that starts the level after one
/// second, pauses and resumes it, and wins it (or loses it, with `lose`).
void BuildLevelCoreScene(engine::Scene& scene, bool lose);

}  // namespace content
