#pragma once
#include "engine/Engine.h"

namespace content {

/// Shots at work before the real units exist: three archers on the wall shooting pooled arrows on
/// ballistic arcs at enemies that walk up (a sword fighter, a gunner firing bullets at the wall, a
/// grenadier throwing grenades), arrows sticking in what they hit and in the ground, impact
/// effects, explosions, and the boost panel in the bottom-right corner. Unless `scripted` is off,
/// the demo opens the panel at 0.5 s, spends a double arrow at 1.5 s and a poison arrow at 2.5 s;
/// the panel's buttons work by tap as well.
///
///     fortress --scene ShotsDemo --screenshot out.png --at-time 3.2
///     fortress --scene ShotsDemoManual --screenshot out.png --at-time 2 --input "0.5 tap 1220 60"
void BuildShotsDemoScene(engine::Scene& scene, bool scripted = true);

}  // namespace content
