#pragma once
#include "engine/Engine.h"

namespace content {

/// The battlefield at work before the real level exists: the scrolling field with its parallax
/// hills, ground, wall and spawn mound; three archers on the wall idling and shooting; a sword
/// fighter walking up and hacking at the wall; two stone spots in front of the wall that light up
/// when tapped; a windmill; the run settings with their frame-time overlay; and a pause button.
/// Drag to look along the field.
///
///     fortress --scene BattlefieldDemo --screenshot out.png --at-time 2.5 --input "1 drag 900 400 300 400
///     0.5"
void BuildBattlefieldDemoScene(engine::Scene& scene);

}  // namespace content
