/*
 * Holds the two listener lists of a widget event and runs them, persistent calls by operation name
 * and run-time listeners as functions.
 */
#include "engine/ui/UiEvent.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

int UiEvent::AddListener(std::function<void()> listener) {
    // Ids only count up, so an old id cannot remove a listener added later.
    int id = nextId++;
    listeners.push_back({id, std::move(listener)});
    return id;
}

void UiEvent::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

void UiEvent::RemoveAllListeners() {
    listeners.clear();
}

void UiEvent::AddPersistentCall(Component& target, std::string operation) {
    persistentCalls.push_back({&target, std::move(operation)});
}

void UiEvent::Invoke() {
    // Copies, so that listeners may change the lists (or destroy the widget) while this runs.
    std::vector<PersistentCall> calls = persistentCalls;
    // A listener removed by an earlier one during this run is still called, as it remains in the
    // copy.
    std::vector<Listener> now = listeners;
    for (const PersistentCall& call : calls) {
        Component* c = call.target.Get();
        // A vanished target costs only its own call; the remaining ones still run.
        if (!c) {
            Log::Warning("a UI event calls \"" + call.operation + "\" on a component that no longer exists");
            continue;
        }
        c->CallOperation(call.operation);
    }
    for (const Listener& l : now)
        if (l.fn) l.fn();
}

}  // namespace engine
