#include "engine/scene/Handle.h"

namespace engine {

std::vector<uint32_t>& HandleTable::generations() {
    static std::vector<uint32_t> g{0};
    return g;
}
std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> f;
    return f;
}

HandleTable::Id HandleTable::Acquire() {
    auto& gens = generations();
    auto& free = freeList();
    if (!free.empty()) {
        uint32_t index = free.back();
        free.pop_back();
        return {index, gens[index]};
    }
    gens.push_back(1);
    return {static_cast<uint32_t>(gens.size() - 1), 1};
}

void HandleTable::Release(Id id) {
    if (!IsAlive(id)) return;
    generations()[id.index]++;
    freeList().push_back(id.index);
}

}  // namespace engine
