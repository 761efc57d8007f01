#pragma once

namespace content {

/// Adds every recipe of the game's art to the art book (once per program; later calls do nothing).
/// The renderer draws them into the atlas before its first frame.
void RegisterArt();

}  // namespace content
