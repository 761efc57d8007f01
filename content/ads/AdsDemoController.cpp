/*
 * Drives the ads demo: Update polls the coin balance and the level-end count into the texts each
 * frame, so a change shows without any notification, while the two button handlers pass requests
 * to the ad front and do nothing more than click if there is none.
 */
#include "content/ads/AdsDemoController.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"

namespace content {

void AdsDemoController::VisitFields(engine::FieldVisitor& v) {
    v.Field("coins", coins);
    v.Field("counter", counter);
}

void AdsDemoController::DeclareOperations(engine::Operations& ops) {
    ops.Add("EndLevel", &AdsDemoController::EndLevel);
    ops.Add("ToggleBanner", &AdsDemoController::ToggleBanner);
}

void AdsDemoController::Update() {
    if (coins) coins->text = "Coins: " + std::to_string(game::GlobalValue::SavedCoins());
    if (auto* ads = game::AdsManager::Instance(); ads && counter)
        counter->text = "Level ends since the last interstitial: " + std::to_string(ads->LevelEndsCounted());
}

void AdsDemoController::EndLevel() {
    game::SoundManager::Click();
    if (auto* ads = game::AdsManager::Instance()) ads->ShowNormalAd(game::GameState::Success);
}

void AdsDemoController::ToggleBanner() {
    game::SoundManager::Click();
    // Flipped before the call, so the starting value of true makes the first press ask for the
    // banner to be hidden.
    bannerShown = !bannerShown;
    if (auto* ads = game::AdsManager::Instance()) ads->ShowAdmobBanner(bannerShown);
}

}  // namespace content
