#include "engine/physics/box2d/LayerTrees.h"

namespace engine {

int LayerTrees::CreateProxy(int layer, const b2AABB& aabb, void* part) {
    auto i = static_cast<size_t>(layer);
    ++counts[i];
    populated |= 1u << layer;
    Grow(aabb);
    return trees[i].CreateProxy(aabb, part);
}

void LayerTrees::DestroyProxy(int layer, int proxy) {
    auto i = static_cast<size_t>(layer);
    trees[i].DestroyProxy(proxy);
    if (--counts[i] == 0) populated &= ~(1u << layer);
}

void LayerTrees::MoveProxy(int layer, int proxy, const b2AABB& aabb) {
    Grow(aabb);
    trees[static_cast<size_t>(layer)].MoveProxy(proxy, aabb, b2Vec2_zero);
}

void LayerTrees::Grow(const b2AABB& aabb) {
    if (!hasBounds) {
        everBounds = aabb;
        hasBounds = true;
        return;
    }
    everBounds.Combine(aabb);
}

}  // namespace engine
