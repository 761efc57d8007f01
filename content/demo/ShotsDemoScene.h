#pragma once
#include "engine/Engine.h"

namespace content {

/// Shots at work before the real units exist: three archers on the wall shooting pooled arrows on
/// ballistic arcs at enemies that walk up (a sword fighter, a gunner firing bullets at the wall, a
/// grenadier throwing grenades), arrows sticking in what they hit, impact effects, explosions,
/// "CRIT!" marks, and the level's HUD with the boost panel in the bottom-right corner. The menus
/// start the level after their one-second banner; unless `scripted` is off, the demo then opens the
/// panel at 1.5 s, spends a double arrow at 2.5 s and a poison arrow at 3.5 s. The panel's buttons
/// work by tap as well (it spends the stored boosts: give screenshots a store of their own).
///
///     fortress --scene ShotsDemo --store :memory: --screenshot out.png --at-time 4.2
///     fortress --scene ShotsDemoManual --store :memory: --screenshot out.png --at-time 2.6
///         --input "1.2 tap 1220 660; 1.6 tap 900 654"     (open the panel, spend a double arrow)
void BuildShotsDemoScene(engine::Scene& scene, bool scripted = true);

}  // namespace content
