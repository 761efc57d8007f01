/*
 * Answers ad and consent requests from a callback thread after a set latency, and draws the
 * results on the frame loop. A request schedules a job, which hands back an ad, a form or an
 * error. Showing one of these builds an overlay in the persistent scene, and the overlay's
 * callbacks return through the same queue, so the game's handlers run on that thread. A banner's
 * `Show` and `Hide` just set a flag, which `Tick` turns into a visible strip. `UpdateConsentInfo`
 * has to succeed before a consent form can be loaded.
 */
#include "engine/ads/standin/StandInAdNetwork.h"

#include <algorithm>

#include "engine/ads/standin/StandInAdScreens.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// ---- full-screen ads ----------------------------------------------------------------------------

/// A loaded interstitial or rewarded video. Its events are raised on the network's thread.
class StandInAdNetwork::FullScreen final : public FullScreenAd, public std::enable_shared_from_this<FullScreen> {
  public:
    FullScreen(std::weak_ptr<StandInAdNetwork> owner, AdFormat kind) : network(std::move(owner)), format(kind) {}

    AdFormat Format() const override { return format; }
    bool CanShow() const override { return !shown.load() && !network.expired(); }
    void SetEvents(FullScreenAdEvents e) override {
        // The game sets handlers on its thread while `Raise` copies them on the network's, so both
        // take this lock.
        std::lock_guard lock(mutex);
        events = std::move(e);
    }

    void Show(std::function<void()> onReward) override {
        auto net = network.lock();
        // An ad can be shown once. The exchange lets one of two competing calls through, and the
        // ad stays spent even if a check below makes the show fail.
        if (!net || shown.exchange(true)) return;
        if (!net->OnFrameLoop() || !Engine::Exists()) {
            Log::Error("ad network: a full-screen ad can only be shown from the frame loop");
            Raise(*net, [](const FullScreenAdEvents& e) {
                if (e.failedToShow) e.failedToShow({"The ad was shown from outside the frame loop."});
            });
            return;
        }
        if (net->settings.failShow) {
            Raise(*net, [](const FullScreenAdEvents& e) {
                if (e.failedToShow) e.failedToShow({"The ad could not be shown."});
            });
            return;
        }
        const bool rewarded = format == AdFormat::Rewarded;
        auto& overlay = StandInAdScreens::FullScreen(
            Engine::Current().PersistentScene(), rewarded,
            rewarded ? net->settings.rewardedLength : net->settings.interstitialCloseDelay);
        // The overlay keeps the ad alive while it is on screen, even if the game lets go of it.
        auto self = shared_from_this();
        overlay.onReward = [self, onReward = std::move(onReward)] {
            if (!onReward) return;
            // A delay of 0 makes the job due at the current clock, so the reward needs no further
            // tick, yet still arrives on the network's thread.
            if (auto n = self->network.lock()) n->callbacks.Schedule(0, onReward);
        };
        overlay.onClose = [self] {
            self->RaiseIfAlive([](const FullScreenAdEvents& e) {
                if (e.closed) e.closed();
            });
        };
        overlay.onClick = [self] {
            self->RaiseIfAlive([](const FullScreenAdEvents& e) {
                if (e.clicked) e.clicked();
            });
        };
        // One job raises all three, so no other event of this ad can come between them.
        Raise(*net, [](const FullScreenAdEvents& e) {
            if (e.opened) e.opened();
            if (e.impression) e.impression();
            if (e.paid) e.paid("USD", 1200);
        });
    }

  private:
    template <class Handler>
    void RaiseIfAlive(Handler handler) {
        if (auto net = network.lock()) Raise(*net, handler);
    }

    /// Calls `handler` with the ad's current handlers, on the network's thread.
    template <class Handler>
    void Raise(StandInAdNetwork& net, Handler handler) {
        // Held weakly: if the ad is released before the job runs, the event is dropped.
        std::weak_ptr<FullScreen> weakSelf = weak_from_this();
        net.callbacks.Schedule(0, [weakSelf, handler] {
            auto self = weakSelf.lock();
            if (!self) return;
            FullScreenAdEvents copy;
            {
                std::lock_guard lock(self->mutex);
                // Copied so the handlers run without the lock; one that calls `SetEvents` would
                // otherwise deadlock.
                copy = self->events;
            }
            handler(copy);
        });
    }

    std::weak_ptr<StandInAdNetwork> network;
    AdFormat format;
    std::atomic<bool> shown{false};
    std::mutex mutex;
    FullScreenAdEvents events;
};

// ---- banner -------------------------------------------------------------------------------------

/// A banner: loads on the network's thread, drawn by the frame loop once loaded and asked for.
class StandInAdNetwork::Banner final : public BannerView {
  public:
    Banner(std::weak_ptr<StandInAdNetwork> owner, BannerPosition where) : network(std::move(owner)), position(where) {}
    ~Banner() override {
        if (SceneObject* o = strip.Get()) Destroy(*o);
    }

    void Load(std::function<void()> onLoaded) override {
        auto net = network.lock();
        if (!net) return;
        ++net->requests;
        // The raw pointer stays valid because the network's destruction drops queued jobs and
        // joins the thread before the other members go. With a shared pointer the job could become
        // the last owner, and the destructor would then join its own thread.
        StandInAdNetwork* raw = net.get();
        std::weak_ptr<Banner> weakSelf = selfRef;
        net->callbacks.Schedule(net->settings.latency, [raw, weakSelf, onLoaded] {
            if (raw->LoadFailure()) return;  // a banner that found no ad just stays empty
            // Stays set from then on: a later load that fails does not take the banner down.
            if (auto self = weakSelf.lock()) self->loaded = true;
            if (onLoaded) onLoaded();
        });
    }
    // Takes effect at the next `Tick`, and not before a load has succeeded.
    void Show() override { wanted = true; }
    void Hide() override { wanted = false; }
    bool Visible() const override { return onScreen; }

    /// Frame loop: puts the strip on screen or takes it off, and keeps the game's buttons clear of it.
    void Sync(Scene& scene) {
        bool show = wanted.load() && loaded.load();
        // Built the first time the banner is both wanted and loaded, then kept and switched on and
        // off.
        if (show && !strip) strip = &StandInAdScreens::Banner(scene, position == BannerPosition::Top);
        if (SceneObject* o = strip.Get()) o->SetActive(show);
        onScreen = show;
    }
    /// Screen pixels the strip takes at the bottom of the screen.
    float BottomPixels() const {
        // A top banner reserves nothing.
        if (!onScreen || position != BannerPosition::Bottom) return 0;
        const Canvas* canvas = strip ? strip->GetComponent<Canvas>() : nullptr;
        // The height is in canvas units, so it is scaled to pixels: 50 units at a scale of 1.5
        // would be 75 pixels.
        return canvas ? StandInAdScreens::bannerHeight * canvas->ScaleFactor() : 0;
    }

    // Filled in by `CreateBanner`. `Load` passes it to its job, which could not mark the banner as
    // loaded if this were empty.
    std::weak_ptr<Banner> selfRef;

  private:
    std::weak_ptr<StandInAdNetwork> network;
    BannerPosition position;
    std::atomic<bool> loaded{false};
    std::atomic<bool> wanted{false};
    bool onScreen = false;
    Ref<SceneObject> strip;
};

// ---- consent form -------------------------------------------------------------------------------

class StandInAdNetwork::Form final : public ConsentForm {
  public:
    explicit Form(std::weak_ptr<StandInAdNetwork> owner) : network(std::move(owner)) {}

    void Show(std::function<void(MaybeAdError)> onDismissed) override {
        auto net = network.lock();
        if (!net) return;
        if (!net->OnFrameLoop() || !Engine::Exists()) {
            net->callbacks.Schedule(0, [onDismissed] {
                if (onDismissed) onDismissed(AdError{"The consent form was shown from outside the frame loop."});
            });
            return;
        }
        auto& form = StandInAdScreens::ConsentForm(Engine::Current().PersistentScene());
        std::weak_ptr<StandInAdNetwork> weak = net;
        // Agreeing and declining are handled alike: what is stored is that the player answered.
        form.onAnswer = [weak, onDismissed](bool) {
            auto n = weak.lock();
            if (!n) return;
            // Stored before the dismissal is scheduled, so a handler that asks for the consent
            // status already finds the answer.
            n->AnswerConsent();
            n->callbacks.Schedule(0, [onDismissed] {
                if (onDismissed) onDismissed(std::nullopt);
            });
        };
    }

  private:
    std::weak_ptr<StandInAdNetwork> network;
};

// ---- the clock ----------------------------------------------------------------------------------

namespace {
/// Pushes the engine's unscaled clock into the network each frame, before anything runs.
class StandInAdClock final : public EngineSystem {
  public:
    explicit StandInAdClock(std::weak_ptr<StandInAdNetwork> n) : network(std::move(n)) {}
    void EarlyUpdate() override {
        auto n = network.lock();
        if (!n) return;
        n->Tick(Time::unscaledTime);
        // In lockstep the frame waits until the due jobs have run, so their results are there
        // before the rest of it. A job that waited for the frame loop would hang here.
        if (n->Settings().lockstep) n->Callbacks().WaitIdle();
    }

  private:
    std::weak_ptr<StandInAdNetwork> network;
};
}  // namespace

// ---- the network --------------------------------------------------------------------------------

StandInAdNetwork::StandInAdNetwork(StandInAdSettings s)
    : settings(std::move(s)), frameLoop(std::this_thread::get_id()), consent(settings.consentFile),
      fillDraws(settings.seed) {}

// Gives back the room a bottom banner had reserved, since no further `Tick` will.
StandInAdNetwork::~StandInAdNetwork() { Canvas::reservedBottomPixels = 0; }

std::shared_ptr<StandInAdNetwork> StandInAdNetwork::Install(Engine& engine, StandInAdSettings s) {
    auto network = std::make_shared<StandInAdNetwork>(std::move(s));
    // Sets the clock before any request can come in. With the engine at 100 s and a latency of
    // 0.5, a first request is due at 100.5; from a clock of 0 it would be due at the very next
    // tick.
    network->callbacks.AdvanceClock(Time::unscaledTime);
    engine.AddSystem<StandInAdClock>(network);
    AdNetwork::SetCurrent(network);
    return network;
}

void StandInAdNetwork::Tick(double now) {
    callbacks.AdvanceClock(now);
    if (!Engine::Exists()) return;
    float bottomTaken = 0;
    // Reused every frame: the list only allocates when a banner is added.
    liveBanners.clear();
    {
        // The lock covers just the copying. The shared pointers taken here keep each banner alive
        // while it is synced below without the lock.
        std::lock_guard lock(mutex);
        std::erase_if(banners, [](const std::weak_ptr<Banner>& b) { return b.expired(); });
        for (auto& b : banners)
            if (auto s = b.lock()) liveBanners.push_back(std::move(s));
    }
    for (auto& b : liveBanners) {
        b->Sync(Engine::Current().PersistentScene());
        // The largest height, not the sum, because bottom banners share the same edge: 60 and 75
        // pixels reserve 75.
        bottomTaken = std::max(bottomTaken, b->BottomPixels());
    }
    // Drops the shared pointers now, so a banner the game lets go of is not held until the next
    // frame.
    liveBanners.clear();
    Canvas::reservedBottomPixels = bottomTaken;
}

void StandInAdNetwork::Initialize(std::function<void()> onComplete) {
    ++requests;
    // The request is counted but `onComplete` is never called, so a caller must not depend on an
    // answer.
    if (settings.failInitialize) return;  // a broken SDK never reports back
    callbacks.Schedule(settings.latency, [onComplete] {
        if (onComplete) onComplete();
    });
}

void StandInAdNetwork::UpdateConsentInfo(const ConsentRequest& request, std::function<void(MaybeAdError)> onDone) {
    ++requests;
    callbacks.Schedule(settings.latency, [this, request, onDone] {
        MaybeAdError error;
        // A failed update leaves the result of an earlier successful one in place.
        if (settings.failConsentUpdate) {
            error = AdError{"The consent information could not be fetched: no connection."};
        } else {
            std::lock_guard lock(mutex);
            consentInfoUpdated = true;
            debugRequiresConsent = request.debugGeographyRequiresConsent;
        }
        // Called after the lock is released, because the handler may ask for the consent status,
        // which takes the same mutex.
        if (onDone) onDone(error);
    });
}

bool StandInAdNetwork::IsConsentFormAvailable() const {
    std::lock_guard lock(mutex);
    return consentInfoUpdated;
}

void StandInAdNetwork::LoadConsentForm(std::function<void(std::shared_ptr<ConsentForm>, MaybeAdError)> onDone) {
    ++requests;
    std::weak_ptr<StandInAdNetwork> self = weak_from_this();
    callbacks.Schedule(settings.latency, [this, self, onDone] {
        // Checked when the job runs, not when the form is requested. A request made right after
        // `UpdateConsentInfo` works, since the update's job was scheduled first and runs first.
        if (!IsConsentFormAvailable()) {
            if (onDone) onDone(nullptr, AdError{"The consent information has not been updated."});
            return;
        }
        if (onDone) onDone(std::make_shared<Form>(self), std::nullopt);
    });
}

ConsentStatus StandInAdNetwork::GetConsentStatus() const {
    {
        std::lock_guard lock(mutex);
        // Stays `Unknown` until an update succeeds, even if an earlier run stored an answer.
        if (!consentInfoUpdated) return ConsentStatus::Unknown;
        // Either the setting or the debug flag is enough to require consent; with neither, a
        // stored answer plays no part.
        if (!settings.consentRequired && !debugRequiresConsent) return ConsentStatus::NotRequired;
    }
    return consent.Answered() ? ConsentStatus::Obtained : ConsentStatus::Required;
}

void StandInAdNetwork::AnswerConsent() {
    std::lock_guard lock(mutex);
    consent.RememberAnswer();
}

std::shared_ptr<BannerView> StandInAdNetwork::CreateBanner(const std::string& /*unitId*/, BannerPosition position) {
    auto banner = std::make_shared<Banner>(weak_from_this(), position);
    banner->selfRef = banner;
    std::lock_guard lock(mutex);
    // The list holds the banner weakly, so the caller owns it, and releasing it takes its strip
    // down.
    banners.push_back(banner);
    return banner;
}

void StandInAdNetwork::LoadInterstitial(const std::string& unitId, LoadCallback onDone) {
    LoadFullScreen(AdFormat::Interstitial, unitId, std::move(onDone));
}

void StandInAdNetwork::LoadRewarded(const std::string& unitId, LoadCallback onDone) {
    LoadFullScreen(AdFormat::Rewarded, unitId, std::move(onDone));
}

void StandInAdNetwork::LoadFullScreen(AdFormat format, const std::string& unitId, LoadCallback onDone) {
    ++requests;
    std::weak_ptr<StandInAdNetwork> self = weak_from_this();
    callbacks.Schedule(settings.latency, [this, self, format, unitId, onDone] {
        // Comes before the random draw, so a request with an empty identifier does not shift the
        // seeded sequence for later loads.
        if (unitId.empty()) {
            if (onDone) onDone(nullptr, AdError{"The ad unit identifier is empty."});
            return;
        }
        if (auto failure = LoadFailure()) {
            if (onDone) onDone(nullptr, failure);
            return;
        }
        auto ad = std::make_shared<FullScreen>(self, format);
        if (onDone) onDone(ad, std::nullopt);
    });
}

MaybeAdError StandInAdNetwork::LoadFailure() {
    if (settings.failLoads) return AdError{"Network error."};
    std::lock_guard lock(mutex);
    float draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(fillDraws);
    // The draw lies between 0 and 1, so a rate of 0 never fills and 0.25 fills about one load in
    // four. The negated test also counts a rate that is not a number as no fill.
    if (!(draw < settings.fillRate)) return AdError{"No fill."};
    return std::nullopt;
}

}  // namespace engine
