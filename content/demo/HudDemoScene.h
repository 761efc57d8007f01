#pragma once
#include "engine/scene/Scene.h"

namespace content {

/// A level to watch the menus and the HUD at work, through the real level controller: the start
/// banner, then sword fighters walking at the wall under health bars, struck by unseen archers
/// (red damage numbers, "CRIT!"), paying coins and experience as they fall; the wall takes hits
/// (yellow numbers, the HUD's health bar), the wave bar fills, and after about seven seconds of play
/// the level is won (three stars). With `lose` the fighters hit hard and the wall falls instead.
/// The pause button and every panel button work.
void BuildHudDemoScene(engine::Scene& scene, bool lose);

}  // namespace content
