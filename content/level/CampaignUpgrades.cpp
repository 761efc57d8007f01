#include "content/level/CampaignUpgrades.h"

#include <cmath>
#include <map>

#include "content/archers/ArcherUpgrades.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/GlobalValue.h"

namespace content {

std::string CampaignUpgrades::WallPath() {
    return std::string(FORTRESS_ASSETS_DIR) + "/wall/upgrades.json";
}

bool CampaignUpgrades::ReadWall(const std::string& path, WallUpgradeData& data, std::string& error) {
    engine::DataError err;
    WallUpgradeData read;
    if (!engine::DataFile::Load(path, read, err)) {
        error = err.file + ": " + (err.path.empty() ? "" : err.path + ": ") + err.reason;
        return false;
    }
    if (read.price < 0 || read.maxUpgrade < 0) {
        error = path + ": " + (read.price < 0 ? "price" : "maxUpgrade") + ": must not be negative";
        return false;
    }
    if (read.maxUpgrade > 1000) {
        error = path + ": maxUpgrade: must be at most 1000";
        return false;
    }
    if (!std::isfinite(read.strongPerUpgrade) || read.strongPerUpgrade < 0) {
        error = path + ": strongPerUpgrade: must be a finite fraction of 0 or more";
        return false;
    }
    data = read;
    return true;
}

CampaignUpgrades::CampaignUpgrades(WallUpgradeData wallData, std::vector<game::UpgradedCharacterData> types)
    : wall(wallData), archers(std::move(types)) {}

CampaignUpgrades CampaignUpgrades::Shipped(const std::vector<std::string>& archerIds) {
    WallUpgradeData wall;
    std::string error;
    if (!ReadWall(WallPath(), wall, error)) {
        engine::Log::Error("wall upgrades refused: " + error);
        wall.maxUpgrade = 0;
    }
    std::vector<game::UpgradedCharacterData> types, chosen;
    if (!ArcherUpgrades::ReadFolder(ArcherUpgrades::Folder(), types, error))
        engine::Log::Error("archer upgrades refused: " + error);
    for (auto& t : types) {
        bool wanted = archerIds.empty();
        for (const auto& id : archerIds) wanted = wanted || id == t.ID;
        if (wanted) chosen.push_back(t);
    }
    return CampaignUpgrades(wall, std::move(chosen));
}

std::string CampaignUpgrades::BuyAffordable() {
    // The records read and write the store themselves; they need an object to live on meanwhile.
    engine::SceneObject& holder = engine::Engine::Current().ActiveScene().CreateObject("Upgrade Shopper");
    std::vector<game::UpgradedCharacterParameter*> records;
    for (const auto& t : archers) records.push_back(&ArcherUpgrades::Attach(holder, t));

    std::map<std::string, int> bought;
    // A purchase is saved whole or not at all; one that cannot be saved ends the shopping, and a price of
    // 0 with a huge number of steps still ends after this many.
    constexpr int maxPurchases = 1000;
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    for (int purchase = 0; purchase < maxPurchases; ++purchase) {
        const int coins = game::GlobalValue::SavedCoins();
        int cheapest = -1;  // -1: the wall; else an archer record
        int price = -1;
        if (game::GlobalValue::UpgradeStrongWall() < wall.maxUpgrade) price = wall.price;
        for (size_t i = 0; i < records.size(); ++i)
            if (const game::UpgradeStep* step = records[i]->NextStep())
                if (price < 0 || step->price < price) {
                    price = step->price;
                    cheapest = static_cast<int>(i);
                }
        if (price < 0 || price > coins) break;
        const bool saved = store.WriteTogether([&] {
            game::GlobalValue::SetSavedCoins(coins - price);
            if (cheapest < 0) {
                game::GlobalValue::SetUpgradeStrongWall(game::GlobalValue::UpgradeStrongWall() + 1);
                game::GlobalValue::SetStrongWallExtra(game::GlobalValue::StrongWallExtra() +
                                                      wall.strongPerUpgrade);
            } else {
                records[static_cast<size_t>(cheapest)]->UpgradeCharacter();
            }
        });
        if (!saved) break;
        ++bought[cheapest < 0 ? std::string("wall") : records[static_cast<size_t>(cheapest)]->ID];
    }
    engine::Destroy(holder);
    std::string text;
    for (const auto& [name, count] : bought)
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
    return text;
}

}  // namespace content
