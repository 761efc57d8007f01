#pragma once
#include "engine/Engine.h"
#include "game/menus/MainMenuHomeScene.h"

namespace content {

/// The panels of the main-menu scene, each built onto `canvas` and wired to the home screen's
/// controller. Every one returns the object the controller shows and hides.

/// The home screen: the title, Play, Shop, Settings and Tutorial in a column, the coins top right,
/// the sound and music toggles top left, the two social links bottom right and Quit bottom left.
engine::SceneObject& BuildHomePanel(engine::SceneObject& canvas, game::MainMenuHomeScene& home);

/// The settings: sound and music toggles, the row of language flags and the data reset, which asks first.
engine::SceneObject& BuildSettingsPanel(engine::SceneObject& canvas, game::MainMenuHomeScene& home);

/// What the Shop button opens: the shop's panel (`ShopPanel`), its Back button closing it.
engine::SceneObject& BuildShopPanel(engine::SceneObject& canvas, game::MainMenuHomeScene& home);

/// The coin balance in a small plate pinned to the canvas's top right corner; its label joins the
/// home screen's coin labels.
void AddCoinPlate(engine::SceneObject& parent, game::MainMenuHomeScene& home);

}  // namespace content
