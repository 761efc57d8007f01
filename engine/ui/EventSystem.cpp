/*
 * Finds the top-most UI graphic under the pointer each frame, maps it to a selectable, and turns
 * the state of mouse button 0 into press, drag, release and click calls. The hovered and pressed
 * selectables are kept as members, which Selectable reads back to choose its look. Hit tests run
 * in canvas units, so the screen point is divided by each canvas's scale factor first.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {

EventSystem* EventSystem::Current() {
    return Engine::Exists() ? Engine::Current().GetSystem<EventSystem>() : nullptr;
}

bool EventSystem::IsPointerOverUI() {
    EventSystem* es = Current();
    return es && es->overUI;
}

Selectable* EventSystem::Pressed() const {
    return pressed.Get();
}
Selectable* EventSystem::Hovered() const {
    return hovered.Get();
}

Graphic* EventSystem::Raycast(Vec2 screen) const {
    auto canvases = Canvas::RootsInDrawOrder();
    // The list runs back to front, so going through it in reverse lets a hit on an upper canvas
    // hide everything on the canvases below.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = **it;
        Vec2 p = screen / canvas.ScaleFactor();
        Graphic* hit = nullptr;
        // The last hit in draw order is the one on top.
        UiLayout::Walk(canvas, [&](const SceneObject& o, const UiNode& node) {
            if (!node.blocksRaycasts || node.alpha <= 0) return;
            for (const auto& c : o.Components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (g && g->raycastTarget && g->Enabled() && node.Contains(p)) hit = g;
            }
        });
        if (hit) return hit;
    }
    return nullptr;
}

Selectable* EventSystem::SelectableFor(const Graphic& graphic) {
    for (const SceneObject* o = &graphic.Object(); o; o = o->Parent()) {
        for (auto* s : o->GetComponents<Selectable>())
            if (s->Enabled()) return s;
        // Checked after the selectables, so one on the canvas object itself still counts but the
        // search never climbs past the nearest canvas.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

void EventSystem::EarlyUpdate() {
    Vec2 p = Input::MousePosition();
    Graphic* top = Input::PointerPresent() ? Raycast(p) : nullptr;
    Selectable* under = top ? SelectableFor(*top) : nullptr;
    overUI = top != nullptr;
    hovered = under;

    if (Input::GetMouseButtonDown(0)) {
        // Pressing empty space or a selectable that is not interactable leaves nothing pressed, so
        // no drag, release or click follows.
        pressed = nullptr;
        if (under && under->IsInteractable()) {
            pressed = under;
            under->OnPointerDown(p);
        }
    }
    // A drag follows the pointer up to where it is let go.
    if (Selectable* s = pressed.Get(); s && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)))
        s->OnDrag(p);
    if (Input::GetMouseButtonUp(0)) {
        if (Selectable* s = pressed.Get()) {
            // Cleared before the callbacks, so a look or handler that asks for Pressed() during
            // them no longer sees this press.
            pressed = nullptr;
            s->OnPointerUp(p);
            // The press may have changed the UI; the click needs the same widget under the pointer now.
            Graphic* now = Raycast(p);
            if (now && SelectableFor(*now) == s && s->IsInteractable()) s->OnPointerClick();
        }
    }
}

}  // namespace engine
