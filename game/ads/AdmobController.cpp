/*
 * Drives ads from start-up to reward as a chain of callbacks. Start sets off two independent
 * branches, consent and network initialisation; each sets its own flag and then calls
 * RequestAdsOnceReady, which proceeds only when both flags are set. Loaded full-screen ads wait in
 * shared pointers until a show call finds them ready, and their events lead back into the request
 * methods. An earned reward leaves through AdResult, to which AdsManager subscribes. Steps that
 * use the network fetch the current one again and handle its absence.
 */
#include "game/ads/AdmobController.h"

#include "engine/core/Log.h"
#include "engine/tasks/FrameLoop.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

namespace game {

using engine::Log;
using engine::OnFrameLoop;

void AdmobController::VisitFields(engine::FieldVisitor& v) {
    Singleton::VisitFields(v);
    v.Field("useBanner", useBanner);
    v.Field("bannerPosition", bannerPosition);
    v.Field("isTest", isTest);
    v.Field("isUseTmp", isUseTmp);
    v.Field("androidID", androidID);
    v.Field("androidBanner", androidBanner);
    v.Field("androidInters", androidInters);
    v.Field("androidVideo", androidVideo);
    v.Field("iosID", iosID);
    v.Field("iosBanner", iosBanner);
    v.Field("iosInters", iosInters);
    v.Field("iosVideo", iosVideo);
}

// The Rewarded case breaks out to the final return, so a value outside the listed formats would
// also get a rewarded unit. The result refers to a member string and is valid only as long as this
// controller.
const std::string& AdmobController::UnitId(engine::AdFormat format) const {
    switch (format) {
        case engine::AdFormat::Banner: return isTest ? idBanner1 : androidBanner;
        case engine::AdFormat::Interstitial: return isTest ? idInterstitial1 : androidInters;
        case engine::AdFormat::Rewarded: break;
    }
    return isTest ? idRewarded1 : androidVideo;
}

void AdmobController::Start() {
    if (!IsRegistered()) return;
    engine::AdNetwork* network = engine::AdNetwork::Current();
    if (!network) {
        Log::Warning("ads: no ad network is installed, so no ads are shown");
        return;
    }
    // With the consent flow switched off, nothing else during start-up sets consentFinished, and
    // RequestAdsOnceReady would keep returning early.
    if (isUseTmp)
        InitUmp();
    else
        consentFinished = true;
    Log::Error("CheckInitialize");
    network->Initialize(OnFrameLoop(*this, &AdmobController::HandleInitCompleteAction));
}

// ---- consent ------------------------------------------------------------------------------------

void AdmobController::InitUmp() { RequestConsentInfo(engine::ConsentRequest{}); }

// Takes the same path as the normal request, so it also ends in FinishConsentFlow. If ads were
// already requested by then, the adsRequested latch prevents a second round.
void AdmobController::DebugLocation() {
    engine::ConsentRequest request;
    request.debugGeographyRequiresConsent = true;
    request.testDeviceId = "TEST-DEVICE-HASHED-ID";
    RequestConsentInfo(request);
}

// From here on, every exit of the consent steps either calls FinishConsentFlow or hands over to a
// callback that does. An early return that skipped it would leave consentFinished false and hold
// back all ads.
void AdmobController::RequestConsentInfo(const engine::ConsentRequest& request) {
    engine::AdNetwork* network = engine::AdNetwork::Current();
    if (!network) return FinishConsentFlow();
    network->UpdateConsentInfo(request, OnFrameLoop(*this, &AdmobController::OnConsentInfoUpdated));
}

void AdmobController::OnConsentInfoUpdated(engine::MaybeAdError error) {
    engine::AdNetwork* network = engine::AdNetwork::Current();
    if (error) {
        Log::Error(error->message);
        return FinishConsentFlow();
    }
    // An update without an available form counts as finished, since there is nothing to ask the
    // player.
    if (network && network->IsConsentFormAvailable())
        LoadConsentForm();
    else
        FinishConsentFlow();
}

void AdmobController::LoadConsentForm() {
    engine::AdNetwork* network = engine::AdNetwork::Current();
    if (!network) return FinishConsentFlow();
    network->LoadConsentForm(OnFrameLoop(*this, &AdmobController::OnLoadConsentForm));
}

void AdmobController::OnLoadConsentForm(std::shared_ptr<engine::ConsentForm> form, engine::MaybeAdError error) {
    engine::AdNetwork* network = engine::AdNetwork::Current();
    if (error || !form || !network) {
        // The error is empty when only the form or the network is missing, so its message may be
        // read only after the check.
        Log::Error(error ? error->message : "the consent form could not be loaded");
        return FinishConsentFlow();
    }
    // The member keeps the form alive after this callback returns, while the answer to Show is
    // still pending.
    _consentForm = form;
    // A loaded form is shown only when the status is Required; with any other status the flow ends
    // without bothering the player.
    if (network->GetConsentStatus() == engine::ConsentStatus::Required)
        _consentForm->Show(OnFrameLoop(*this, &AdmobController::OnShowForm));
    else
        FinishConsentFlow();
}

void AdmobController::OnShowForm(engine::MaybeAdError error) {
    if (error) Log::Error(error->message);
    FinishConsentFlow();
}

// Also runs after errors: the flag says that the flow is over, not that consent was given.
void AdmobController::FinishConsentFlow() {
    consentFinished = true;
    RequestAdsOnceReady();
}

// ---- start-up -----------------------------------------------------------------------------------

void AdmobController::HandleInitCompleteAction() {
    sdkReady = true;
    RequestAdsOnceReady();
}

void AdmobController::RequestAdsOnceReady() {
    // No ad is asked for before the player has had their say on consent.
    if (!sdkReady || !consentFinished || adsRequested) return;
    // Latched before the requests, so a later call from either branch cannot load a second set.
    // Reloads after a close bypass this method and call the request methods directly.
    adsRequested = true;
    if (useBanner) RequestBanner();
    RequestInterstitial();
    RequestRewardedVideo();
}

// ---- banner -------------------------------------------------------------------------------------

void AdmobController::RequestBanner() {
    engine::AdNetwork* network = engine::AdNetwork::Current();
    if (!network) return;
    const std::string& unit = UnitId(engine::AdFormat::Banner);
    Log::Error("CheckBanner");
    bannerView = network->CreateBanner(unit, bannerPosition);
    // CreateBanner may return null; bannerView then stays empty and ShowBanner merely records the
    // wish.
    if (bannerView) bannerView->Load(OnFrameLoop(*this, &AdmobController::HandleOnBannerLoaded));
}

void AdmobController::HandleOnBannerLoaded() {
    // The last visibility asked for wins, and a player who removed ads sees none.
    if (bannerView && bannerWanted && !GlobalValue::RemoveAds()) bannerView->Show();
}

void AdmobController::ShowBanner(bool show) {
    // Recorded before the null check, so a call made before the banner exists still takes effect
    // in HandleOnBannerLoaded.
    bannerWanted = show;
    if (!bannerView) return;
    if (show && !GlobalValue::RemoveAds())
        bannerView->Show();
    else
        bannerView->Hide();
}

// ---- interstitial -------------------------------------------------------------------------------

void AdmobController::RequestInterstitial() {
    engine::AdNetwork* network = engine::AdNetwork::Current();
    if (!network) return;
    const std::string& unit = UnitId(engine::AdFormat::Interstitial);
    Log::Error("CheckInterstitial");
    network->LoadInterstitial(unit, OnFrameLoop(*this, &AdmobController::OnInterstitialLoaded));
}

// Both failure exits leave the previous `interstitial` untouched, so the show methods must ask
// CanShow and not rely on the pointer alone.
void AdmobController::OnInterstitialLoaded(std::shared_ptr<engine::FullScreenAd> ad, engine::MaybeAdError error) {
    if (error) {
        Log::Error("Interstitial ad failed to load with error: " + error->message);
        return;
    }
    if (!ad) {
        Log::Error("Interstitial ad failed to load.");
        return;
    }
    Log::Info("Interstitial ad loaded.");
    interstitial = ad;
    // The handlers belong to this one ad object, so each newly loaded ad needs its own set;
    // without `closed`, no successor would be requested.
    engine::FullScreenAdEvents events;
    events.opened = OnFrameLoop(*this, &AdmobController::HandleOnAdOpening);
    events.closed = OnFrameLoop(*this, &AdmobController::HandleOnAdClosed);
    events.impression = OnFrameLoop(*this, &AdmobController::LogInterstitialImpression);
    events.clicked = OnFrameLoop(*this, &AdmobController::LogInterstitialClick);
    events.failedToShow = OnFrameLoop(*this, &AdmobController::OnInterstitialFailedToShow);
    events.paid = OnFrameLoop(*this, &AdmobController::OnInterstitialPaid);
    interstitial->SetEvents(std::move(events));
}

void AdmobController::LogInterstitialImpression() { Log::Info("Interstitial ad recorded an impression."); }
void AdmobController::LogInterstitialClick() { Log::Info("Interstitial ad recorded a click."); }

void AdmobController::OnInterstitialFailedToShow(engine::AdError error) {
    Log::Error("Interstitial ad failed to show with error: " + error.message);
}

void AdmobController::OnInterstitialPaid(std::string currency, int64_t value) {
    Log::Info("Interstitial ad received a paid event. (currency: " + currency + ", value: " + std::to_string(value));
}

// Meant for repeated polling: the log line is written through Breadcrumb, unlike in
// ForceShowInterstitialAd, which logs on each call.
bool AdmobController::isInterstitialAdReady() {
    bool ready = interstitial && interstitial->CanShow();
    Breadcrumb("CheckInterstitial3", ready, lastInterstitialReady);
    return ready;
}

// True means that Show was called, not that the ad appeared; a failure to show is reported
// separately to OnInterstitialFailedToShow. AdsManager resets its level-end counter on this
// result.
bool AdmobController::ForceShowInterstitialAd() {
    Log::Error("CheckInterstitial4");
    if (!interstitial || !interstitial->CanShow()) return false;
    interstitial->Show();
    return true;
}

void AdmobController::LoadInterstitial() { Log::Error("CheckInterstitial2"); }

void AdmobController::HandleOnAdOpening() { SetWatchingAd(true); }

// The closed ad stays in `interstitial` until OnInterstitialLoaded replaces it.
void AdmobController::HandleOnAdClosed() {
    RequestInterstitial();
    SetWatchingAd(false);
}

// Does nothing without a GameManager. The flag is raised by the opened event and lowered by the
// closed one, so the two handlers must stay paired.
void AdmobController::SetWatchingAd(bool watching) {
    if (GameManager* gm = GameManager::Instance()) gm->isWatchingAd = watching;
}

// ---- rewarded video -----------------------------------------------------------------------------

void AdmobController::RequestRewardedVideo() {
    engine::AdNetwork* network = engine::AdNetwork::Current();
    if (!network) return;
    const std::string& unit = UnitId(engine::AdFormat::Rewarded);
    Log::Error("CheckRewarded3");
    network->LoadRewarded(unit, OnFrameLoop(*this, &AdmobController::OnRewardedLoaded));
}

// Error and missing ad are treated alike and silently: `rewardedAd` keeps its old value, and
// readiness still depends on CanShow.
void AdmobController::OnRewardedLoaded(std::shared_ptr<engine::FullScreenAd> ad, engine::MaybeAdError error) {
    if (error || !ad) return;
    rewardedAd = ad;
    engine::FullScreenAdEvents events;
    events.closed = OnFrameLoop(*this, &AdmobController::HandleVideoOnAdClosed);
    rewardedAd->SetEvents(std::move(events));
}

bool AdmobController::isRewardedVideoAdReady() {
    bool ready = rewardedAd && rewardedAd->CanShow();
    Breadcrumb("CheckRewarded", ready, lastRewardedReady);
    return ready;
}

// An empty `last` equals neither true nor false, so the first answer is logged whatever it is.
// Answers of false, false, true therefore give two lines, at the first and third call. Each caller
// passes its own `last`, which keeps the two formats from disturbing each other.
void AdmobController::Breadcrumb(const char* text, bool answer, std::optional<bool>& last) {
    // Watch buttons ask every frame: the trace notes each change of answer, not sixty lines a second.
    if (last == answer) return;
    last = answer;
    Log::Error(text);
}

void AdmobController::WatchRewardedVideoAd() {
    Log::Error("CheckRewarded2");
    if (!rewardedAd || !rewardedAd->CanShow()) return;
    // The reward has its own callback, apart from the closed event. Closing the video only
    // requests the next one and raises no result.
    rewardedAd->Show(OnFrameLoop(*this, &AdmobController::HandleUserEarnedReward));
}

void AdmobController::HandleUserEarnedReward() { AdResult.Raise(true); }

void AdmobController::HandleVideoOnAdClosed() { RequestRewardedVideo(); }

}  // namespace game
