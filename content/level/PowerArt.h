#pragma once

namespace content {

/// The area powers' pictures: the zone's highlight, the lightning bolt and its storm cloud, the ice
/// that encases a frozen enemy, snowflakes and poison bubbles. Added once; later calls do nothing.
void AddPowerArt();

}  // namespace content
