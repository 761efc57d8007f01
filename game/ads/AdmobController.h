#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "game/ads/AdEvent.h"
#include "game/core/Singleton.h"

namespace game {

/// The one component that talks to the ad network and its consent service. At start it runs the
/// consent flow and initialises the network; once both are done (whatever the consent outcome) it
/// loads a banner (when `useBanner`), an interstitial and a rewarded video, and reloads each
/// full-screen format after it closes. Every network callback is moved onto the frame loop before it
/// touches anything, and is dropped when this controller is gone by then. Each entry point leaves a
/// breadcrumb at error level, so the log traces the ad traffic.
class AdmobController : public Singleton<AdmobController> {
    FORTRESS_COMPONENT(AdmobController)
  public:
    /// Raised with true when the viewer of a rewarded video has earned the reward.
    static inline AdEvent<bool> AdResult;

    bool useBanner = false;
    engine::BannerPosition bannerPosition = engine::BannerPosition::Bottom;
    std::string androidID = "stand-in-app-android";
    std::string androidBanner = "stand-in/banner/production";
    std::string androidInters = "stand-in/interstitial/production";
    std::string androidVideo = "stand-in/rewarded/production";
    std::string iosID = "stand-in-app-ios";
    std::string iosBanner = "stand-in/banner/production-ios";
    std::string iosInters = "stand-in/interstitial/production-ios";
    std::string iosVideo = "stand-in/rewarded/production-ios";

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;

    void ShowBanner(bool show);
    bool isInterstitialAdReady();
    bool ForceShowInterstitialAd();
    bool isRewardedVideoAdReady();
    void WatchRewardedVideoAd();
    void LoadInterstitial();
    /// The consent request with the network's debug settings (a region that asks for consent).
    void DebugLocation();

    /// Whether the consent flow has ended (with any outcome) and ads may be requested.
    bool ConsentFlowFinished() const { return consentFinished; }
    bool AdsRequested() const { return adsRequested; }
    /// The unit identifier a format is loaded with (test or production).
    const std::string& UnitId(engine::AdFormat format) const;

  private:
    void InitUmp();
    void RequestConsentInfo(const engine::ConsentRequest& request);
    void OnConsentInfoUpdated(engine::MaybeAdError error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form, engine::MaybeAdError error);
    void OnShowForm(engine::MaybeAdError error);
    void FinishConsentFlow();

    void HandleInitCompleteAction();
    void RequestAdsOnceReady();
    void RequestBanner();
    void HandleOnBannerLoaded();
    void RequestInterstitial();
    void OnInterstitialLoaded(std::shared_ptr<engine::FullScreenAd> ad, engine::MaybeAdError error);
    void HandleOnAdOpening();
    void HandleOnAdClosed();
    void OnInterstitialFailedToShow(engine::AdError error);
    void OnInterstitialPaid(std::string currency, int64_t value);
    void LogInterstitialImpression();
    void LogInterstitialClick();
    void RequestRewardedVideo();
    void OnRewardedLoaded(std::shared_ptr<engine::FullScreenAd> ad, engine::MaybeAdError error);
    void HandleUserEarnedReward();
    void HandleVideoOnAdClosed();
    static void SetWatchingAd(bool watching);
    static void Breadcrumb(const char* text, bool answer, std::optional<bool>& last);

    bool isTest = false;
    bool isUseTmp = true;
    std::string idBanner1 = "stand-in/test/banner";
    std::string idInterstitial1 = "stand-in/test/interstitial";
    std::string idRewarded1 = "stand-in/test/rewarded";
    std::string idRewardInterstitial1 = "stand-in/test/rewarded-interstitial";
    std::string idOpenAd1 = "stand-in/test/app-open";
    std::string idNative1 = "stand-in/test/native";

    std::shared_ptr<engine::BannerView> bannerView;
    std::shared_ptr<engine::FullScreenAd> interstitial;
    std::shared_ptr<engine::FullScreenAd> rewardedAd;
    std::shared_ptr<engine::ConsentForm> _consentForm;
    std::optional<bool> lastInterstitialReady, lastRewardedReady;
    bool bannerWanted = true;  // the last visibility asked for
    bool sdkReady = false;
    bool consentFinished = false;
    bool adsRequested = false;
};

}  // namespace game
