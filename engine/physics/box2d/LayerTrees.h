#pragma once
#include <box2d/b2_dynamic_tree.h>

#include <array>
#include <cstdint>

#include "engine/physics/Layers.h"

namespace engine {

/// One Box2D search tree per physics layer, beside the world's own broad phase, so that a query
/// filtered to some layers only walks the trees of those layers: a ray against the ground never
/// visits the crowd of units. Proxies carry a `ColliderBinding::Part*` as user data.
class LayerTrees {
  public:
    LayerTrees();
    int CreateProxy(int layer, const b2AABB& aabb, void* part);
    void DestroyProxy(int layer, int proxy);
    void MoveProxy(int layer, int proxy, const b2AABB& aabb);

    const b2DynamicTree& Tree(int layer) const { return trees[static_cast<size_t>(layer)]; }
    /// Layers that hold at least one proxy.
    uint32_t Populated() const { return populated; }
    /// A box around everything ever inserted; bounds unlimited rays and casts.
    bool HasBounds() const { return hasBounds; }
    const b2AABB& EverBounds() const { return everBounds; }
    /// Whether any fat box the tree of `layer` ever gave a proxy could touch `box`: when not, a
    /// query can leave that tree alone (its root's box lies inside these bounds).
    bool MayTouch(int layer, const b2AABB& box) const {
        return b2TestOverlap(layerBounds[static_cast<size_t>(layer)], box);
    }

  private:
    void Grow(const b2AABB& aabb);
    std::array<b2DynamicTree, Layers::Count> trees;
    std::array<b2AABB, Layers::Count> layerBounds{};
    std::array<int, Layers::Count> counts{};
    uint32_t populated = 0;
    bool hasBounds = false;
    b2AABB everBounds{};
};

}  // namespace engine
