/*
 * Keeps a registry of the living renderers, and remembers each one's layer index until its layer
 * name or the list of layers changes.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayers.h"

namespace engine {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
uint64_t nextSequence = 0;
}  // namespace

Renderer::Renderer() : sequence(++nextSequence) {
    auto& all = Registry();
    slot = all.size();
    all.push_back(this);
}

Renderer::~Renderer() {
    auto& all = Registry();
    // The last entry moves into the freed slot and learns its new index, so removal takes constant
    // time but breaks creation order; drawing sorts by sequence instead.
    all[slot] = all.back();
    all[slot]->slot = slot;
    all.pop_back();
}

void Renderer::VisitFields(FieldVisitor& v) {
    v.Field("sortingLayerName", sortingLayerName);
    v.Field("sortingOrder", sortingOrder);
}

int Renderer::SortingLayerIndex() const {
    if (cachedVersion != SortingLayers::Version() || cachedLayerName != sortingLayerName) {
        cachedLayer = SortingLayers::IndexOf(sortingLayerName);
        cachedLayerName = sortingLayerName;
        cachedVersion = SortingLayers::Version();
    }
    return cachedLayer;
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

}  // namespace engine
