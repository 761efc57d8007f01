/*
 * Runs a slot that sells a chain of archers one step at a time. Start checks the chain, shows a
 * preset archer if there is one and begins the repeating icon refresh. A tap buys the entry after
 * currentPlayer, moves that index on, shows the new archer and refreshes the icons at once. The
 * icons, the tap and the start-up report all rely on PriceOf, whose −1 means that the step cannot
 * be bought.
 */
#include "game/archers/AddAndUpgradePlayer.h"

#include <string>

#include "engine/core/Log.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/level/GameManager.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace game {

void AddAndUpgradePlayer::VisitFields(engine::FieldVisitor& v) {
    v.Field("beginPlayer", beginPlayer);
    v.Field("addIcon", addIcon);
    v.Field("upgradeIcon", upgradeIcon);
    v.Field("upgradeFX", upgradeFX);
    v.Field("Players", Players);
}

void AddAndUpgradePlayer::DeclareOperations(engine::Operations& ops) {
    ops.Add("CheckStatus", &AddAndUpgradePlayer::CheckStatus);
}

void AddAndUpgradePlayer::Start() {
    if (Players.empty()) {
        engine::Log::Error("No player in " + Object().name);
        CheckStatus();  // nothing to sell: both icons off
        SetEnabled(false);
        return;
    }
    // Must run before the start archer is shown: it sets `unusable`, which keeps a start index
    // past the chain's end out of currentPlayer.
    ReportBrokenChain();
    if (beginPlayer > 0 && !unusable) {
        currentPlayer = beginPlayer;
        SetPlayer();
    }
    CheckStatus();
    InvokeRepeating("CheckStatus", 0.2f, 0.2f);
}

void AddAndUpgradePlayer::ReportBrokenChain() {
    const int count = static_cast<int>(Players.size());
    // With 3 archers, a start of 3 or more marks the slot unusable for good. A missing record
    // further down is just logged.
    if (beginPlayer >= count) {
        engine::Log::Error("archers: the slot \"" + Object().name + "\" starts at archer " +
                           std::to_string(beginPlayer) + " of a chain of " + std::to_string(count) +
                           "; it stays empty and cannot be bought");
        unusable = true;
    }
    for (int i = 0; i < count; ++i)
        if (PriceOf(i) < 0)
            engine::Log::Error("archers: archer " + std::to_string(i) + " of the slot \"" + Object().name +
                               "\" is missing or has no upgrade record; that step cannot be bought");
}

int AddAndUpgradePlayer::PriceOf(int index) const {
    if (index < 0 || index >= static_cast<int>(Players.size())) return -1;
    const Player_Archer* archer = Players[static_cast<size_t>(index)].Get();
    const UpgradedCharacterParameter* record = archer ? archer->upgradedCharacterID.Get() : nullptr;
    // A price of 0 is a free step; a negative one counts as no record.
    return record && record->price >= 0 ? record->price : -1;
}

bool AddAndUpgradePlayer::NextAffordable() const {
    const GameManager* gm = GameManager::Instance();
    // An empty slot has −1 here, so its next step is entry 0. At entry 2 of a chain of 3 the next
    // is entry 3, which PriceOf turns down, so the last archer offers no upgrade.
    const int price = PriceOf(currentPlayer + 1);
    return !unusable && gm && price >= 0 && gm->currentExp >= price;
}

void AddAndUpgradePlayer::CheckStatus() {
    const bool affordable = NextAffordable();
    if (addIcon) addIcon->SetActive(currentPlayer == -1 && affordable);
    if (upgradeIcon) upgradeIcon->SetActive(currentPlayer >= 0 && affordable);
}

void AddAndUpgradePlayer::TouchEvent() {
    GameManager* gm = GameManager::Instance();
    if (!IsActiveAndEnabled() || !gm || gm->State != GameState::Playing) return;
    const bool iconShown = (addIcon && addIcon->ActiveSelf()) || (upgradeIcon && upgradeIcon->ActiveSelf());
    // The icons may be up to one refresh old: the experience is checked again as it is taken.
    const int price = PriceOf(currentPlayer + 1);
    // SpendExp is tested last, so experience is taken only when the other conditions hold, and the
    // archer changes only once it is paid for.
    if (!iconShown || unusable || price < 0 || !gm->SpendExp(price)) return;
    currentPlayer += 1;
    SetPlayer();
    if (const SoundManager* sound = SoundManager::Instance())
        SoundManager::PlaySfx(currentPlayer == 0 ? sound->soundAddArcher : sound->soundUpgradeArcher);
    CheckStatus();
}

void AddAndUpgradePlayer::SetPlayer() {
    // Hiding the whole chain first leaves at most one of its archers active, whichever was shown
    // before.
    for (const auto& archer : Players)
        if (archer) archer->Object().SetActive(false);
    if (currentPlayer >= 0 && currentPlayer < static_cast<int>(Players.size()))
        if (Player_Archer* shown = Players[static_cast<size_t>(currentPlayer)].Get())
            shown->Object().SetActive(true);
    if (upgradeFX)
        if (engine::SceneObject* fx = SpawnSystemHelper::GetNextObject(upgradeFX.Get(), true))
            fx->GetTransform().SetPosition(GetTransform().Position());
}

}  // namespace game
