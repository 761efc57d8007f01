#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

/// What a button (or a slider) calls. Two kinds of listener:
/// - persistent calls, a component and the name of one of its declared operations: designer data,
///   copied with templates (the reference follows into the copy), so a copied row's button calls
///   its own copy's component;
/// - run-time listeners, any `std::function`, added by code; they belong to the live object and are
///   not copied.
/// Persistent calls run first, then run-time listeners, in the order they were added. A listener may
/// add or remove listeners while the event runs; the change applies from the next call.
class UiEvent {
  public:
    struct PersistentCall {
        Ref<Component> target;
        std::string operation;
        void VisitFields(FieldVisitor& v) {
            v.Field("target", target);
            v.Field("operation", operation);
        }
    };

    std::vector<PersistentCall> persistentCalls;

    /// Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    void AddPersistentCall(Component& target, std::string operation);
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    void Invoke();
    void VisitFields(FieldVisitor& v) { v.Field("persistentCalls", persistentCalls); }

  private:
    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners;
    int nextId = 1;
};

}  // namespace engine
