/*
 * Polls the stored balance and rewrites the text only when it changes.
 */
#include "game/menus/CoinBalanceLabel.h"

#include <string>

#include "engine/Engine.h"
#include "game/level/GlobalValue.h"

namespace game {

void CoinBalanceLabel::Start() {
    if (!label) label = Object().GetComponent<engine::Text>();
    // Forces the first write, even for a balance equal to shownCoins.
    shown = false;
    Update();
}

void CoinBalanceLabel::Update() {
    if (!label) return;
    const int coins = GlobalValue::SavedCoins();
    if (shown && coins == shownCoins) return;
    label->text = std::to_string(coins);
    shownCoins = coins;
    shown = true;
}

}  // namespace game
