#pragma once
#include <string>
#include <vector>

#include "engine/scene/Fields.h"
#include "game/archers/UpgradedCharacterParameter.h"

namespace content {

/// The wall's upgrade steps as the shop sells them: a price per step, how many steps, and the
/// fraction of the base health each adds.
struct WallUpgradeData {
    int price = 1000;
    int maxUpgrade = 5;
    float strongPerUpgrade = 0.2f;
    void VisitFields(engine::FieldVisitor& v) {
        v.Field("price", price);
        v.Field("maxUpgrade", maxUpgrade);
        v.Field("strongPerUpgrade", strongPerUpgrade);
    }
};

/// Spends stored coins between levels the way a careful player would in the shop: wall and archer
/// upgrade steps first, always the cheapest step still open, for as long as the coins pay for it;
/// then, with what is left, a pack of each boost item that has no charge left.
/// It buys through the shop's own rows (`ShopItemUpgrade`, `ShopCharacterUpgrade`), so a step costs
/// and gives exactly what a tap on the shop's buy button does, run settings' prices included.
class CampaignUpgrades {
  public:
    /// The shipped wall upgrade record (`assets/wall/upgrades.json`).
    static std::string WallPath();
    /// Reads and checks a wall upgrade record (price and steps not negative, a finite fraction).
    static bool ReadWall(const std::string& path, WallUpgradeData& data, std::string& error);

    CampaignUpgrades(WallUpgradeData wall, std::vector<game::UpgradedCharacterData> archers, int packSize = 5);
    /// The shipped records; archer types limited to `archerIds` (every type when empty). A record
    /// that cannot be read is logged and its upgrades are not offered.
    static CampaignUpgrades Shipped(const std::vector<std::string>& archerIds);

    /// Buys steps until the cheapest open one costs more than the stored coins, then packs of the
    /// boosts that have run out. Returns what was bought, as "Archer 2, double pack 1, wall 1";
    /// empty when nothing was.
    std::string BuyAffordable();

  private:
    WallUpgradeData wall;
    std::vector<game::UpgradedCharacterData> archers;
    int packSize;
};

}  // namespace content
