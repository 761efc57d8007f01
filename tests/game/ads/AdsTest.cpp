#include <gtest/gtest.h>

#include <thread>

#include "content/ads/AdServices.h"
#include "engine/ads/AdsFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdmobController.h"
#include "game/ads/AdsManager.h"
#include "game/ads/GiftVideoAd.h"
#include "game/ads/WatchVideoItem.h"
#include "game/level/GlobalValue.h"
#include "game/level/StoreFixture.h"

using namespace engine;
using game::AdmobController;
using game::AdsManager;
using game::GlobalValue;

namespace {

/// The game's ad services on the stand-in network, which answers at once (on its own thread).
class GameAdsTest : public testutil::AdsTest {
  protected:
    testing_support::FreshStore store;

    // The fatal assertions here end only this helper, not the test that called it, so after a
    // failed Start the test goes on with null pointers.
    void Start(StandInAdSettings s = Quick()) {
        Install(s);
        content::AddAdServices(scene());
        admob = AdmobController::Instance();
        ads = AdsManager::Instance();
        ASSERT_NE(admob, nullptr);
        ASSERT_NE(ads, nullptr);
    }
    // Timings that the tests below count on: with no latency an answer needs only a few frames, an
    // interstitial can be closed after 1 s, and a rewarded video is earned after 2 s.
    static StandInAdSettings Quick() {
        StandInAdSettings s;
        s.latency = 0;
        s.consentRequired = false;
        s.interstitialCloseDelay = 1;
        s.rewardedLength = 2;
        return s;
    }
    // The wait of 2.1 s outlasts both the 1 s close delay and the 2 s video of Quick(), so one
    // helper closes either kind of ad. For a rewarded video this wait also earns the reward before
    // the click.
    void CloseOverlay(const char* name) {
        SceneObject* close = Descendant(Overlay(name), "Close");
        ASSERT_NE(close, nullptr) << name;
        PumpSeconds(2.1f);
        close->GetComponent<Button>()->Click();
        Pump(3);
    }
    // The button and label are filled in before a frame runs; callers pump one frame before they
    // read what the row shows.
    game::WatchVideoItem& WatchRow() {
        SceneObject& row = scene().CreateObject("Row");
        auto& item = row.AddComponent<game::WatchVideoItem>();
        SceneObject& button = row.CreateChild("Watch");
        item.but = &button;
        item.rewardedTxt = &row.CreateChild("Label").AddComponent<Text>();
        return item;
    }

    // Both stay null in a test that doesn't call Start, and dangle once the services are
    // destroyed.
    AdmobController* admob = nullptr;
    AdsManager* ads = nullptr;
};

TEST_F(GameAdsTest, NoAdIsRequestedBeforeTheConsentFlowEndsWhateverItsOutcome) {
    struct Case {
        const char* name;
        bool required;
        bool failConsent;
        bool answerForm;  // the player answers the form after a while
    } cases[] = {
        {"asked, answered", true, false, true},
        {"not required", false, false, false},
        {"update failed", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInAdSettings s = Quick();
        s.consentRequired = c.required;
        s.failConsentUpdate = c.failConsent;
        // A capture for each case, so that lines logged by an earlier case cannot satisfy the
        // checks below.
        LogCapture log;
        Start(s);
        Pump(10);
        SceneObject* form = Overlay("AdNetwork ConsentForm");
        if (c.answerForm) {
            ASSERT_NE(form, nullptr);
            EXPECT_FALSE(admob->AdsRequested()) << "ads wait for the answer";
            EXPECT_FALSE(admob->isInterstitialAdReady());
            Descendant(form, "Decline")->GetComponent<Button>()->Click();
            Pump(5);
        } else {
            // A failed consent update shows no form either, and still has to end the flow so that
            // ads get requested.
            EXPECT_EQ(form, nullptr);
        }
        EXPECT_TRUE(admob->ConsentFlowFinished());
        EXPECT_TRUE(admob->AdsRequested());
        EXPECT_TRUE(admob->isInterstitialAdReady());
        EXPECT_TRUE(admob->isRewardedVideoAdReady());
        // Both lines are expected at Error level in all three cases, so finding them in the log is
        // no sign that the flow failed.
        EXPECT_TRUE(log.Contains("CheckInitialize", LogLevel::Error));
        EXPECT_EQ(log.Contains("CheckBanner", LogLevel::Error), true);
        // A fresh start for the next case.
        for (auto& root : engine.PersistentScene().Roots()) Destroy(*root);
        // A frame passes before the next Start, which must not get the old controllers back from
        // Instance().
        Pump(1);
    }
}

TEST_F(GameAdsTest, InterstitialsFollowEveryNthLevelEndWhileOneIsReady) {
    Start();
    // With a threshold of 3, the ads are due at level ends 3, 6 and 9.
    ads->showAdGameOverCounter = 3;
    Pump(5);
    std::vector<int> shownAfter;
    for (int end = 1; end <= 9; ++end) {
        // Odd ends are successes and even ones game overs, so the ads at 3 and 9 follow a success
        // and the one at 6 a game over: both kinds feed the same counter.
        ads->ShowNormalAd(end % 2 ? game::GameState::Success : game::GameState::GameOver);
        PumpSeconds(1);  // a game over waits 0.8 s before it counts
        if (Overlay("AdNetwork Interstitial")) {
            shownAfter.push_back(end);
            CloseOverlay("AdNetwork Interstitial");  // closing loads the next one
        }
    }
    EXPECT_EQ(shownAfter, (std::vector<int>{3, 6, 9}));
    // Showing an ad resets the count, and the ninth end has just shown one.
    EXPECT_EQ(ads->LevelEndsCounted(), 0);
}

TEST_F(GameAdsTest, WithNoInterstitialReadyTheCounterKeepsGrowingUntilOneShows) {
    StandInAdSettings s = Quick();
    // Nothing ever loads, so although a threshold of 1 makes an ad due at each level end, the
    // count climbs to 3 instead of being reset.
    s.fillRate = 0;
    Start(s);
    ads->showAdGameOverCounter = 1;
    Pump(5);
    for (int end = 1; end <= 3; ++end) {
        ads->ShowNormalAd(game::GameState::Success);
        Pump(3);
    }
    EXPECT_EQ(Overlay("AdNetwork Interstitial"), nullptr);
    EXPECT_EQ(ads->LevelEndsCounted(), 3);
}

TEST_F(GameAdsTest, RemoveAdsStopsInterstitialsAndTheBannerButNotRewardedVideos) {
    // Set before Start, so the services already find it in the store on their first frame.
    GlobalValue::SetRemoveAds(true);
    LogCapture log;
    Start();
    Pump(5);
    ads->ShowNormalAd(game::GameState::Success);
    Pump(3);
    EXPECT_TRUE(log.Contains("REMOVE AD", LogLevel::Warning));
    // With ads removed the level end isn't even counted, so no ad is owed later.
    EXPECT_EQ(ads->LevelEndsCounted(), 0);
    EXPECT_EQ(Overlay("AdNetwork Interstitial"), nullptr);
    ads->ShowAdmobBanner(true);
    Pump(2);
    SceneObject* banner = Overlay("AdNetwork Banner");
    // Either outcome will do: a banner never created, or one created and kept hidden.
    EXPECT_TRUE(banner == nullptr || !banner->ActiveSelf()) << "no banner for a player who removed ads";
    EXPECT_TRUE(ads->isRewardedAdReady());
}

TEST_F(GameAdsTest, TheLastBannerVisibilityAskedForWinsEvenBeforeItHasLoaded) {
    StandInAdSettings s = Quick();
    s.latency = 0.5f;
    Start(s);
    Pump(2);
    admob->ShowBanner(false);  // asked before the banner has loaded
    // Four times the latency, long enough for a banner that forgot the earlier request to have
    // loaded and shown itself.
    PumpSeconds(2);
    SceneObject* banner = Overlay("AdNetwork Banner");
    EXPECT_TRUE(banner == nullptr || !banner->ActiveSelf());
    ads->ShowAdmobBanner(true);
    Pump(2);
    banner = Overlay("AdNetwork Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->ActiveSelf());
}

TEST_F(GameAdsTest, AWatchedVideoPaysItsCoinsOnTheFrameLoopOnce) {
    Start();
    Pump(5);
    auto& row = WatchRow();
    Pump(1);
    ASSERT_TRUE(row.but->ActiveSelf());
    // The row's label carries a plus sign; the gift button further down shows the bare number.
    EXPECT_EQ(row.rewardedTxt->text, "+25");
    std::thread::id paidOn;
    SceneObject& ear = scene().CreateObject("Ear");
    auto& earComponent = ear.AddComponent<testutil::Recorder>();
    // A second listener on the same event records which thread raises it, since the network
    // answers on a thread of its own.
    AdsManager::AdResult.Subscribe(earComponent, "Heard", [&paidOn](bool, int) { paidOn = std::this_thread::get_id(); });

    const int before = GlobalValue::SavedCoins();
    row.WatchVideoAd();
    Pump(2);
    ASSERT_NE(Overlay("AdNetwork Rewarded"), nullptr);
    EXPECT_EQ(GlobalValue::SavedCoins(), before);
    // Just past the 2 s video, with the overlay still open: the coins come when the reward is
    // earned, not when the ad is closed. Closing it afterwards must not pay a second time.
    PumpSeconds(2.2f);
    EXPECT_EQ(GlobalValue::SavedCoins(), before + 25);
    // A default thread id matches no running thread, so this also fails if the event was never
    // raised.
    EXPECT_EQ(paidOn, std::this_thread::get_id());
    CloseOverlay("AdNetwork Rewarded");
    EXPECT_EQ(GlobalValue::SavedCoins(), before + 25);
    // The test's own listener has to go first; what Count() then reports could only be a
    // subscription the row left behind.
    AdsManager::AdResult.Unsubscribe(earComponent, "Heard");
    EXPECT_EQ(AdsManager::AdResult.Count(), 0) << "the row unsubscribed when it was paid";
}

TEST_F(GameAdsTest, ARowDestroyedWhileItsVideoPlaysIsNeverCalledBack) {
    Start();
    Pump(5);
    auto& row = WatchRow();
    Pump(1);
    const int before = GlobalValue::SavedCoins();
    row.WatchVideoAd();
    Pump(2);
    // Falls between the start of the video and its reward at 2 s, so the result arrives during the
    // pump below with no row left to receive it.
    Destroy(row.Object());  // the scene changed under the video
    PumpSeconds(2.5f);
    EXPECT_EQ(GlobalValue::SavedCoins(), before);
}

TEST_F(GameAdsTest, EventsArrivingAfterTheControllerIsGoneAreDropped) {
    StandInAdSettings s = Quick();
    // Long enough that answers are still on their way when the services are destroyed one frame
    // later. Pumping through them without touching the dead controller is as much the test as the
    // check at the end.
    s.latency = 0.3f;
    Start(s);
    Pump(1);
    Destroy(*engine.PersistentScene().Find("AdServices"));
    PumpSeconds(1);  // init and load answers fall due with no controller left
    EXPECT_EQ(AdmobController::Instance(), nullptr);
}

TEST_F(GameAdsTest, WithThePlaceholderNetworkOrNoFrontTheWatchButtonsStayHidden) {
    Start();
    // Changed after Start but before the first pump, so the manager never runs a frame with its
    // usual network.
    ads->rewardedUnit = AdsManager::AD_NETWORK::Placeholder;
    Pump(5);
    auto& row = WatchRow();
    Pump(1);
    EXPECT_FALSE(ads->isRewardedAdReady());
    EXPECT_FALSE(row.but->ActiveSelf());
    EXPECT_EQ(row.rewardedTxt->text, "NO AD AVAILABLE NOW!");

    // Only the manager goes; the row lives on and has to cope with a null Instance() both in its
    // refresh and when pressed.
    Destroy(ads->Object());
    Pump(2);
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    EXPECT_FALSE(row.but->ActiveSelf());
    row.WatchVideoAd();  // nothing to ask: nothing happens
    Pump(2);
    EXPECT_EQ(Overlay("AdNetwork Rewarded"), nullptr);
}

TEST_F(GameAdsTest, TheGiftButtonHidesAtThePressAndReturnsTwoSecondsLaterWithAVideoReady) {
    Start();
    Pump(5);
    SceneObject& holder = scene().CreateObject("Gift");
    auto& gift = holder.AddComponent<game::GiftVideoAd>();
    SceneObject& button = holder.CreateChild("Button");
    gift.button = &button;
    gift.rewardedTxt = &holder.CreateChild("Label").AddComponent<Text>();
    Pump(1);
    EXPECT_EQ(gift.rewardedTxt->text, "25");
    ASSERT_TRUE(button.ActiveSelf());
    const int before = GlobalValue::SavedCoins();
    gift.WatchVideoAd();
    Pump(1);
    EXPECT_FALSE(button.ActiveSelf());
    // The 2.1 s spent in here also cover the two seconds the button stays hidden.
    CloseOverlay("AdNetwork Rewarded");  // watched (2 s) and closed: the next video loads at once
    EXPECT_EQ(GlobalValue::SavedCoins(), before + 25);
    Pump(2);
    EXPECT_TRUE(button.ActiveSelf());
}

TEST_F(GameAdsTest, WithoutANetworkTheControllerSaysSoAndAnswersNotReady) {
    LogCapture log;
    // Neither Install nor Start is called here, so the test reaches the services through
    // Instance() and not through the fixture's pointers.
    content::AddAdServices(scene());
    Pump(3);
    EXPECT_TRUE(log.Contains("no ad network", LogLevel::Warning));
    EXPECT_FALSE(AdmobController::Instance()->isInterstitialAdReady());
    EXPECT_FALSE(AdsManager::Instance()->isRewardedAdReady());
    // No check follows: the call only has to get through the level end with no network behind it.
    AdsManager::Instance()->ShowNormalAd(game::GameState::Success);
    Pump(3);
}

}  // namespace
