#pragma once
#include "engine/Engine.h"

namespace content {

/// The floor under a level's window cost: the level's land picture and 300 still sprites, nothing
/// else (no physics, no behaviours), at the level's frame-rate target. `bench/window_cpu.sh` plays
/// it in the real window next to a level.
void BuildSpriteBaselineScene(engine::Scene& scene);

}  // namespace content
