/*
 * Computes a widget's rectangle and its transform into the parent from anchors, pivot and size,
 * and converts between that layout and screen pixels. LocalRect and LocalToParent work from a
 * parent rectangle passed in, while the screen methods ask UiLayout to resolve the object's
 * current node. Screen points are divided by the canvas scale on the way in and multiplied by it
 * on the way out.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void RectTransform::VisitFields(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("sizeDelta", sizeDelta);
}

float* RectTransform::AnimatableFloat(std::string_view property) {
    if (property == "anchoredPosition.x") return &anchoredPosition.x;
    if (property == "anchoredPosition.y") return &anchoredPosition.y;
    if (property == "sizeDelta.x") return &sizeDelta.x;
    if (property == "sizeDelta.y") return &sizeDelta.y;
    return nullptr;
}

// Sharing one point between anchors and pivot makes the offset run from corner to matching corner:
// point {1, 1} with position {-10, -10} puts the widget's top right corner 10 units inside the
// parent's.
void RectTransform::Pin(Vec2 point, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = point;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    // The size is added to the anchored span, so an inset of 10 in a parent 400 wide gives 400 -
    // 20 = 380.
    sizeDelta = {-2 * inset, -2 * inset};
}

Rect RectTransform::LocalRect(const Rect& parentRect) const {
    Vec2 span{parentRect.width * (anchorMax.x - anchorMin.x),
              parentRect.height * (anchorMax.y - anchorMin.y)};
    // A negative sizeDelta larger than the span gives a size of 0, never a negative one.
    Vec2 size{std::max(0.0f, span.x + sizeDelta.x), std::max(0.0f, span.y + sizeDelta.y)};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::LocalToParent(const Rect& parentRect) const {
    Vec2 lo = parentRect.PointAt(anchorMin), hi = parentRect.PointAt(anchorMax);
    Vec2 at{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
            lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    const Transform& t = GetTransform();
    Vec3 s = t.LocalScale();
    // Scale and rotation act first, while the pivot is at the origin, and the move to the anchored
    // place comes last.
    return Affine2::Translate(at) * Affine2::Rotate(t.LocalEulerAngles().z) * Affine2::Scale({s.x, s.y});
}

Rect RectTransform::ScreenRect() const {
    UiNode n = UiLayout::Resolve(Object());
    if (!n.Valid()) return {};
    float k = n.canvas->ScaleFactor();
    const Rect& r = n.rect;
    // Rotation can make any corner the outermost one, so all four are transformed before taking
    // the bounds.
    Vec2 c[4] = {n.toCanvas.Apply(r.Min()), n.toCanvas.Apply({r.XMax(), r.y}), n.toCanvas.Apply(r.Max()),
                 n.toCanvas.Apply({r.x, r.YMax()})};
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo * k, hi * k);
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    UiNode n = UiLayout::Resolve(Object());
    return n.Valid() && n.Contains(screen / n.canvas->ScaleFactor());
}

void RectTransform::SetScreenPosition(Vec2 screen) {
    UiNode n = UiLayout::Resolve(Object());
    if (!n.Valid()) return;
    // Where the pivot is now and where it should be, both in the parent's space.
    const SceneObject* parent = Object().Parent();
    UiNode parentNode = parent ? UiLayout::Resolve(*parent) : UiNode{};
    if (!parentNode.Valid()) return;
    Affine2 toParent = parentNode.toCanvas.Inverse();
    Vec2 want = toParent.Apply(screen / n.canvas->ScaleFactor());
    Vec2 now = toParent.Apply(n.toCanvas.Apply({0, 0}));
    // The offset is a plain translation in the parent's space, so the difference can be added
    // whatever the anchors are: a pivot at {40, 20} wanted at {50, 20} adds {10, 0}.
    anchoredPosition += want - now;
}

}  // namespace engine
