#include "engine/ads/standin/StandInAdNetwork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "engine/ads/AdsFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiLayout.h"

using namespace engine;

namespace {

class StandInAdNetworkTest : public testutil::AdsTest {
  protected:
    // The fields are plain, not atomic. That works because Pump waits for the network's thread to
    // be idle before the test reads them.
    struct LoadOutcome {
        std::shared_ptr<FullScreenAd> ad;
        MaybeAdError error;
        bool answered = false;
        bool onOtherThread = false;
    };
    /// Loads an interstitial; the outcome is written by the network's thread, read after Pump.
    std::shared_ptr<LoadOutcome> LoadInterstitial() {
        // Shared with the callback, so the outcome stays alive if the answer comes after the
        // caller has let go of it.
        auto out = std::make_shared<LoadOutcome>();
        auto main = std::this_thread::get_id();
        network->LoadInterstitial("unit", [out, main](std::shared_ptr<FullScreenAd> ad, MaybeAdError error) {
            out->ad = std::move(ad);
            out->error = std::move(error);
            out->onOtherThread = std::this_thread::get_id() != main;
            // Set last, once the other fields hold their final values.
            out->answered = true;
        });
        return out;
    }
    static void Click(SceneObject* overlay, const char* button) {
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_NE(overlay, nullptr);
        SceneObject* b = Descendant(overlay, button);
        ASSERT_NE(b, nullptr) << button;
        b->GetComponent<Button>()->Click();
    }
};

TEST_F(StandInAdNetworkTest, LoadsAnswerFromTheNetworkThreadAfterTheLatencyAsFillAndFailuresSay) {
    struct Case {
        float fill;
        bool failLoads;
        const char* error;  // nullptr: an ad
    } cases[] = {
        {1, false, nullptr},
        {0, false, "No fill."},
        {1, true, "Network error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        StandInAdSettings s;
        s.fillRate = c.fill;
        s.failLoads = c.failLoads;
        s.latency = 0.5f;
        // Each case installs a new network in place of the last, so no setting carries over.
        Install(s);
        auto out = LoadInterstitial();
        // This is 27 frames, or 0.45 s, just short of the latency of 0.5 s. The 6 frames pumped
        // next bring it to 0.55 s, past the point where the answer is due.
        PumpSeconds(0.45f);
        EXPECT_FALSE(out->answered) << "answered before its latency";
        PumpSeconds(0.1f);
        ASSERT_TRUE(out->answered);
        EXPECT_TRUE(out->onOtherThread);
        // The last case has a fill rate of 1 and still expects an error, so failing loads take
        // precedence over the fill rate.
        if (c.error) {
            EXPECT_EQ(out->ad, nullptr);
            ASSERT_TRUE(out->error);
            EXPECT_EQ(out->error->message, c.error);
        } else {
            ASSERT_NE(out->ad, nullptr);
            EXPECT_TRUE(out->ad->CanShow());
        }
    }
}

TEST_F(StandInAdNetworkTest, AHalfFillRateFillsAboutHalfTheLoads) {
    StandInAdSettings s;
    s.fillRate = 0.5f;
    s.latency = 0;
    Install(s);
    std::vector<std::shared_ptr<LoadOutcome>> outs;
    for (int i = 0; i < 200; ++i) outs.push_back(LoadInterstitial());
    Pump(2);
    int filled = 0;
    // The comparison adds 1 for each load that brought an ad. With 200 loads at one half the mean
    // is 100 and the standard deviation about 7, so limits of 70 and 130 lie more than four
    // deviations away and chance rarely breaks them.
    for (auto& o : outs) filled += o->ad != nullptr;
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST_F(StandInAdNetworkTest, InterstitialOverlayClosesOnlyAfterItsCountdownAndReportsItsEvents) {
    StandInAdSettings s;
    s.latency = 0;
    s.interstitialCloseDelay = 3;
    Install(s);
    auto out = LoadInterstitial();
    Pump(2);
    ASSERT_NE(out->ad, nullptr);
    // The counters are atomic and shared by the handlers, which may be called from the network's
    // thread.
    struct Seen {
        std::atomic<int> opened{0}, impressions{0}, closed{0}, paid{0};
    };
    auto seen = std::make_shared<Seen>();
    FullScreenAdEvents events;
    events.opened = [seen] { ++seen->opened; };
    events.impression = [seen] { ++seen->impressions; };
    events.closed = [seen] { ++seen->closed; };
    events.paid = [seen](const std::string&, int64_t) { ++seen->paid; };
    // Handlers go in before Show, so that the opening events cannot be missed.
    out->ad->SetEvents(events);
    out->ad->Show();
    // Checked before any frame has run: Show itself uses the ad up.
    EXPECT_FALSE(out->ad->CanShow()) << "an ad shows once";
    Pump(2);
    SceneObject* overlay = Overlay("AdNetwork Interstitial");
    ASSERT_NE(overlay, nullptr);
    EXPECT_NE(Descendant(overlay, "AdMark"), nullptr);
    EXPECT_EQ(seen->opened, 1);
    EXPECT_EQ(seen->impressions, 1);
    EXPECT_EQ(seen->paid, 1);

    SceneObject* close = Descendant(overlay, "Close");
    ASSERT_NE(close, nullptr);
    // Together with the two frames above this makes 152 frames, about 2.5 s of the 3 s countdown.
    PumpSeconds(2.5f);
    EXPECT_FALSE(close->ActiveSelf()) << "the close button waits for the countdown";
    close->GetComponent<Button>()->Click();  // a click on a hidden button does nothing
    Pump(2);
    EXPECT_EQ(seen->closed, 0);
    // Two frames for the ignored click and 36 more make 190, about 3.2 s, so the countdown is
    // over.
    PumpSeconds(0.6f);
    EXPECT_TRUE(close->ActiveSelf());
    close->GetComponent<Button>()->Click();
    Pump(2);
    EXPECT_EQ(seen->closed, 1);
    EXPECT_EQ(Overlay("AdNetwork Interstitial"), nullptr);
}

TEST_F(StandInAdNetworkTest, RewardedVideoEarnsItsRewardAtTheEndOfItsCountdownNotBefore) {
    StandInAdSettings s;
    s.latency = 0;
    s.rewardedLength = 5;
    Install(s);
    std::shared_ptr<FullScreenAd> video;
    // Capturing a local by reference works here because the Pump below waits for the answer while
    // video is still in scope.
    network->LoadRewarded("unit", [&video](std::shared_ptr<FullScreenAd> ad, MaybeAdError) { video = ad; });
    Pump(2);
    ASSERT_NE(video, nullptr);
    auto rewards = std::make_shared<std::atomic<int>>(0);
    video->Show([rewards] { ++*rewards; });
    // 294 frames are 4.9 s of the 5 s video. The 12 that follow reach 5.1 s, so the reward has to
    // fall between the two checks.
    PumpSeconds(4.9f);
    EXPECT_EQ(*rewards, 0);
    PumpSeconds(0.2f);
    EXPECT_EQ(*rewards, 1);
    // The overlay stays open after the reward, and this extra time shows that the finished
    // countdown does not pay again.
    PumpSeconds(3);
    EXPECT_EQ(*rewards, 1) << "one reward per video";
    Click(Overlay("AdNetwork Rewarded"), "Close");
    Pump(2);
    EXPECT_EQ(Overlay("AdNetwork Rewarded"), nullptr);
}

TEST_F(StandInAdNetworkTest, AShowThatFailsReportsItAndDrawsNothing) {
    StandInAdSettings s;
    s.latency = 0;
    // Only showing fails. The load still succeeds, which is why an ad is asserted before Show.
    s.failShow = true;
    Install(s);
    auto out = LoadInterstitial();
    Pump(2);
    ASSERT_NE(out->ad, nullptr);
    auto failed = std::make_shared<std::atomic<int>>(0);
    FullScreenAdEvents events;
    events.failedToShow = [failed](const AdError&) { ++*failed; };
    out->ad->SetEvents(events);
    out->ad->Show();
    Pump(2);
    EXPECT_EQ(*failed, 1);
    EXPECT_EQ(Overlay("AdNetwork Interstitial"), nullptr);
}

TEST_F(StandInAdNetworkTest, ConsentIsAskedOnceAndTheAnswerIsKeptInTheNetworksOwnFile) {
    auto file = std::filesystem::temp_directory_path() / ("fortress-consent-" + std::to_string(::getpid()));
    // Process ids are reused, so an answer left by an earlier run could otherwise be read as this
    // player's.
    std::filesystem::remove(file);
    StandInAdSettings s;
    s.latency = 0;
    s.consentFile = file;
    Install(s);
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Unknown);
    std::atomic<bool> updated{false};
    // Becomes true only when the update is answered without an error, so one flag covers both.
    network->UpdateConsentInfo({}, [&updated](MaybeAdError e) { updated = !e; });
    Pump(2);
    ASSERT_TRUE(updated);
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Required);
    ASSERT_TRUE(network->IsConsentFormAvailable());

    std::shared_ptr<ConsentForm> form;
    network->LoadConsentForm([&form](std::shared_ptr<ConsentForm> f, MaybeAdError) { form = f; });
    Pump(2);
    ASSERT_NE(form, nullptr);
    std::atomic<int> dismissed{0};
    // One number tells both count and outcome: a single clean dismissal gives 1, two give 2, and
    // any error adds 100.
    form->Show([&dismissed](MaybeAdError e) { dismissed += e ? 100 : 1; });
    // The form needs a frame to appear before its button can be found.
    Pump(1);
    Click(Overlay("AdNetwork ConsentForm"), "Agree");
    Pump(2);
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(Overlay("AdNetwork ConsentForm"), nullptr);
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Obtained);

    // Next launch: the same file says the player has answered.
    Install(s);
    // The new network has no state in memory from the old one, so an Obtained status after this
    // update must come from the file.
    network->UpdateConsentInfo({}, [](MaybeAdError) {});
    Pump(2);
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Obtained);
    std::filesystem::remove(file);
}

TEST_F(StandInAdNetworkTest, ConsentOutsideARegionThatAsksIsNotRequiredAndAFailedUpdateSaysWhy) {
    StandInAdSettings s;
    s.latency = 0;
    s.consentRequired = false;
    Install(s);
    network->UpdateConsentInfo({}, [](MaybeAdError) {});
    Pump(2);
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::NotRequired);

    // consentRequired is still false here, yet the status must stay Unknown: a failed update may
    // not pass for an answer.
    s.failConsentUpdate = true;
    Install(s);
    std::string message;
    std::atomic<bool> answered{false};
    network->UpdateConsentInfo({}, [&](MaybeAdError e) {
        if (e) message = e->message;
        // Set after the message, so once the flag is seen the message is complete.
        answered = true;
    });
    Pump(2);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(network->GetConsentStatus(), ConsentStatus::Unknown);
}

TEST_F(StandInAdNetworkTest, AVisibleBannerKeepsTheGamesButtonsClearOfItsStrip) {
    StandInAdSettings s;
    s.latency = 0;
    Install(s);
    Screen::width = 1280;
    Screen::height = 720;
    Canvas& game = UiBuilder::CreateCanvas(scene(), "Game Canvas");
    // Placed at offset 0 on the bottom edge, so the 50 pixels found below come from the banner's
    // strip alone.
    RectTransform& button = UiBuilder::CreateWidget(game.Object(), "Bottom Button", UiAnchor::Bottom, {0, 0}, {200, 60});

    auto banner = network->CreateBanner("unit", BannerPosition::Bottom);
    banner->Show();  // asked for before it loaded: shows once it has
    std::atomic<bool> loaded{false};
    banner->Load([&loaded] { loaded = true; });
    Pump(3);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(banner->Visible());
    EXPECT_FLOAT_EQ(Canvas::reservedBottomPixels, 50);
    EXPECT_FLOAT_EQ(UiLayout::Resolve(button.Object()).toCanvas.Apply({0, 0}).y, 50) << "lifted above the strip";

    banner->Hide();
    Pump(1);
    EXPECT_FALSE(banner->Visible());
    // The reserved height is static and shared by the canvases, so hiding the banner has to give
    // it back.
    EXPECT_FLOAT_EQ(Canvas::reservedBottomPixels, 0);
    // Hiding deactivates the overlay but keeps it, unlike a full-screen ad, whose overlay is gone
    // once closed.
    EXPECT_FALSE(Overlay("AdNetwork Banner")->ActiveSelf());
}

TEST_F(StandInAdNetworkTest, AnswersArrivingAfterTheEngineIsGoneAreDroppedSafely) {
    StandInAdSettings s;
    s.latency = 0.2f;
    // Created directly instead of through Install, so the network belongs to no engine and
    // outlives the one below.
    auto survivor = std::make_shared<StandInAdNetwork>(s);
    std::atomic<int> ran{0};
    {
        Engine other;
        // The callback holds this poster, not the engine, so it can still be called after the
        // engine has been destroyed.
        MainThreadPoster poster = other.MainThread();
        survivor->LoadRewarded("unit", [poster, &ran](std::shared_ptr<FullScreenAd>, MaybeAdError) {
            PostToMainThread(poster, [&ran] { ++ran; });
        });
    }
    // Time is moved on by hand, 10 s against a latency of 0.2 s, as no engine is left to tick the
    // network.
    survivor->Tick(10);  // its answer falls due with no engine to post to
    // Without this wait, ran could be 0 merely because the callback had not run yet.
    survivor->Callbacks().WaitIdle();
    EXPECT_EQ(ran, 0);
}

TEST(StandInAdSettingsTest, ParsesItsSettingsAndNamesTheBadOne) {
    std::string error;
    auto s = StandInAdSettings::Parse("fill=0.25,latency=2,fail=loads,consent=not-required,close=1,video=7", error);
    ASSERT_TRUE(s) << error;
    EXPECT_FLOAT_EQ(s->fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s->latency, 2);
    EXPECT_TRUE(s->failLoads);
    EXPECT_FALSE(s->consentRequired);
    EXPECT_FLOAT_EQ(s->interstitialCloseDelay, 1);
    EXPECT_FLOAT_EQ(s->rewardedLength, 7);
    EXPECT_TRUE(StandInAdSettings::Parse("", error));

    // One bad entry at a time: values out of range, a word for a number, unknown choices, an
    // unknown name and a name without a value. NaN has its own case because it compares false with
    // both limits and slips through a plain range check.
    for (const char* bad : {"fill=2", "fill=-0.1", "fill=nan", "latency=x", "fail=everything", "consent=maybe",
                            "colour=red", "fill"}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(StandInAdSettings::Parse(bad, error));
        // The error must quote the whole entry as it was given.
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
}

TEST(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsOnTheNextFrameOnTheFrameLoop) {
    Engine engine;
    std::thread::id ranOn;
    // No atomic is needed, since the posted work runs on this thread, inside Frame.
    int runs = 0;
    std::thread worker([poster = engine.MainThread(), &ranOn, &runs] {
        PostToMainThread(poster, [&] {
            ranOn = std::this_thread::get_id();
            ++runs;
        });
    });
    // Joining first makes sure the work is already queued, so a count of 0 means it is waiting for
    // a frame.
    worker.join();
    EXPECT_EQ(runs, 0) << "nothing runs until a frame";
    engine.Frame(1.0f / 60);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A second frame shows that work leaves the queue once it has run.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(runs, 1);
}

}  // namespace
