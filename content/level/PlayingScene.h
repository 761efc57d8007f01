#pragma once
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace content {

/// Resource names of the units the level scene fields when they are registered: the archer type on
/// the wall and the enemy kinds the campaign may name. The pool preloads every one that exists, so a
/// level never makes a copy in the middle of a wave.
struct PlayingRoster {
    /// The archer type standing on the wall (its upgrade ID).
    static constexpr const char* kWallArcher = "Archer";
    static std::string WallArcherResource();
    static std::string ArrowResource();
    static const std::vector<std::string>& EnemyKinds();
};

/// Builds the level scene that plays every level of the campaign ("Playing"): the battlefield with
/// the playing level's background, the wall (`TheFortrest`) with three archers on its walkway, the
/// spawn point on the right, the level controller, sound service (music "BattleTheme"), pool, wave
/// spawner, the HUD with its menus, the boost panel and the area-power buttons, the power zones
/// along the field, the extra archers (`ExtraArchers`: buy buttons, spawn points, wall slots), and
/// the level data of `campaignPath` (empty:
/// the shipped campaign). Units come from their registered templates; a kind that is not registered
/// is left out with a warning, so the scene plays with whatever units the game has.
void BuildPlayingScene(engine::Scene& scene);
void BuildPlayingScene(engine::Scene& scene, const std::string& campaignPath);

}  // namespace content
