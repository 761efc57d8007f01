#pragma once
#include "engine/core/Vec.h"
#include "engine/scene/SceneObject.h"

namespace content {

/// The level's speed button with its blinking indicator and its one-time hint (IncreaseGameSpeed),
/// pinned to the HUD's top-right corner at `at`: object "Speed Button", hint "Speed Hint".
void BuildSpeedButton(engine::SceneObject& hud, engine::Vec2 at);

/// The first-shot hint (Tutorial), object "First Shot Hint" in the HUD's upper middle: it fades in
/// a few seconds into the level and goes for good once an arrow flies.
void BuildFirstShotHint(engine::SceneObject& hud);

/// The drag hint (Helper_Swipe) on object "Swipe Helper", its picture "Swipe Hint" with the
/// "Don't show again" button: it shows once the camera has stood still for a while during play.
void BuildSwipeHint(engine::SceneObject& hud);

/// The hints' own pictures (the drag arrows, the hint bubble's pointer). Added once.
void AddLevelHintArt();

}  // namespace content
