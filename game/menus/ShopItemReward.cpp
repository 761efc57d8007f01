/*
 * Sells packs of boost charges: the item type picks both the stored counter and the price, and the
 * payment runs through ShopPurchase::Pay. Start writes the labels that stay fixed, while the owned
 * count is redrawn on enabling, at start and after a successful purchase. Balance and charges live
 * in GlobalValue, so the row keeps no count of its own.
 */
#include "game/menus/ShopItemReward.h"

#include "engine/localization/LocalizeStringEvent.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"
#include "game/menus/GameMode.h"
#include "game/menus/NotEnoughCoins.h"
#include "game/menus/ShopPurchase.h"

namespace game {

void ShopItemReward::VisitFields(engine::FieldVisitor& v) {
    ShopRow::VisitFields(v);
    v.Field("itemName", itemName);
    v.Field("itemType", itemType);
    v.Field("rewardedUnit", rewardedUnit);
    v.Field("nameTxt", nameTxt);
    v.Field("rewardedAmountTxt", rewardedAmountTxt);
    v.Field("currentAmountTxt", currentAmountTxt);
    v.Field("coinTxt", coinTxt);
    v.Field("coinPrice", coinPrice);
}

void ShopItemReward::DeclareOperations(engine::Operations& ops) {
    ops.Add("UseCoin", &ShopItemReward::UseCoin);
}

// The double arrow leaves the switch and shares the final return, so a value outside the three
// kinds also reads its counter. SetCharges falls through the same way, which keeps reads and
// writes on one counter.
int ShopItemReward::Charges(ItemType type) {
    switch (type) {
        case ItemType::Posion: return GlobalValue::ItemPoison();
        case ItemType::Freeze: return GlobalValue::ItemFreeze();
        case ItemType::DoubleArrow: break;
    }
    return GlobalValue::ItemDoubleArrow();
}

void ShopItemReward::SetCharges(ItemType type, int charges) {
    switch (type) {
        case ItemType::Posion: return GlobalValue::SetItemPoison(charges);
        case ItemType::Freeze: return GlobalValue::SetItemFreeze(charges);
        case ItemType::DoubleArrow: break;
    }
    GlobalValue::SetItemDoubleArrow(charges);
}

int ShopItemReward::Price() const {
    const GameMode* settings = GameMode::Instance();
    if (!settings) return coinPrice;
    switch (itemType) {
        case ItemType::Posion: return settings->poisonArrowPrice;
        case ItemType::Freeze: return settings->freezeArrowPrice;
        case ItemType::DoubleArrow: break;
    }
    return settings->doubleArrowPrice;
}

void ShopItemReward::OnEnable() {
    UpdateAmount();
}

void ShopItemReward::Start() {
    UpdateAmount();
    // The field now holds the price in force, so Price() keeps answering with it if the settings
    // go away later.
    coinPrice = Price();
    if (rewardedAmountTxt)
        engine::LocalizeStringEvent::Bind(*rewardedAmountTxt, "hud.count", {std::to_string(rewardedUnit)});
    if (coinTxt) coinTxt->text = std::to_string(coinPrice);
    if (nameTxt) engine::LocalizeStringEvent::Bind(*nameTxt, itemName);
}

void ShopItemReward::UpdateAmount() {
    if (currentAmountTxt)
        engine::LocalizeStringEvent::Bind(*currentAmountTxt, "shop.owned", {std::to_string(Charges(itemType))});
}

bool ShopItemReward::Buy() {
    // The charges are read inside the callback, so the new total (3 owned and a pack of 5 give 8)
    // is stored in the same transaction as the coins.
    const ShopPurchase::Outcome outcome = ShopPurchase::Pay(
        Price(), [&] { SetCharges(itemType, GlobalValue::SaturatingAdd(Charges(itemType), rewardedUnit)); });
    if (outcome == ShopPurchase::Outcome::Bought) {
        UpdateAmount();
        if (SoundManager* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->soundPurchased);
        return true;
    }
    if (outcome == ShopPurchase::Outcome::NotEnoughCoins) {
        if (SoundManager* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->soundNotEnoughCoin);
        NotEnoughCoins::OfferIfVideoReady();
    }
    // A bad price or a failed save ends here without sound or popup; Pay has already logged it.
    return false;
}

}  // namespace game
