#pragma once
#include <string>

#include "engine/core/Vec.h"

namespace content {

/// What a world brings to its levels besides its background picture: the three rows of hills (far to
/// near), the ground strip, the tint of the deep soil under it (seen on tall screens), the tint of the
/// drifting clouds and the music.
/// Worlds are named by their land, as the level data names the background ("meadow", "desert",
/// "snow").
struct WorldTheme {
    std::string land;
    std::string hillSprites[3];
    std::string groundSprite;
    engine::Rgba soilTint;
    engine::Rgba cloudTint;
    std::string music;

    /// The theme of `land`; an unknown land gets the green hills' ground and music.
    static const WorldTheme& ForLand(const std::string& land);
};

}  // namespace content
