/*
 * Offers two resets of different depth, both working through `GlobalValue` and both starting with
 * a click sound. That sound is skipped if no sound service was found in `Start`.
 */
#include "game/menus/ResetData.h"

#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"

namespace game {

void ResetData::Start() {
    soundManager = SoundManager::Instance();
}

void ResetData::VisitFields(engine::FieldVisitor& v) {
    v.Field("ResetRemoveAd", ResetRemoveAd);
}

void ResetData::DeclareOperations(engine::Operations& ops) {
    ops.Add("Reset", &ResetData::Reset);
    ops.Add("ResetGame", &ResetData::ResetGame);
}

void ResetData::Click() const {
    if (const SoundManager* sound = soundManager.Get()) SoundManager::PlaySfx(sound->soundClick);
}

void ResetData::Reset() {
    Click();
    GlobalValue::SetIsNewGame(false);
    GlobalValue::SetLevelPass(0);
}

void ResetData::ResetGame() {
    Click();
    // Read before `DeleteAll`, which erases this setting with the rest. It is written back as true
    // only if it was true and `ResetRemoveAd` is false.
    bool removeAds = GlobalValue::RemoveAds();
    GlobalValue::DeleteAll();
    GlobalValue::SetRemoveAds(removeAds && !ResetRemoveAd);
    engine::SceneManager::LoadSceneAsync(engine::SceneManager::GetActiveScene().BuildIndex());
}

}  // namespace game
