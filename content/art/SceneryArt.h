#pragma once

namespace content {

/// The battlefield's backdrop: sky, three rows of hills that tile sideways, the ground and stone
/// blocks. Sprite names start with "world/"; 100 pixels make one world unit.
void AddSceneryArt();
/// The same hills and ground for the desert and the snowfields ("world/hills-desert",
/// "world/ground-snow", ...): only levels in those lands show them.
void AddOtherLandsSceneryArt();

}  // namespace content
