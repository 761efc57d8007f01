#pragma once
#include <string>

namespace engine {
class Engine;
}
namespace game {
class SpawnSystemHelper;
}

namespace content {

/// The pooled effects of the area powers, registered as resources: the bolt that strikes an enemy,
/// the ice that encases a frozen one and the bubbling cloud over a poisoned one. The zones set how
/// long the ice and the cloud last; the bolt removes itself.
class PowerEffects {
  public:
    static constexpr const char* kLightning = "Power.LightningStrike";
    static constexpr const char* kIce = "Power.IceBlock";
    static constexpr const char* kPoison = "Power.PoisonCloud";
    /// Copies of each in the pool: a pass over a crowd hands out one per enemy.
    static constexpr int kCopies = 16;

    static void Register(engine::Engine& engine);
    static void AddToPool(game::SpawnSystemHelper& pool);
};

}  // namespace content
