#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A value between `minValue` and `maxValue`, shown by a fill that stretches across its parent (the
/// fill's anchors follow the value) and an optional handle; the pointer can press and drag it while
/// it is interactable. Health and progress bars are sliders that code sets.
class Slider : public Selectable {
    FORTRESS_COMPONENT(Slider)
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    /// Called when the value changes through SetValue or the pointer; read the value from the slider.
    UiEvent onValueChanged;

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void LateUpdate() override;

    float Value() const { return value; }
    /// Clamps (and rounds for whole numbers), updates the look, and calls the listeners on a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    /// Moves the fill and handle to the value.
    void UpdateVisuals();

    void OnPointerDown(Vec2 screen) override { SetFromScreen(screen); }
    void OnDrag(Vec2 screen) override { SetFromScreen(screen); }

  private:
    float Clean(float v) const;
    void SetFromScreen(Vec2 screen);
    float value = 0;
};

}  // namespace engine
