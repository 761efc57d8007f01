#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Vec.h"
#include "engine/physics/Layers.h"

namespace engine {

/// The world-wide physics settings: gravity, what queries see, and the layer collision matrix.
struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    /// Row i: the layers that collide with layer i. Kept symmetric.
    std::array<uint32_t, Layers::Count> collisionMasks = AllCollide();

    bool Collides(int a, int b) const { return (collisionMasks[Index(a)] >> Index(b)) & 1u; }
    void SetIgnore(int a, int b, bool ignore) {
        int i = Index(a), j = Index(b);
        if (ignore) {
            collisionMasks[i] &= ~(1u << j);
            collisionMasks[j] &= ~(1u << i);
        } else {
            collisionMasks[i] |= 1u << j;
            collisionMasks[j] |= 1u << i;
        }
    }

  private:
    static size_t Index(int layer) { return static_cast<size_t>(Layers::Sanitize(layer)); }
    static std::array<uint32_t, Layers::Count> AllCollide() {
        std::array<uint32_t, Layers::Count> m{};
        m.fill(0xFFFFFFFFu);
        return m;
    }
};

}  // namespace engine
