/*
 * Polls for a ready video each frame to show or hide the gift button, and hides it for a while
 * after a press.
 */
#include "game/ads/GiftVideoAd.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "game/ads/AdsManager.h"

namespace game {

void GiftVideoAd::VisitFields(engine::FieldVisitor& v) {
    v.Field("rewardedTxt", rewardedTxt);
    v.Field("button", button);
}

void GiftVideoAd::DeclareOperations(engine::Operations& ops) {
    ops.Add("WatchVideoAd", &GiftVideoAd::WatchVideoAd);
    ops.Add("AllowShow", &GiftVideoAd::AllowShow);
}

void GiftVideoAd::Start() {
    AdsManager* ads = AdsManager::Instance();
    if (ads && rewardedTxt) rewardedTxt->text = std::to_string(ads->getRewarded);
}

void GiftVideoAd::Update() {
    AdsManager* ads = AdsManager::Instance();
    bool show = allowShow && ads && ads->isRewardedAdReady();
    if (engine::SceneObject* b = button.Get()) b->SetActive(show);
}

void GiftVideoAd::WatchVideoAd() {
    if (!AdsManager::Instance()) return;
    // Cleared only after the ad front is known to exist. Update then hides the button until the
    // delayed AllowShow, named as in DeclareOperations, sets the flag again.
    allowShow = false;
    RequestVideo();
    Invoke("AllowShow", 2);
}

}  // namespace game
