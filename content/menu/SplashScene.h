#pragma once
#include "engine/Engine.h"

namespace content {

/// The scene "Splash", where the game starts: the title large in gold over the hills, then a bar
/// with its percentage while the game draws its pictures, synthesises its sounds and loads "Menu".
void BuildSplashScene(engine::Scene& scene);

}  // namespace content
