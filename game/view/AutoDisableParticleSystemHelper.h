#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace game {

/// Takes a particle effect away once it has played out: from each enabling on, every 0.5 scaled
/// seconds it asks whether the particle system on its object (children included) is still alive,
/// and when it is not deactivates the object (`OnlyDeactivate`) or destroys it. A pooled copy is
/// only ever deactivated, since the pool hands it out again. An object without a particle system
/// counts as played out.
class AutoDisableParticleSystemHelper : public engine::Component {
    FORTRESS_COMPONENT(AutoDisableParticleSystemHelper)
  public:
    static constexpr float kCheckInterval = 0.5f;
    bool OnlyDeactivate = true;

    void OnEnable() override;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("OnlyDeactivate", OnlyDeactivate); }

  private:
    engine::TimedTask WatchParticles();
    std::vector<engine::ParticleSystem*> particles;  // scratch of each check, kept between checks
};

}  // namespace game
