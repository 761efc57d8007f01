/*
 * Keeps a number within its limits, turns it into anchors for a fill and a handle, and turns a
 * pointer position back into a number. SetNormalizedValue and the pointer path go through
 * SetValue, which calls the listeners on a change; the value itself is cleaned and shown in
 * SetValueWithoutNotify. LateUpdate refreshes the visuals as well, so limits or a direction
 * written straight to the fields still show.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void Slider::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("wholeNumbers", wholeNumbers);
    v.Field("direction", direction);
    v.Field("value", value);
    v.Field("fillRect", fillRect);
    v.Field("handleRect", handleRect);
    v.Field("onValueChanged", onValueChanged);
}

void Slider::Awake() {
    Selectable::Awake();
    value = Clean(value);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    UpdateVisuals();
}

float Slider::Clean(float v) const {
    // std::clamp needs its limits in order, so swapped ones (minValue 10, maxValue 0) are sorted
    // first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp unchanged; infinities are sent to the lower limit too.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clean(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = value;
    SetValueWithoutNotify(v);
    // Compared after cleaning: with whole numbers, going from 2.1 to 2.4 stays at 2 and calls
    // nobody.
    if (value != before) onValueChanged.Invoke();
}

float Slider::NormalizedValue() const {
    float span = maxValue - minValue;
    // The signed span suits swapped limits too: from 10 to 0, value 8 gives -2 / -10 = 0.2. A span
    // near zero gives 0 instead of a division by zero.
    return std::fabs(span) > 1e-9f ? math::Clamp01((value - minValue) / span) : 0.0f;
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue + (maxValue - minValue) * math::Clamp01(n));
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    int axis = horizontal ? 0 : 1;
    // Writes one axis only, so the anchors across the bar keep what the layout gave them. At 0.25,
    // a reversed fill spans 0.75 to 1 and the handle sits at 0.75.
    auto set = [](Vec2& v, int a, float x) { (a == 0 ? v.x : v.y) = x; };
    if (RectTransform* f = fillRect.Get()) {
        set(f->anchorMin, axis, reversed ? 1 - n : 0);
        set(f->anchorMax, axis, reversed ? 1 : n);
    }
    if (RectTransform* h = handleRect.Get()) {
        float at = reversed ? 1 - n : n;
        set(h->anchorMin, axis, at);
        set(h->anchorMax, axis, at);
    }
}

void Slider::SetFromScreen(Vec2 screen) {
    // The area the value spans: the handle's or the fill's parent, else the slider itself.
    const SceneObject* area = &Object();
    if (RectTransform* h = handleRect.Get(); h && h->Object().Parent())
        area = h->Object().Parent();
    else if (RectTransform* f = fillRect.Get(); f && f->Object().Parent())
        area = f->Object().Parent();
    UiNode n = UiLayout::Resolve(*area);
    if (!n.Valid()) return;
    // Screen pixels become canvas units, then the area's own units, in which n.rect is given.
    Vec2 local = n.toCanvas.Inverse().Apply(screen / n.canvas->ScaleFactor());
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // With x from -100 and width 200, local x 50 gives 150 / 200 = 0.75; an area without extent
    // gives 0.
    float t = horizontal ? (n.rect.width > 0 ? (local.x - n.rect.x) / n.rect.width : 0)
                         : (n.rect.height > 0 ? (local.y - n.rect.y) / n.rect.height : 0);
    t = math::Clamp01(t);
    // Mirrors the flip in UpdateVisuals, so the handle lands under the pointer.
    SetNormalizedValue(reversed ? 1 - t : t);
}

}  // namespace engine
