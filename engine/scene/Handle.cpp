/*
 * Hands out handle slots, reusing the last released first and never slot 0, which stands for the
 * empty handle.
 */
#include "engine/scene/Handle.h"

namespace engine {

HandleTable::Id HandleTable::Acquire() {
    auto& gens = generationOf;
    auto& free = freeSlots;
    if (!free.empty()) {
        uint32_t index = free.back();
        free.pop_back();
        return {index, gens[index]};
    }
    gens.push_back(1);
    return {static_cast<uint32_t>(gens.size() - 1), 1};
}

void HandleTable::Release(Id id) {
    // A second release would list the slot twice.
    if (!IsAlive(id)) return;
    generationOf[id.index]++;
    freeSlots.push_back(id.index);
}

}  // namespace engine
