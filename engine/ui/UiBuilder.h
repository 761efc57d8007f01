#pragma once
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

/// The nine points of a rectangle a widget can be pinned to.
enum class UiAnchor { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };

/// Short-hands for scene builders: each makes a UI object with its RectTransform and widget.
/// Widgets are pinned to a point of their parent (anchors and pivot on that point) and `position`
/// moves them from it, in canvas units; pin to `TopRight` with position (-16, -16) and the widget
/// stays 16 units in from that corner on every screen.
class UiBuilder {
  public:
    static Vec2 Point(UiAnchor anchor);

    static Canvas& CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
    static RectTransform& CreateWidget(SceneObject& parent, const std::string& name, UiAnchor anchor,
                                       Vec2 position, Vec2 size);
    static RectTransform& CreateStretched(SceneObject& parent, const std::string& name, float inset = 0);
    /// A sprite with a border is sliced; one without is stretched.
    static Image& CreateImage(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 position,
                              Vec2 size, SpriteRef sprite, Rgba colour);
    static Text& CreateText(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 position,
                            Vec2 size, const std::string& text, int fontSize, TextAnchor alignment);
    /// A label filling `widget`, centred.
    static Text& AddLabel(SceneObject& widget, const std::string& text, int fontSize);
    static Button& CreateButton(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 position,
                                Vec2 size, SpriteRef sprite, Rgba colour, const std::string& label,
                                int fontSize);
    /// A bar: a background, and a fill inside it that the value stretches.
    static Slider& CreateSlider(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 position,
                                Vec2 size, SpriteRef background, Rgba backgroundColour, SpriteRef fill,
                                Rgba fillColour, float fillInset = 4);
};

}  // namespace engine
