/*
 * Loads the wall and archer upgrade records and spends stored coins on them through the shop's row
 * components. Shipped reads the records from the assets and passes them to the constructor;
 * BuyAffordable puts matching rows on a temporary scene object, buys from them and destroys the
 * object again. It therefore needs a current engine with an active scene. The purchase logic and
 * prices stay in the rows, and this code only chooses which row buys next.
 */
#include "content/level/CampaignUpgrades.h"

#include <cmath>
#include <map>

#include "content/archers/ArcherUpgrades.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "game/level/GlobalValue.h"
#include "game/menus/ShopCharacterUpgrade.h"
#include "game/menus/ShopItemReward.h"
#include "game/menus/ShopItemUpgrade.h"

namespace content {

std::string CampaignUpgrades::WallPath() {
    return std::string(FORTRESS_ASSETS_DIR) + "/wall/upgrades.json";
}

bool CampaignUpgrades::ReadWall(const std::string& path, WallUpgradeData& data, std::string& error) {
    engine::DataError err;
    // Everything is read and checked in a local copy, so `data` keeps its old values whenever
    // false is returned.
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
    // The finite test is needed besides the comparison: NaN < 0 is false, so a NaN would pass the
    // second half alone.
    if (!std::isfinite(read.strongPerUpgrade) || read.strongPerUpgrade < 0) {
        error = path + ": strongPerUpgrade: must be a finite fraction of 0 or more";
        return false;
    }
    data = read;
    return true;
}

CampaignUpgrades::CampaignUpgrades(WallUpgradeData wallData, std::vector<game::UpgradedCharacterData> types,
                                   int packCharges)
    : wall(wallData), archers(std::move(types)), packSize(packCharges) {}

CampaignUpgrades CampaignUpgrades::Shipped(const std::vector<std::string>& archerIds) {
    WallUpgradeData wall;
    std::string error;
    if (!ReadWall(WallPath(), wall, error)) {
        engine::Log::Error("wall upgrades refused: " + error);
        // A refused read leaves `wall` at its defaults, which include 5 steps. Setting the count
        // to 0 keeps those from being sold in place of the record.
        wall.maxUpgrade = 0;
    }
    std::vector<game::UpgradedCharacterData> types, chosen;
    if (!ArcherUpgrades::ReadFolder(ArcherUpgrades::Folder(), types, error))
        engine::Log::Error("archer upgrades refused: " + error);
    for (auto& t : types) {
        // With an empty list every type starts out wanted. Otherwise one matching id is enough,
        // and an id that matches no type has no effect.
        bool wanted = archerIds.empty();
        for (const auto& id : archerIds) wanted = wanted || id == t.ID;
        if (wanted) chosen.push_back(t);
    }
    return CampaignUpgrades(wall, std::move(chosen));
}

std::string CampaignUpgrades::BuyAffordable() {
    // The shop's own rows, without their widgets: a purchase here is the one a tap makes.
    engine::SceneObject& holder = engine::Engine::Current().ActiveScene().CreateObject("Upgrade Shopper");
    // The pointers refer to components on `holder`, so the list is usable only until the holder is
    // destroyed.
    std::vector<std::pair<game::ShopRow*, std::string>> rows;  // a row and its name in the summary
    auto& wallRow = holder.AddComponent<game::ShopItemUpgrade>();
    wallRow.maxUpgrade = wall.maxUpgrade;
    wallRow.coinPrice = wall.price;
    wallRow.StrongPerUpgrade = wall.strongPerUpgrade;
    rows.emplace_back(&wallRow, "wall");
    for (const auto& t : archers) {
        auto& archerRow = holder.AddComponent<game::ShopCharacterUpgrade>();
        archerRow.characterID = &ArcherUpgrades::Attach(holder, t);
        rows.emplace_back(&archerRow, t.ID);
    }

    std::map<std::string, int> bought;
    // A price of 0 with a huge number of steps still ends after this many purchases.
    constexpr int maxPurchases = 1000;
    for (int purchase = 0; purchase < maxPurchases; ++purchase) {
        const std::pair<game::ShopRow*, std::string>* cheapest = nullptr;
        for (const auto& row : rows) {
            // A negative price rules a row out. The comparison is strict, so on equal prices the
            // earlier row wins, and the wall comes first. Prices are asked anew each round because
            // a purchase can change them.
            const int price = row.first->NextPrice();
            if (price >= 0 && (!cheapest || price < cheapest->first->NextPrice())) cheapest = &row;
        }
        // Every other open row costs at least as much as the cheapest, so once that one is out of
        // reach the search can end.
        if (!cheapest || !cheapest->first->Affordable()) break;
        if (!cheapest->first->Buy()) break;  // not saved: the store has said why
        ++bought[cheapest->second];
    }
    // With what is left, a pack of each boost that has run out, as a player restocks an empty slot.
    using Item = game::ShopItemReward::ItemType;
    const std::pair<Item, const char*> packs[] = {
        {Item::DoubleArrow, "double pack"}, {Item::Posion, "poison pack"}, {Item::Freeze, "freeze pack"}};
    // The order of the list decides which pack is bought first when the coins do not cover them
    // all. At most one pack of each kind is bought per call.
    for (const auto& [type, name] : packs) {
        if (game::ShopItemReward::Charges(type) > 0) continue;
        auto& pack = holder.AddComponent<game::ShopItemReward>();
        pack.itemType = type;
        pack.rewardedUnit = packSize;
        if (pack.Affordable() && pack.Buy()) ++bought[name];
    }
    engine::Destroy(holder);
    std::string text;
    // The map yields its names in sorted order, so the summary does not depend on the order of
    // purchase.
    for (const auto& [name, count] : bought)
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(count);
    return text;
}

}  // namespace content
