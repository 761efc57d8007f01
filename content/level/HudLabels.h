#pragma once
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace content {

/// A bold, one-line label in the interface's text colour.
engine::Text& HudLabel(engine::SceneObject& parent, const std::string& name, engine::UiAnchor anchor,
                       engine::Vec2 at, engine::Vec2 size, const std::string& text, int fontSize,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

/// A HudLabel showing the string table's text for `key` (with its arguments), kept in the selected
/// language, and shrinking down to half its size where a translation runs long.
engine::Text& LocalLabel(engine::SceneObject& parent, const std::string& name, engine::UiAnchor anchor,
                         engine::Vec2 at, engine::Vec2 size, const std::string& key, int fontSize,
                         std::vector<std::string> arguments = {});

/// Makes `label` show the text of `key`, shrinking to fit down to half its size.
engine::Text& Localize(engine::Text& label, const std::string& key, std::vector<std::string> arguments = {});

}  // namespace content
