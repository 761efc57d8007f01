/*
 * Pays out experience once per enabling: the flag is set before the draw, so without a GameManager
 * the payout is lost, yet the amount is returned.
 */
#include "game/enemies/GiveExpWhenDie.h"

#include "game/level/GameManager.h"

namespace game {

int GiveExpWhenDie::GiveExp() {
    if (given) return 0;
    given = true;
    const int amount = engine::Random::Range(expMin, expMax);
    if (GameManager* gm = GameManager::Instance())
        gm->AddExp(amount, &GetTransform());
    else
        engine::Log::Error("GiveExpWhenDie: there is no GameManager to give the experience to");
    return amount;
}

}  // namespace game
