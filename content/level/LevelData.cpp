#include "content/level/LevelData.h"

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/loop/Engine.h"
#include "game/level/GameLevelSetup.h"

namespace content {

std::string CampaignPath() {
    return std::string(FORTRESS_ASSETS_DIR) + "/levels/campaign.json";
}

namespace {
/// "levels[2].Waves[0].enemy" names the entry by its index; say which level that is as well (levels
/// are numbered in order from 1).
std::string WithLevel(const engine::DataError& e) {
    std::string where = e.path;
    if (where.rfind("levels[", 0) == 0)
        where = "level " + std::to_string(std::atoi(where.c_str() + 7) + 1) + " (" + where + ")";
    return e.file + ": " + (where.empty() ? "" : where + ": ") + e.reason;
}
}  // namespace

bool ReadCampaign(const std::string& path, CampaignData& campaign, std::string& error) {
    engine::DataError err;
    auto resolve = [](const std::string& name, engine::RefBase& ref) {
        engine::Engine& e = engine::Engine::Current();
        if (!e.HasResource(name)) return false;
        ref.Rebind({e.LoadResource(name), nullptr});
        return true;
    };
    CampaignData read;
    if (!engine::DataFile::Load(path, read, err, resolve)) {
        error = WithLevel(err);
        return false;
    }
    std::vector<int> numbers;
    for (const auto& l : read.levels) numbers.push_back(l.level);
    std::string numbering;
    if (!game::GameLevelSetup::CheckNumbering(numbers, numbering)) {
        error = path + ": " + numbering;
        return false;
    }
    campaign = std::move(read);
    return true;
}

engine::SceneObject& BuildLevelData(engine::Scene& scene, const std::string& path) {
    engine::SceneObject& root = scene.CreateObject("GameLevelSetup");
    auto& setup = root.AddComponent<game::GameLevelSetup>();
    CampaignData campaign;
    std::string error;
    if (!ReadCampaign(path, campaign, error)) {
        engine::Log::Error("level data refused: " + error);
        return root;
    }
    for (auto& level : campaign.levels) {
        engine::SceneObject& child = root.CreateChild("Level " + std::to_string(level.level));
        auto& entry = child.AddComponent<game::LevelWave>();
        static_cast<game::LevelWaveData&>(entry) = level;
        setup.levelWaves.emplace_back(&entry);
    }
    return root;
}

}  // namespace content
