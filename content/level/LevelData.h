#pragma once
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/level/LevelWave.h"

namespace content {

/// A campaign file: the levels in order. Unit templates are named by their resource names.
struct CampaignData {
    std::vector<game::LevelWaveData> levels;
    void VisitFields(engine::FieldVisitor& v) { v.Field("levels", levels); }
};

/// Reads a campaign file and checks it whole: valid JSON of the level fields, every unit template
/// known, levels numbered 1 to n in order. On a fault nothing is returned and `error` names the file,
/// the level, the field and the reason.
bool ReadCampaign(const std::string& path, CampaignData& campaign, std::string& error);

/// Builds the "GameLevelSetup" object with one "Level N" child per level. A campaign that cannot be
/// read leaves the object without levels (every level then has no waves) and logs the error.
engine::SceneObject& BuildLevelData(engine::Scene& scene, const std::string& path);

/// The shipped campaign.
std::string CampaignPath();

}  // namespace content
