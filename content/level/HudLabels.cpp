/*
 * Makes HUD labels in one common style, either with fixed text or bound to a string table key.
 * LocalLabel chains the other two: HudLabel creates the text and Localize binds it.
 */
#include "content/level/HudLabels.h"

#include <algorithm>

#include "content/art/Palette.h"
#include "engine/localization/LocalizeStringEvent.h"

namespace content {

engine::Text& HudLabel(engine::SceneObject& parent, const std::string& name, engine::UiAnchor anchor,
                       engine::Vec2 at, engine::Vec2 size, const std::string& text, int fontSize,
                       engine::TextAnchor align) {
    engine::Text& t = engine::UiBuilder::CreateText(parent, name, anchor, at, size, text, fontSize, align);
    t.color = palette::text;
    t.bold = true;
    t.wrap = false;
    return t;
}

engine::Text& Localize(engine::Text& label, const std::string& key, std::vector<std::string> arguments) {
    label.bestFit = true;
    // Half the size the label has now, but not below 10: 40 may shrink to 20, while 16 stops at
    // 10. The font size must therefore be set before this call.
    label.minFontSize = std::max(10, label.fontSize / 2);
    engine::LocalizeStringEvent::Bind(label, key, std::move(arguments));
    return label;
}

engine::Text& LocalLabel(engine::SceneObject& parent, const std::string& name, engine::UiAnchor anchor,
                         engine::Vec2 at, engine::Vec2 size, const std::string& key, int fontSize,
                         std::vector<std::string> arguments) {
    // The label starts empty because its text comes from the binding.
    return Localize(HudLabel(parent, name, anchor, at, size, "", fontSize), key, std::move(arguments));
}

}  // namespace content
