#pragma once
#include "engine/Engine.h"
#include "game/menus/MainMenuHomeScene.h"

namespace content {

/// The world map: one page per world on a strip that the arrows (or a swipe) turn, each page with
/// its world's sky and hills and ten level buttons along a winding path; back top left, coins top
/// right, the page label at the bottom. Buttons of levels the campaign does not have hide themselves.
/// Built hidden; the home screen's Play opens it.
class MapPanel {
  public:
    static constexpr int kWorlds = 3;
    static constexpr int kLevelsPerWorld = 10;
    /// The width of a page in canvas units, and so the strip's step.
    static constexpr float kPageWidth = 1280;

    static engine::SceneObject& Build(engine::SceneObject& canvas, game::MainMenuHomeScene& home);
    /// Where the `index`-th button of a page (0..9) sits, from the page's centre: two rows that wind
    /// left to right and back again.
    static engine::Vec2 ButtonPosition(int index);
};

}  // namespace content
