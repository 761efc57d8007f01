#pragma once
#include <string>

#include "engine/scene/Scene.h"

namespace content {

/// The "Tutorial" scene: a short, gentle level on the usual battlefield (`assets/levels/tutorial.json`)
/// played on a scratch store, so it keeps no progress, stars or coins, with a TutorialGuide that
/// teaches one step at a time: watch the archers, drag the battlefield, press a boost, strike with
/// an area power, place an extra archer; then it
/// returns to the menu. The level's own first-shot and drag hints stand down for the lesson.
void BuildTutorialScene(engine::Scene& scene);

std::string TutorialLevelPath();

}  // namespace content
