#pragma once
#include "engine/scene/Scene.h"
#include "game/level/MenuManager.h"

namespace content {

/// Builds the level scene's interface into `scene`, laid out from the corners of a 1280×720
/// reference so that it fits landscape and portrait screens alike:
/// - "Menu Canvas" (order 0) with the MenuManager; its "HUD" (UI_UI, shown when the level starts):
///   top left the wall's health bar with "current/max" and the wave bar, top centre the level
///   title, top right the coin and experience counters with pause and help below. The speed button
///   (left of pause), the area powers (bottom left), the archer buttons (bottom centre) and the
///   boosts (bottom right) are left free for their own builders. Floating texts appear here too.
/// - "Panels Canvas" (order 5): start banner, pause (resume, restart, menu, sound, music), victory
///   (Menu_Victory: three stars above Menu, Restart and Next), failure and help, each centred over
///   a dimmed backdrop that keeps clicks off the HUD.
/// - "Loading Canvas" (order 20): the loading screen with its bar and percentage.
/// - "Black Screen Canvas" (order 30): BlackScreenUI, clear until something fades it in.
/// Object names are stable; tests and scripted input find widgets by them.
game::MenuManager& BuildLevelHud(engine::Scene& scene);

/// The interface's own pictures (sound and music icons, empty star slots, the wall mark). Added
/// once; BuildLevelHud calls it.
void AddLevelHudArt();

}  // namespace content
