#pragma once
#include "engine/tasks/TimedTask.h"
#include "game/ads/AdEvent.h"
#include "game/core/GameEnums.h"
#include "game/core/Singleton.h"

namespace game {

/// The game's one advertising front: interstitials after level ends at a set cadence, the banner,
/// and rewarded videos that pay coins. It does no network work itself: each format's setting picks
/// the component that serves it, the ad network controller or the inert placeholder. A stored
/// "RemoveAds" suppresses banners and interstitials, never rewarded videos.
class AdsManager : public Singleton<AdsManager> {
    FORTRESS_COMPONENT(AdsManager)
  public:
    enum class AD_NETWORK { Placeholder = 0, Admob = 1 };

    /// Told (isSuccess, rewarded coins) when a rewarded video has been watched to its end.
    static inline AdEvent<bool, int> AdResult;

    AD_NETWORK rewardedUnit = AD_NETWORK::Placeholder;
    int getRewarded = 5;
    AD_NETWORK adGameOverUnit = AD_NETWORK::Placeholder;
    int showAdGameOverCounter = 1;

    void VisitFields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// At every level end: counts it and, every `showAdGameOverCounter` ends, tries an interstitial.
    void ShowNormalAd(GameState state);
    void ShowAdmobBanner(bool show);
    bool isRewardedAdReady();
    void ShowRewardedAds();
    void ResetCounter() { counter_gameOver = 0; }
    int LevelEndsCounted() const { return counter_gameOver; }

    /// What a watch button does with a video's outcome: a watched one pays its coins, with the
    /// purchase sound.
    static void PayReward(bool isSuccess, int rewarded);

  private:
    engine::TimedTask CountLevelEnd(float delay);
    void AdmobController_AdResult(bool isWatched);

    int counter_gameOver = 0;
};

}  // namespace game
