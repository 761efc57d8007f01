/*
 * Gives the power and archer helpers one try each per frame while the level is playing, counting
 * their successes, then presses at most one boost if enough spawned enemies are active.
 */
#include "game/level/Autopilot.h"

#include "game/archers/BoostItemUI.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/LevelEnemyManager.h"

namespace game {

int Autopilot::EnemiesOnField() {
    auto* waves = LevelEnemyManager::Instance();
    if (!waves) return 0;
    int alive = 0;
    // Null references and inactive units are skipped, so the result can be smaller than the list.
    for (const auto& unit : waves->listEnemySpawned)
        if (unit && unit->ActiveInHierarchy()) ++alive;
    return alive;
}

void Autopilot::Update() {
    auto* gm = GameManager::Instance();
    if (!gm || gm->State != GameState::Playing) return;
    if (usePowers && powers.TryUse()) ++powersUsed;
    if (useArchers && archers.TryPlace()) ++archersPlaced;
    PressBoost();
}

void Autopilot::PressBoost() {
    auto* boosts = BoostItemUI::Instance();
    if (!boosts || EnemiesOnField() < crowd) return;
    using Boost = BoostItemUI::Boost;
    // An elemental period blocks the other elemental boost; the panel would refuse the press anyway.
    bool elemental = boosts->IsRunning(Boost::PoisonArrow) || boosts->IsRunning(Boost::FreezeArrow);
    // A boost that is running or out of stock passes the turn on: with double arrow running, no
    // poison in stock and two freezes left, freeze is pressed, unless an elemental boost is
    // running.
    if (!boosts->IsRunning(Boost::DoubleArrow) && GlobalValue::ItemDoubleArrow() > 0) {
        boosts->ActiveDoubleArror();
        ++boostsUsed;
    } else if (!elemental && GlobalValue::ItemPoison() > 0) {
        boosts->ActivePoisonArrow();
        ++boostsUsed;
    } else if (!elemental && GlobalValue::ItemFreeze() > 0) {
        boosts->ActiveFrezzeArrow();
        ++boostsUsed;
    }
}

}  // namespace game
