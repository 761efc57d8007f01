#pragma once
#include <functional>

namespace game {

/// One coin purchase of the shop, the same for every row: the price checked against the stored
/// balance, then the coins taken and the goods given in one store transaction, synced to disk before
/// the row shows the new balance. A crash at any moment keeps both or neither.
class ShopPurchase {
  public:
    enum class Outcome {
        Bought,
        /// The balance is below the price; nothing was written.
        NotEnoughCoins,
        /// A negative price (a set-up fault); refused with an error line, nothing written.
        BadPrice,
        /// The store could not save the purchase; nothing of it was kept (the store says why).
        NotSaved,
    };

    /// Takes `price` coins and runs `give` (the store writes that hand over what was bought) as one
    /// transaction. `give` runs only once the balance is known to cover the price. The comparison
    /// is made before any subtraction, so no balance or price can overflow it.
    static Outcome Pay(int price, const std::function<void()>& give);
};

}  // namespace game
