#pragma once
#include "engine/core/Vec.h"
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

/// Where a UI widget sits inside its parent's rectangle. The anchors are fractions of the parent
/// rectangle; equal anchors pin the widget to one point of the parent (a corner, the centre) and
/// `sizeDelta` is then its size, while spread anchors stretch it and `sizeDelta` is added to the
/// anchored span. `anchoredPosition` moves the pivot from its anchored place.
///
/// The object's Transform still applies its local scale and z rotation about the pivot, so UI
/// can be animated like anything else; its local position is not used (anchoredPosition is).
class RectTransform : public Component {
    FORTRESS_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    void VisitFields(FieldVisitor& v) override;
    /// "anchoredPosition.x|y", "sizeDelta.x|y".
    float* AnimatableFloat(std::string_view property) override;

    /// Pins anchors and pivot to one point of the parent (0..1 each way) at `position` from it.
    void Pin(Vec2 point, Vec2 position, Vec2 size);
    /// Stretches over the parent, `inset` canvas units in from each edge.
    void Stretch(float inset = 0);

    /// This widget's rectangle in its own space (the pivot at the origin), given its parent's.
    Rect LocalRect(const Rect& parentRect) const;
    /// From this widget's space to its parent's.
    Affine2 LocalToParent(const Rect& parentRect) const;

    /// The widget's bounds in screen pixels (origin bottom left), as laid out now.
    Rect ScreenRect() const;
    /// Whether a screen point falls inside the widget (rotation and scale included).
    bool ContainsScreenPoint(Vec2 screen) const;
    /// Moves the widget so that its pivot lands on a screen point (labels that follow world points).
    void SetScreenPosition(Vec2 screen);
};

}  // namespace engine
