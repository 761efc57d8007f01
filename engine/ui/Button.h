#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A button: a press and release over it (the same button, top-most under the pointer) while it
/// is interactable fires `onClick`. It plays no sound itself; the game's handlers do.
class Button : public Selectable {
    FORTRESS_COMPONENT(Button)
  public:
    UiEvent onClick;

    void VisitFields(FieldVisitor& v) override {
        Selectable::VisitFields(v);
        v.Field("onClick", onClick);
    }
    void OnPointerClick() override { Click(); }
    /// Fires the handlers as a click would (nothing when not interactable).
    void Click() {
        if (IsInteractable()) onClick.Invoke();
    }
};

}  // namespace engine
