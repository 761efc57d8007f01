#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

/// The components one frame hook (FixedUpdate, Update or LateUpdate) is called on: those whose type
/// has the hook and that are enabled on an active object, kept in creation order. The engine adds a
/// component when its OnEnable runs and removes it when its OnDisable does, so a frame never touches
/// the many that sit idle (effects waiting in pools, units long dead).
///
/// A walk goes through the members in creation order and reads the list again after each hook it
/// calls, so it ends exactly as a walk over every component would: a member enabled meanwhile is
/// called if it comes later in creation order, one disabled meanwhile is not, and components made
/// during the walk wait for the next one.
class FrameWalk {
  public:
    void Add(Component& c);
    void Remove(Component& c);
    size_t Size() const { return members.size(); }

    /// Calls `hook(c)` on each started member made no later than `lastMade` (a creation order).
    template <class Hook>
    void Run(uint64_t lastMade, Hook hook);

  private:
    /// The index of the first member made after `order`.
    size_t After(uint64_t order) const;

    std::vector<Component*> members;
    uint64_t changes = 0;
};

template <class Hook>
void FrameWalk::Run(uint64_t lastMade, Hook hook) {
    for (size_t i = 0; i < members.size();) {
        Component* c = members[i];
        // The members lie scattered over the heap, and the walk is mostly waiting for each one's
        // memory: ask for the next one while this one's hook runs.
        if (i + 1 < members.size()) __builtin_prefetch(members[i + 1]);
        const uint64_t order = c->creationOrder;
        if (order > lastMade) break;
        const uint64_t seen = changes;
        if (c->started && !c->destroyed) hook(*c);
        i = changes == seen ? i + 1 : After(order);
    }
}

}  // namespace engine
