/*
 * Connects a button press to its payout: RequestVideo subscribes and asks for the video, and the
 * result handler unsubscribes and pays.
 */
#include "game/ads/RewardedVideoButton.h"

#include "game/ads/AdsManager.h"
#include "game/level/SoundManager.h"

namespace game {

bool RewardedVideoButton::RequestVideo() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return false;
    SoundManager::Click();
    // Subscribed before the show, so even a result raised during ShowRewardedAds would reach this
    // button.
    AdsManager::AdResult.Subscribe(*this, "AdsManager_AdResult",
                                   [this](bool ok, int coins) { AdsManager_AdResult(ok, coins); });
    ads->ShowRewardedAds();
    return true;
}

void RewardedVideoButton::AdsManager_AdResult(bool isSuccess, int rewarded) {
    AdsManager::AdResult.Unsubscribe(*this, "AdsManager_AdResult");
    AdsManager::PayReward(isSuccess, rewarded);
}

void RewardedVideoButton::OnDestroy() { AdsManager::AdResult.Unsubscribe(*this, "AdsManager_AdResult"); }

}  // namespace game
