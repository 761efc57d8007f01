#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"

namespace engine {

/// A full-screen ad (interstitial or rewarded video) that has loaded.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat Format() const = 0;
    /// False once it has been shown, or when the network withdrew it.
    virtual bool CanShow() const = 0;
    /// Puts the ad on screen. A rewarded video calls `onReward` when the viewer has earned it.
    virtual void Show(std::function<void()> onReward = {}) = 0;
    /// Replaces the event handlers (set them before `Show`).
    virtual void SetEvents(FullScreenAdEvents events) = 0;
};

/// A banner strip.
class BannerView {
  public:
    virtual ~BannerView() = default;
    /// Requests its picture; `onLoaded` is called once it has one (not on a failure).
    virtual void Load(std::function<void()> onLoaded) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool Visible() const = 0;
};

/// The consent service's form, loaded and ready to show.
class ConsentForm {
  public:
    virtual ~ConsentForm() = default;
    /// Shows the form; `onDismissed` gets an error when it could not be shown.
    virtual void Show(std::function<void(MaybeAdError)> onDismissed) = 0;
};

/// An advertising SDK with its user-consent service, as the game sees them. Callbacks come from the
/// network's own thread, at a time of its choosing, never from inside the call that asked: a
/// caller that touches game state must move them onto the frame loop.
class AdNetwork {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, MaybeAdError)>;

    virtual ~AdNetwork() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;

    // Consent.
    virtual void UpdateConsentInfo(const ConsentRequest& request, std::function<void(MaybeAdError)> onDone) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, MaybeAdError)> onDone) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;

    // Ads.
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, BannerPosition position) = 0;
    virtual void LoadInterstitial(const std::string& unitId, LoadCallback onDone) = 0;
    virtual void LoadRewarded(const std::string& unitId, LoadCallback onDone) = 0;

    /// The network the game uses; none until the application sets one.
    static AdNetwork* Current();
    static void SetCurrent(std::shared_ptr<AdNetwork> network);
};

}  // namespace engine
