/*
 * Refreshes the button and label every frame from the ad front's readiness, and passes a press on
 * to the shared request.
 */
#include "game/ads/WatchVideoItem.h"

#include <string>

#include "engine/localization/Localization.h"
#include "engine/scene/SceneObject.h"
#include "game/ads/AdsManager.h"

namespace game {

void WatchVideoItem::VisitFields(engine::FieldVisitor& v) {
    v.Field("but", but);
    v.Field("rewardedTxt", rewardedTxt);
}

void WatchVideoItem::DeclareOperations(engine::Operations& ops) {
    ops.Add("WatchVideoAd", &WatchVideoItem::WatchVideoAd);
}

void WatchVideoItem::Update() {
    AdsManager* ads = AdsManager::Instance();
    bool ready = ads && ads->isRewardedAdReady();
    if (engine::SceneObject* button = but.Get()) button->SetActive(ready);
    if (engine::Text* label = rewardedTxt.Get())
        label->text = ready ? "+" + std::to_string(ads->getRewarded) : engine::Localization::GetString("ads.none_now");
}

void WatchVideoItem::WatchVideoAd() { RequestVideo(); }

}  // namespace game
