#pragma once
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A UI picture: a sprite (or a plain colour when there is none) over the widget's rectangle.
/// Sliced images keep the sprite's border at its pixel size (one canvas unit per sprite pixel) and
/// stretch the middle, which is how rounded panels come in any size. Filled images show a part of
/// the picture: horizontally, vertically or radially (a clock sweep, for cool-downs).
class Image : public Graphic {
    FORTRESS_COMPONENT(Image)
  public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    /// Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    /// Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Set by a button for its pressed and disabled pictures; drawn instead of `sprite`.
    SpriteRef overrideSprite;

    void VisitFields(FieldVisitor& v) override;
    /// "color.r", "color.g", "color.b", "color.a".
    float* AnimatableFloat(std::string_view property) override;
    void Populate(UiDrawContext& context, const UiNode& node) override;

  private:
    void Sliced(UiDrawContext& ctx, const UiNode& node, const Rect& r, const Sprite& s, Pixel c);
    void Filled(UiDrawContext& ctx, const UiNode& node, const Rect& r, const Sprite& s, Pixel c);
    void Radial(UiDrawContext& ctx, const UiNode& node, const Rect& r, const Sprite& s, Pixel c);
};

}  // namespace engine
