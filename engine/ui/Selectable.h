#pragma once
#include "engine/core/Vec.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Base of the widgets the pointer works (buttons, sliders). It shows its state on its target
/// graphic by a tint and, when given, a picture swap, and takes pointer events from the
/// EventSystem. It is interactable when its own flag and every canvas group above allow it.
/// The look is worked out when the UI is drawn, so a run that draws nothing spends nothing on it.
class Selectable : public Component {
  public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Selectable();
    ~Selectable() override;

    bool interactable = true;
    /// The graphic that shows the state; the graphic on the same object when not set.
    Ref<Graphic> targetGraphic;
    Rgba normalColor{1, 1, 1, 1};
    Rgba highlightedColor{0.95f, 0.95f, 0.95f, 1};
    Rgba pressedColor{0.72f, 0.72f, 0.72f, 1};
    Rgba disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    SpriteRef pressedSprite;
    SpriteRef disabledSprite;

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;

    bool IsInteractable() const;
    State CurrentState() const;
    /// Shows the current state on the target graphic.
    void ApplyLook();
    /// Shows the state of every enabled selectable on an active object of a live scene, in creation
    /// order; the UI renderer calls it before it draws the canvases.
    static void ApplyLooks();

    // Pointer events, sent by the EventSystem; positions in screen pixels.
    virtual void OnPointerDown(Vec2 /*screen*/) {}
    virtual void OnDrag(Vec2 /*screen*/) {}
    virtual void OnPointerUp(Vec2 /*screen*/) {}
    virtual void OnPointerClick() {}
};

}  // namespace engine
