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
    Grow(aabb);
    const int proxy = trees[i].CreateProxy(aabb, part);
    layerBounds[i].Combine(trees[i].GetFatAABB(proxy));
    return proxy;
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
    Grow(aabb);
    b2DynamicTree& tree = trees[static_cast<size_t>(layer)];
    // Only a proxy put back in the tree gets a new fat box; one that still fits keeps its own.
    if (tree.MoveProxy(proxy, aabb, b2Vec2_zero))
        layerBounds[static_cast<size_t>(layer)].Combine(tree.GetFatAABB(proxy));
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
