#pragma once
#include <string>

#include "engine/ui/Text.h"
#include "game/menus/ShopRow.h"

namespace game {

/// The shop's row for one boost item: a pack of `rewardedUnit` charges for `coinPrice` coins. The
/// owned charges are shown again each time the row is shown. Every label is optional.
class ShopItemReward : public ShopRow {
    FORTRESS_COMPONENT(ShopItemReward)
  public:
    enum class ItemType { DoubleArrow = 0, Posion = 1, Freeze = 2 };

    std::string itemName = "ITEM NAME";
    ItemType itemType = ItemType::DoubleArrow;
    /// Charges added per purchase.
    int rewardedUnit = 1;
    engine::Ref<engine::Text> nameTxt, rewardedAmountTxt, currentAmountTxt, coinTxt;
    /// Price of one pack; the run settings' price of the item replaces it while they exist.
    int coinPrice = 1;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void OnEnable() override;
    void Start() override;

    /// Buys one pack when the coins cover it; otherwise the not-enough-coins sound, and the popup
    /// when a rewarded video is ready.
    void UseCoin() { Buy(); }
    bool Buy() override;
    /// "current: " and the charges owned.
    void UpdateAmount();

    /// The pack price in force: the run settings' when they exist, else `coinPrice`.
    int Price() const;
    int NextPrice() const override { return Price(); }

    /// The stored charges of an item kind.
    static int Charges(ItemType type);
    static void SetCharges(ItemType type, int charges);
};

}  // namespace game
