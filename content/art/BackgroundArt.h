#pragma once
#include <string>

#include "engine/core/Vec.h"

namespace content {

/// The levels' background pictures, "background/meadow", "background/desert" and "background/snow":
/// a sky with the far landscape of its land, behind the battlefield's parallax layers.
void AddBackgroundArt();

/// The colour at the top of `land`'s background picture ("meadow", "desert", "snow"; another name gets
/// the meadow's): a view taller than the picture continues its sky in it.
engine::Rgba BackgroundSkyTop(const std::string& land);

}  // namespace content
