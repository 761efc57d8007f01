#pragma once

namespace content {

/// The levels' background pictures, "background/meadow", "background/desert" and "background/snow":
/// a sky with the far landscape of its land, behind the battlefield's parallax layers.
void AddBackgroundArt();

}  // namespace content
