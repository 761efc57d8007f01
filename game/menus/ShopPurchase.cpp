/*
 * Checks price and balance first, then hands the coin deduction and the caller's writes to the
 * store as one unit.
 */
#include "game/menus/ShopPurchase.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/GlobalValue.h"

namespace game {

ShopPurchase::Outcome ShopPurchase::Pay(int price, const std::function<void()>& give) {
    // Must precede the balance check: a price of -5 would pass it and add 5 coins. A price of 0 is
    // accepted, even with an empty balance.
    if (price < 0) {
        engine::Log::Error("Shop: refused a purchase at a negative price (" + std::to_string(price) + ")");
        return Outcome::BadPrice;
    }
    const int coins = GlobalValue::SavedCoins();
    if (coins < price) return Outcome::NotEnoughCoins;
    const bool saved = engine::KeyValueStore::Current().WriteTogether([&] {
        GlobalValue::SetSavedCoins(coins - price);  // coins >= price >= 0: cannot overflow
        give();
    });
    if (saved) return Outcome::Bought;
    engine::Log::Error("Shop: the purchase could not be saved; no coins were taken");
    return Outcome::NotSaved;
}

}  // namespace game
