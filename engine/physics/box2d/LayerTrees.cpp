#include "engine/physics/box2d/LayerTrees.h"

#include <limits>

namespace engine {

namespace {
/// A box nothing touches; the first box combined into it replaces it.
b2AABB EmptyBox() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    b2AABB b;
    b.lowerBound.Set(inf, inf);
    b.upperBound.Set(-inf, -inf);
    return b;
}
}  // namespace

LayerTrees::LayerTrees() {
    layerBounds.fill(EmptyBox());
}

int LayerTrees::CreateProxy(int layer, const b2AABB& aabb, void* part) {
    auto i = static_cast<size_t>(layer);
    ++counts[i];
    populated |= 1u << layer;
    Grow(layer, aabb);
    return trees[i].CreateProxy(aabb, part);
}

void LayerTrees::DestroyProxy(int layer, int proxy) {
    auto i = static_cast<size_t>(layer);
    trees[i].DestroyProxy(proxy);
    if (--counts[i] == 0) {
        populated &= ~(1u << layer);
        layerBounds[i] = EmptyBox();
    }
}

void LayerTrees::MoveProxy(int layer, int proxy, const b2AABB& aabb) {
    Grow(layer, aabb);
    trees[static_cast<size_t>(layer)].MoveProxy(proxy, aabb, b2Vec2_zero);
}

void LayerTrees::Grow(int layer, const b2AABB& aabb) {
    // The tree keeps each proxy in a box this much larger than the one it was given.
    b2AABB fat = aabb;
    const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
    fat.lowerBound -= margin;
    fat.upperBound += margin;
    layerBounds[static_cast<size_t>(layer)].Combine(fat);
    if (!hasBounds) {
        everBounds = aabb;
        hasBounds = true;
        return;
    }
    everBounds.Combine(aabb);
}

}  // namespace engine
