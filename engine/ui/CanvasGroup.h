#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// Fades and gates a whole branch of the UI: its alpha multiplies into every widget below it, and
/// its interactable and blocks-raycasts flags are and-ed with those of the groups above (unless it
/// ignores them). A branch whose combined alpha is 0 is neither drawn nor hit, so a faded-out
/// overlay never swallows clicks.
class CanvasGroup : public Component {
    FORTRESS_COMPONENT(CanvasGroup)
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void VisitFields(FieldVisitor& v) override {
        v.Field("alpha", alpha);
        v.Field("interactable", interactable);
        v.Field("blocksRaycasts", blocksRaycasts);
        v.Field("ignoreParentGroups", ignoreParentGroups);
    }
    /// "alpha".
    float* AnimatableFloat(std::string_view property) override {
        return property == "alpha" ? &alpha : nullptr;
    }
};

}  // namespace engine
