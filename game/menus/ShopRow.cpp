/*
 * Compares the next price with the stored balance every frame, so a row follows coins spent or
 * earned elsewhere without being notified.
 */
#include "game/menus/ShopRow.h"

#include "game/level/GlobalValue.h"

namespace game {

bool ShopRow::Affordable() const {
    const int price = NextPrice();
    return price >= 0 && GlobalValue::SavedCoins() >= price;
}

void ShopRow::Update() {
    if (!priceFace) return;
    const engine::Rgba wanted = NextPrice() < 0 || Affordable() ? engine::Rgba{1, 1, 1, 1} : kDimmed;
    if (!(priceFace->color == wanted)) priceFace->color = wanted;
}

}  // namespace game
