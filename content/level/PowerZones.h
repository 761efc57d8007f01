#pragma once
#include <vector>

#include "engine/scene/Scene.h"

namespace game {
class AffectZoneManager;
}

namespace content {

/// Where a level's strike zones lie: stretches of the ground the enemies walk through.
struct PowerZoneOptions {
    /// Height of the ground line the zones stand on.
    float groundY = -2.4f;
    /// Centre of each zone along the field, left to right.
    std::vector<float> centres = {1.5f, 6.5f, 11.5f, 16.5f};
    /// Size of each zone, from the ground up.
    float width = 3.6f;
    float height = 3.2f;
};

/// Builds the level's area powers into `scene`: an "Area Powers" object with the `AffectZoneManager`
/// and one zone per centre as its children ("Zone 1", "Zone 2", ...). Each zone is a trigger box
/// standing on the ground, with its damage, pooled effects and sounds set, a highlight in the colour of
/// the power being placed with that power's mark over it (shown while a pick runs), and the power's
/// weather over it while it works: a storm cloud and flashes, drifting snow and frost, or a poison
/// mist. The pooled effects come from `PowerEffects`, which must be registered and in the pool.
game::AffectZoneManager& BuildPowerZones(engine::Scene& scene, const PowerZoneOptions& options = {});

}  // namespace content
