#pragma once
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiNode.h"

namespace engine {

/// Base of the UI's visible widgets (images, texts). `color` is the designer's colour (fades change
/// it); `tint` is multiplied in by a button or slider for its pressed and disabled looks, so a
/// faded button still looks pressed and a pressed one still fades.
class Graphic : public Component {
  public:
    Rgba color{1, 1, 1, 1};
    /// Whether the pointer can hit this graphic (and whatever button it belongs to).
    bool raycastTarget = true;
    /// Run-time tint from a selectable; not a designer field.
    Rgba tint{1, 1, 1, 1};

    void VisitFields(FieldVisitor& v) override {
        v.Field("color", color);
        v.Field("raycastTarget", raycastTarget);
    }
    /// Emits this graphic's triangles, laid out as `node`.
    virtual void Populate(UiDrawContext& context, const UiNode& node) = 0;

  protected:
    /// The colour to draw with: colour × tint, alpha also × the groups' alpha.
    Pixel DrawColour(const UiNode& node) const {
        Rgba c = color * tint;
        c.a *= node.alpha;
        return Pixel::From(c);
    }
};

}  // namespace engine
