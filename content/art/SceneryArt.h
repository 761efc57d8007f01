#pragma once

namespace content {

/// The battlefield's backdrop: sky, three rows of hills that tile sideways, the ground and stone
/// blocks. Sprite names start with "world/"; 100 pixels make one world unit.
void AddSceneryArt();

}  // namespace content
