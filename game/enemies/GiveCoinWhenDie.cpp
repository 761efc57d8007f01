#include "game/enemies/GiveCoinWhenDie.h"

#include <string>

#include "game/enemies/FloatingTextManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"

namespace game {

int GiveCoinWhenDie::GiveCoin() {
    // A unit dies once; a second call in the same life would pay for a death twice.
    if (paid) return 0;
    paid = true;
    if (SoundManager* s = SoundManager::Instance()) SoundManager::PlaySfx(s->coinCollect);
    const int amount = engine::Random::Range(coinGiveMin, coinGiveMax);
    GlobalValue::AddCoins(amount);
    if (FloatingTextManager* texts = FloatingTextManager::Instance()) {
        const engine::Vec3 at = GetTransform().Position();
        texts->ShowText(std::to_string(amount), {0, 1}, engine::Rgba{1, 0.92156863f, 0.015686275f, 1},
                        {at.x, at.y}, -1);
    } else {
        engine::Log::Error("GiveCoinWhenDie: there is no FloatingTextManager to show the coins on");
    }
    return amount;
}

}  // namespace game
