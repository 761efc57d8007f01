#pragma once
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/FloatingTextManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace content {

/// Name of the floating-text resource and of its animator controller.
inline constexpr const char* kFloatingTextResource = "FloatingText";

/// Registers the "FloatingText" resource: a UI object with `FloatingText`, a canvas group and an
/// animator, and a child label. Its one-second clip pops the label, raises it 70 canvas units,
/// fades the group out over the last 0.45 s and ends by calling "Disable", which deactivates the
/// copy so that the pool hands it out again.
void RegisterFloatingText(engine::Engine& engine);

/// Builds the template into `root` (what the resource does).
void BuildFloatingText(engine::SceneObject& root);

/// Puts a FloatingTextManager on `host` with the resource as its template and asks `pool` to
/// preload `copies` of it (each copy is one text on screen at a time; the oldest is reused).
game::FloatingTextManager& AddFloatingTextManager(engine::SceneObject& host, game::SpawnSystemHelper& pool,
                                                  int copies = 48);

}  // namespace content
