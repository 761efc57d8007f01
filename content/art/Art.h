#pragma once

namespace content {

/// Adds the recipes of the game's common art to the art book (once per program; later calls do
/// nothing): the interface kit, the meadow's sky, hills and ground, the stones, the effects. The
/// renderer draws them into the atlas before its first frame.
void RegisterArt();

/// The lands' large background pictures and the desert's and snowfields' hills and ground (once
/// per program). They take most of the art's drawing time and the first scene shows none of them,
/// so the splash adds them behind its bar, and the scenes that show a land add them when built.
void RegisterLandArt();

}  // namespace content
