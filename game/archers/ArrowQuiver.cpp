#include "game/archers/ArrowQuiver.h"

#include <algorithm>

#include "engine/loop/Engine.h"

namespace game {

engine::SceneObject& ArrowQuiver::Take(engine::SceneObject& arrowTemplate, engine::Vec3 at) {
    if (source.Get() != &arrowTemplate) {  // another template: the old copies finish on their own
        copies.clear();
        source = &arrowTemplate;
    }
    // Copies go with what they were stuck in when that is destroyed.
    std::erase_if(copies, [](const engine::Ref<engine::SceneObject>& c) { return !c; });
    for (const auto& ref : copies) {
        engine::SceneObject& copy = *ref.Get();
        if (copy.ActiveSelf() || copy.IsDestroyPending()) continue;  // in flight, stuck, or going
        copy.GetTransform().SetPosition(at);
        copy.GetTransform().SetRotation(engine::Quat::Identity());
        copy.SetActive(true);
        return copy;
    }
    engine::SceneObject& copy = engine::Instantiate(arrowTemplate, at, engine::Quat::Identity());
    copies.emplace_back(&copy);
    return copy;
}

}  // namespace game
