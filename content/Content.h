#pragma once
#include "engine/loop/Engine.h"

namespace content {

/// Registers every scene, template and resource of the game with the engine.
void RegisterAll(engine::Engine& engine);

}  // namespace content
