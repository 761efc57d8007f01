#pragma once
#include "engine/scene/Scene.h"
#include "engine/ui/UiBuilder.h"

namespace content {

/// The row of language buttons, one per available locale in list order: the flag above the name
/// and code, the chosen one framed in gold. Pinned to `anchor` of `parent` at `at`.
///
/// The LanguageManager goes on its own root object of `scene` ("LanguageManager"), as it outlives
/// the scene: a later menu's copy removes its own object after handing the kept manager that
/// menu's row. Under `parent`: "Language Buttons" (the row) and the inactive "Language Button"
/// template the manager copies.
void BuildLanguageMenu(engine::Scene& scene, engine::SceneObject& parent, engine::UiAnchor anchor, engine::Vec2 at);

/// The flags, drawn by recipe as "flag/<code>" for each shipped language. Added once.
void AddFlagArt();

}  // namespace content
