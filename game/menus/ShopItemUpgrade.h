#pragma once
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/ShopRow.h"

namespace game {

/// The shop's wall upgrade row. Each step bought adds `StrongPerUpgrade` of the wall's base health
/// (the wall reads the stored fraction when a level starts) and raises the wall's level; all steps
/// cost the same. Every label and widget is optional.
class ShopItemUpgrade : public ShopRow {
    FORTRESS_COMPONENT(ShopItemUpgrade)
  public:
    std::string itemName = "ITEM NAME";
    std::string infor = "information for item";
    /// Number of steps that can be bought.
    int maxUpgrade = 5;
    /// One dot per step; dots past `maxUpgrade` are hidden.
    std::vector<engine::Ref<engine::Image>> upgradeDots;
    engine::SpriteRef dotImageOn, dotImageOff;
    engine::Ref<engine::Text> nameTxt, inforTxt, coinTxt;
    /// Price of one step; the run settings' `upgradeFortressPrice` replaces it while they exist.
    int coinPrice = 1;
    engine::Ref<engine::Button> upgradeButton;
    /// Fraction of the wall's base health added per step.
    float StrongPerUpgrade = 0.2f;
    /// The wall as bought so far: `wallPicture` shows the entry of `wallLevelPictures` for the
    /// steps bought (the last one beyond the list). Optional.
    engine::Ref<engine::Image> wallPicture;
    std::vector<engine::SpriteRef> wallLevelPictures;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;

    /// Buys one step. Refused (the not-enough-coins sound, an error line naming the balance, the
    /// popup when a rewarded video is ready) when the coins do not cover the price; nothing at all
    /// once every step is bought, whoever calls it.
    void Upgrade() { Buy(); }
    bool Buy() override;
    /// Dots, price label, button and picture from the stored step count.
    void UpdateStatus();
    /// Dot i on when i < n, hidden when i >= maxUpgrade.
    void SetDots(int n);

    /// The step price in force: the run settings' when they exist, else `coinPrice`.
    int Price() const;
    int NextPrice() const override;
};

}  // namespace game
