#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// A UI label. Sizes are in reference pixels (at a 1280×720 screen, pixels) and grow and shrink
/// with the canvas; the text is rasterised at the size it is shown, so it stays sharp. Lines wrap
/// at the widget's width when `wrap` is on; `bestFit` shrinks the size (down to `minFontSize`) until
/// the text fits the rectangle. The outline is drawn under the glyphs, `outlineWidth` reference
/// pixels wide. Labels do not catch the pointer unless `raycastTarget` is set.
class Text : public Graphic {
    FORTRESS_COMPONENT(Text)
  public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 24;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 10;
    float outlineWidth = 2;
    Rgba outlineColor = Rgba::Hex(0x14213D, 0.9f);

    void VisitFields(FieldVisitor& v) override;
    /// "color.r", "color.g", "color.b", "color.a".
    float* AnimatableFloat(std::string_view property) override;
    void Populate(UiDrawContext& context, const UiNode& node) override;
};

}  // namespace engine
