#pragma once

namespace game {

/// The three area powers: what a picked zone does to the enemies inside it.
enum class AffectZoneType { Lighting = 0, Frozen = 1, Poison = 2 };

}  // namespace game
