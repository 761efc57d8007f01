#include "game/view/GetTouchListener.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace game {

namespace {

/// The first component of the object that takes taps, or null.
engine::Component* ReceiverOn(const engine::SceneObject& object) {
    for (const auto& c : object.Components())
        if (dynamic_cast<IGetTouchEvent*>(c.get())) return c.get();
    return nullptr;
}

}  // namespace

void GetTouchListener::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    if (engine::EventSystem::IsPointerOverUI()) return;
    const engine::Camera* camera = engine::Camera::main.Get();
    if (!camera) return;
    engine::Vec2 pointer = engine::Input::MousePosition();
    engine::Vec3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    Dispatch({world.x, world.y});
}

int GetTouchListener::Dispatch(engine::Vec2 worldPoint) {
    int count = engine::Physics2D::CircleCastNonAlloc(worldPoint, kTapRadius, {0, 0}, hits,
                                                      engine::Physics2D::Infinity,
                                                      engine::Physics2D::DefaultRaycastLayers);
    receivers.clear();
    for (int i = 0; i < count; ++i) {
        const engine::SceneObject* object = hits[static_cast<size_t>(i)].Object();
        if (!object) continue;
        engine::Component* receiver = ReceiverOn(*object);
        if (!receiver) continue;
        // One object may be hit through several of its colliders; its receiver hears the tap once.
        bool listed =
            std::any_of(receivers.begin(), receivers.end(),
                        [&](const engine::Ref<engine::Component>& r) { return r.Get() == receiver; });
        if (!listed) receivers.emplace_back(receiver);
    }
    int heard = 0;
    for (const auto& r : receivers) {
        // An earlier receiver of this tap may have hidden, disabled or destroyed a later one (a
        // spawn point hides the others once it has placed an archer): only those still active hear it.
        engine::Component* receiver = r.Get();
        if (!receiver || !receiver->IsActiveAndEnabled()) continue;
        dynamic_cast<IGetTouchEvent*>(receiver)->TouchEvent();
        ++heard;
    }
    return heard;
}

}  // namespace game
