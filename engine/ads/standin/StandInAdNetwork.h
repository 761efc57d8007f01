#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/standin/AdCallbackThread.h"
#include "engine/ads/standin/ConsentStorage.h"
#include "engine/ads/standin/StandInAdSettings.h"
#include "engine/scene/Handle.h"

namespace engine {

class Engine;
class SceneObject;

/// An ad network and consent service that needs no network: it answers every request from its own
/// thread after its latency, has an ad as often as its fill rate says, fails where its settings say,
/// and draws its ads and its consent form over the game, plainly marked. A real SDK would sit behind
/// the same interface.
///
/// What it draws it makes on the frame loop: `Show` calls must come from there (the game's handlers
/// run there). The clock of its answers is the engine's unscaled clock, which the system that
/// `Install` adds pushes in every frame.
class StandInAdNetwork final : public AdNetwork, public std::enable_shared_from_this<StandInAdNetwork> {
  public:
    explicit StandInAdNetwork(StandInAdSettings settings);
    ~StandInAdNetwork() override;

    /// Makes a network with these settings the current one and lets `engine` drive its clock and
    /// its banner. Returns it for tests.
    static std::shared_ptr<StandInAdNetwork> Install(Engine& engine, StandInAdSettings settings);

    void Initialize(std::function<void()> onComplete) override;
    void UpdateConsentInfo(const ConsentRequest& request, std::function<void(MaybeAdError)> onDone) override;
    bool IsConsentFormAvailable() const override;
    void LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, MaybeAdError)> onDone) override;
    ConsentStatus GetConsentStatus() const override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, BannerPosition position) override;
    void LoadInterstitial(const std::string& unitId, LoadCallback onDone) override;
    void LoadRewarded(const std::string& unitId, LoadCallback onDone) override;

    /// On the frame loop, once a frame: moves the clock and puts a loaded banner on screen or off.
    void Tick(double unscaledNow);
    const StandInAdSettings& Settings() const { return settings; }
    AdCallbackThread& Callbacks() { return callbacks; }
    /// Whether the calling thread is the one the network was made on (the frame loop's).
    bool OnFrameLoop() const { return std::this_thread::get_id() == frameLoop; }
    /// Requests made so far, of every kind; for tests.
    int Requests() const { return requests.load(); }

    class FullScreen;
    class Banner;
    class Form;

  private:
    void LoadFullScreen(AdFormat format, const std::string& unitId, LoadCallback onDone);
    /// The failure a load would meet now, if any (drawn against the fill rate).
    MaybeAdError LoadFailure();
    void AnswerConsent();

    StandInAdSettings settings;
    std::thread::id frameLoop;
    ConsentStorage consent;
    mutable std::mutex mutex;  // guards the fields below
    std::mt19937 fillDraws;
    bool consentInfoUpdated = false;
    bool debugRequiresConsent = false;
    std::vector<std::weak_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Banner>> liveBanners;  // frame loop only
    std::atomic<int> requests{0};
    AdCallbackThread callbacks;  // last: its thread stops first on the way out
};

}  // namespace engine
