/*
 * Routes the game's ad requests to the serving component and turns watched videos into a result
 * with a coin amount. Level ends pass through a timed task that counts them and tries an
 * interstitial at the threshold. Rewards travel the other way: the controller raises its AdResult,
 * this class relays it through its own AdResult with the amount, and subscribers pay it out
 * through PayReward.
 */
#include "game/ads/AdsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdmobController.h"
#include "game/ads/PlaceholderAds.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"

namespace game {

void AdsManager::VisitFields(engine::FieldVisitor& v) {
    Singleton::VisitFields(v);
    v.Field("rewardedUnit", rewardedUnit);
    v.Field("getRewarded", getRewarded);
    v.Field("adGameOverUnit", adGameOverUnit);
    v.Field("showAdGameOverCounter", showAdGameOverCounter);
}

void AdsManager::OnEnable() {
    // Only a registered instance listens, so others do not relay the same reward again. The
    // operation string must equal the one in OnDisable, because Unsubscribe matches on receiver
    // and name.
    if (IsRegistered())
        AdmobController::AdResult.Subscribe(*this, "AdmobController_AdResult",
                                            [this](bool watched) { AdmobController_AdResult(watched); });
}

void AdsManager::OnDisable() { AdmobController::AdResult.Unsubscribe(*this, "AdmobController_AdResult"); }

// With ads removed, the method returns before the task starts, so such level ends are not counted
// either.
void AdsManager::ShowNormalAd(GameState state) {
    if (GlobalValue::RemoveAds()) {
        engine::Log::Warning("REMOVE AD");
        return;
    }
    engine::Log::Info(std::string("SHOW NORMAL AD ") + ToString(state));
    StartTask(CountLevelEnd(state == GameState::GameOver ? 0.8f : 0.0f));
}

engine::TimedTask AdsManager::CountLevelEnd(float delay) {
    co_await engine::WaitSeconds(delay);
    ++counter_gameOver;
    // With a threshold of 3, ends 1 and 2 stop here and end 3 tries an ad. If none is shown, the
    // counter stays at 3, and the next end makes it 4 and tries again.
    if (counter_gameOver < showAdGameOverCounter) co_return;
    bool shown = false;
    if (adGameOverUnit == AD_NETWORK::Admob) {
        if (AdmobController* admob = AdmobController::Instance()) shown = admob->ForceShowInterstitialAd();
    } else if (PlaceholderAds* placeholder = PlaceholderAds::Instance()) {
        shown = placeholder->ForceShowNormalAd();
    }
    if (shown) counter_gameOver = 0;
}

void AdsManager::ShowAdmobBanner(bool show) {
    if (GlobalValue::RemoveAds()) {
        engine::Log::Warning("REMOVE AD");
        // Passing false also overwrites the remembered wish, so a banner that loads later stays
        // hidden.
        if (AdmobController* admob = AdmobController::Instance()) admob->ShowBanner(false);
        return;
    }
    if (AdmobController* admob = AdmobController::Instance()) admob->ShowBanner(show);
}

bool AdsManager::isRewardedAdReady() {
    if (rewardedUnit == AD_NETWORK::Admob) {
        AdmobController* admob = AdmobController::Instance();
        return admob && admob->isRewardedVideoAdReady();
    }
    PlaceholderAds* placeholder = PlaceholderAds::Instance();
    return placeholder && placeholder->isRewardedAdReady();
}

void AdsManager::ShowRewardedAds() {
    if (rewardedUnit == AD_NETWORK::Admob) {
        if (AdmobController* admob = AdmobController::Instance()) admob->WatchRewardedVideoAd();
    } else if (PlaceholderAds* placeholder = PlaceholderAds::Instance()) {
        placeholder->ShowRewardedAd();
    }
}

void AdsManager::AdmobController_AdResult(bool isWatched) {
    // The amount is read when the reward arrives, not when the video was started.
    if (isWatched && rewardedUnit == AD_NETWORK::Admob) AdResult.Raise(true, getRewarded);
}

void AdsManager::PayReward(bool isSuccess, int rewarded) {
    if (!isSuccess) return;
    GlobalValue::AddCoins(rewarded);
    // The coins are added first, so a missing SoundManager costs only the sound.
    if (SoundManager* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->soundPurchased);
}

}  // namespace game
