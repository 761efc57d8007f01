#pragma once
#include <box2d/b2_world_callbacks.h>

namespace engine {

struct PhysicsSettings;

/// Decides which solid fixture pairs Box2D resolves: the layer collision matrix, and never a
/// trigger (trigger contacts are found by the TriggerTracker for every kind of body alike).
class LayerContactFilter final : public b2ContactFilter {
  public:
    explicit LayerContactFilter(const PhysicsSettings& worldSettings) : settings(worldSettings) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  private:
    const PhysicsSettings& settings;
};

}  // namespace engine
