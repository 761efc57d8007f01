#pragma once

namespace content {

/// Pictures of the shots ("projectile/"): the arrow, its bloodied twin, the enemies' bullet and
/// dart, and the grenade. Drawn pointing along +x, the way a shot flies when it is not turned.
/// Adds them once; later calls do nothing.
void AddProjectileArt();

}  // namespace content
