#pragma once
#include "engine/core/Vec.h"
#include "engine/loop/EngineSystem.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// Sends the primary pointer to the UI, before any component's Update of the frame.
///
/// A press goes to the top-most graphic under the pointer that can be hit (raycast target, in a
/// branch that blocks raycasts and is not faded to 0), across canvases from the highest sorting
/// order down; the selectable on that graphic or its nearest parent with one takes the press if it
/// is interactable. A click fires on the release when the pointer is still over that same
/// selectable and it is still interactable. A press and a release in one frame are a click.
///
/// Add it once to the engine (`engine.AddSystem<EventSystem>()`); headless runs have it too, so
/// scripted taps work the buttons.
class EventSystem : public EngineSystem {
  public:
    void EarlyUpdate() override;

    /// The event system of the running engine, or null.
    static EventSystem* Current();
    /// Whether this frame's pointer is over a UI graphic that can be hit; world taps under a
    /// button can be ignored with it.
    static bool IsPointerOverUI();

    /// The graphic a press at a screen point would reach, or null.
    Graphic* Raycast(Vec2 screen) const;
    /// The selectable that handles a hit on `graphic` (itself or the nearest parent's), or null.
    static Selectable* SelectableFor(const Graphic& graphic);
    Selectable* Pressed() const;
    Selectable* Hovered() const;

  private:
    Ref<Selectable> pressed;
    Ref<Selectable> hovered;
    bool overUI = false;
};

}  // namespace engine
