/*
 * Decides whether a selectable can be used and which look its target graphic shows. ApplyLooks
 * goes through a registry of the existing selectables and refreshes those that are active in live
 * scenes. Each look is derived afresh from the interactable flags, the canvas groups above and the
 * event system's hovered and pressed selectables, then written to the graphic as a tint and, for
 * images, an override sprite.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {
std::vector<Selectable*>& Registry() {
    static std::vector<Selectable*> all;
    return all;
}
}  // namespace

Selectable::Selectable() {
    Registry().push_back(this);
}

Selectable::~Selectable() {
    auto& all = Registry();
    all.erase(std::find(all.begin(), all.end(), this));
}

// This loops over the registry itself, so ApplyLook must not create or destroy selectables.
void Selectable::ApplyLooks() {
    for (Selectable* s : Registry())
        if (s->IsActiveAndEnabled() && s->Object().GetScene().IsLive()) s->ApplyLook();
}

void Selectable::VisitFields(FieldVisitor& v) {
    v.Field("interactable", interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("pressedSprite", pressedSprite);
    v.Field("disabledSprite", disabledSprite);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyLook();
}

// A disabled selectable gets no further look updates, so without this its graphic would keep the
// last tint.
void Selectable::OnDisable() {
    if (Graphic* g = targetGraphic.Get()) g->tint = {1, 1, 1, 1};
}

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const SceneObject* o = &Object(); o; o = o->Parent()) {
        bool stop = false, blocked = false;
        o->ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
            if (!g.Enabled()) return;
            blocked = blocked || !g.interactable;
            stop = stop || g.ignoreParentGroups;
        });
        // Blocking is tested before stopping, so a group that ignores its parents still applies
        // its own flag. The flags of all enabled groups on one object are combined first, which
        // makes their order irrelevant.
        if (blocked) return false;
        if (stop) break;
    }
    return true;
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    EventSystem* es = EventSystem::Current();
    if (!es) return State::Normal;
    bool over = es->Hovered() == this;
    // A press dragged off the widget looks normal and looks pressed again when the pointer
    // returns. While anything is pressed, no other selectable is highlighted.
    if (es->Pressed() == this && over) return State::Pressed;
    if (over && !es->Pressed()) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyLook() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    State s = CurrentState();
    g->tint = s == State::Disabled      ? disabledColor
              : s == State::Pressed     ? pressedColor
              : s == State::Highlighted ? highlightedColor
                                        : normalColor;
    if (auto* img = dynamic_cast<Image*>(g)) {
        // Assigned on every update, so leaving the pressed or disabled state clears the override.
        // A state without its own sprite shows only the tint.
        img->overrideSprite = s == State::Pressed && pressedSprite     ? pressedSprite
                              : s == State::Disabled && disabledSprite ? disabledSprite
                                                                       : SpriteRef{};
    }
}

}  // namespace engine
