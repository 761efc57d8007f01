#pragma once
#include <vector>

#include "content/level/CampaignUpgrades.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "game/archers/UpgradedCharacterParameter.h"

namespace game {
class ShopManager;
class NotEnoughCoins;
}  // namespace game

namespace content {

/// What the shop offers: the wall's steps, the archer types and their steps, and the boost packs.
struct ShopStock {
    WallUpgradeData wall;
    std::vector<game::UpgradedCharacterData> archers;
    /// Charges per pack, one entry per boost item (double, poison, freeze).
    int packSize = 5;
    /// The shipped records (`assets/wall/upgrades.json`, `assets/archers/`); a record that cannot be
    /// read is logged and left out of the shop.
    static ShopStock Shipped();
};

/// The shop as one overlay panel: tabs across the top (wall, archers, boosts, coins), a page per tab
/// with a card per row, the coin balance top right, Back top left, and the not-enough-coins popup.
/// The coin page and the popup hold the rewarded-video row, which needs the ad services
/// (`AddAdServices`) in the scene or kept from an earlier one.
struct ShopPanel {
    engine::SceneObject* root = nullptr;
    game::ShopManager* manager = nullptr;
    /// Bound by whoever opens the shop (the main menu closes it).
    engine::Button* back = nullptr;
    game::NotEnoughCoins* notEnoughCoins = nullptr;

    /// Builds the panel under `canvas` (a canvas or a widget covering it), shown.
    static ShopPanel Build(engine::SceneObject& canvas, const ShopStock& stock);
    /// The shop's own pictures (the step dots); adding them twice does nothing.
    static void RegisterArt();
};

/// "ShopDemo": the shop alone over the menu's sky, with the run settings, the sound service and the
/// ad services.
void BuildShopDemoScene(engine::Scene& scene);

}  // namespace content
