/*
 * Builds the shop panel on a canvas and uses it much as a player would. Buttons and texts are
 * found by their path under the panel's root, a tap is followed by one pumped frame, and then the
 * shown texts, the saved values or the screen rectangles are read back. Tests that depend on a
 * balance set the saved coins before calling Open. The layout test changes the global screen size,
 * which the fixture's destructor puts back.
 */
#include "content/shop/ShopPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ads/AdServices.h"
#include "content/level/SoundService.h"
#include "engine/ads/AdsFixture.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/GameFixture.h"
#include "game/level/GlobalValue.h"
#include "game/level/StoreFixture.h"
#include "game/menus/GameMode.h"
#include "game/menus/NotEnoughCoins.h"
#include "game/menus/ShopManager.h"

using namespace engine;
using game::GlobalValue;

namespace {

/// The shipped shop on a canvas, with the run settings, the sound service and, when asked, the ad
/// services on a stand-in network that answers at once.
class ShopPanelTest : public testutil::AdsTest {
  protected:
    // Declared before the panel, so it is constructed first and destroyed after it.
    testing_support::FreshStore store;
    content::ShopPanel shop;

    // Screen size and audio are global, so they are restored here for the next test, even when an
    // assertion has ended this one early.
    ~ShopPanelTest() override {
        Screen::width = 1280;
        Screen::height = 720;
        Audio::Close();
    }
    // The services and the game mode go into the scene before the panel is built, and three frames
    // pass before a test reads anything from it.
    void Open(bool withAds) {
        testutil::RegisterSoundsOnce();
        Audio::UseNull();
        if (withAds) {
            StandInAdSettings quick;
            // With no delay and no consent step, a video can become ready within the half second
            // that the popup test pumps.
            quick.latency = 0;
            quick.consentRequired = false;
            Install(quick);
            content::AddAdServices(scene());
        }
        scene().CreateObject("GameMode").AddComponent<game::GameMode>().showInfor = false;
        content::AddSoundService(scene().CreateObject("SoundManager"), "MenuTheme");
        Canvas& canvas = UiBuilder::CreateCanvas(scene(), "Canvas");
        shop = content::ShopPanel::Build(canvas.Object(), content::ShopStock::Shipped());
        Pump(3);
    }
    // The path is relative to the panel's root, with a slash between levels. Hidden objects have
    // to be found as well: the popup is looked up while it is still inactive.
    SceneObject& Find(const std::string& path) {
        Transform* t = shop.root->GetTransform().Find(path.c_str());
        EXPECT_NE(t, nullptr) << path;
        return t->Object();
    }
    // Calls Click on the button directly, so neither a pointer position nor anything lying over
    // the button plays a part. The pumped frame is the one in which the texts must have caught up.
    void Tap(const std::string& path) {
        Find(path).GetComponent<Button>()->Click();
        Pump(1);
    }
    std::string TextOf(const std::string& path) { return Find(path).GetComponent<Text>()->text; }
    Rect At(const std::string& path) { return Find(path).GetComponent<RectTransform>()->ScreenRect(); }
    engine::Scene& scene() { return engine.ActiveScene(); }
};

bool Inside(const Rect& inner, const Rect& outer) {
    const float e = 0.5f;
    return inner.XMin() >= outer.XMin() - e && inner.YMin() >= outer.YMin() - e &&
           inner.XMax() <= outer.XMax() + e && inner.YMax() <= outer.YMax() + e;
}

}  // namespace

TEST_F(ShopPanelTest, TheButtonsBuyAWallStepAnArcherStepAndAPackAndTheBalanceFollows) {
    // The sum is chosen to run out exactly: 1000 for the wall step, 100 for the archer step and
    // 1000 for the poison pack leave 0.
    GlobalValue::SetSavedCoins(2100);
    Open(false);
    EXPECT_EQ(TextOf("Coins/Coin Text"), "2100");
    EXPECT_EQ(shop.manager->ShownPage(), 0);

    Tap("Wall Page/Wall Card/Buy Button");
    EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 1);
    EXPECT_FLOAT_EQ(GlobalValue::StrongWallExtra(), 0.2f);
    EXPECT_EQ(TextOf("Coins/Coin Text"), "1100") << "the balance on the frame of the purchase";

    Tap("Archers Tab");
    EXPECT_EQ(shop.manager->ShownPage(), 1);
    Tap("Archers Page/Archer Archer/Buy Button");
    EXPECT_EQ(GlobalValue::UpgradeHealthCurrent("Archer"), 1);
    EXPECT_EQ(GlobalValue::UpgradeRangeDamage("Archer"), 5);
    EXPECT_EQ(TextOf("Archers Page/Archer Archer/Damage"), "DAMAGE: 35~55");
    // The price shown is that of the next step, which has gone up from the 100 just paid.
    EXPECT_EQ(TextOf("Archers Page/Archer Archer/Buy Button/Price"), "200");
    EXPECT_EQ(TextOf("Coins/Coin Text"), "1000");

    Tap("Boosts Tab");
    Tap("Boosts Page/Poison Arrow Pack/Buy Button");
    EXPECT_EQ(GlobalValue::ItemPoison(), 8);
    EXPECT_EQ(TextOf("Boosts Page/Poison Arrow Pack/Owned"), "current: 8");
    EXPECT_EQ(TextOf("Coins/Coin Text"), "0") << "exactly the price leaves nothing";

    Tap("Boosts Page/Freeze Arrow Pack/Buy Button");
    EXPECT_EQ(GlobalValue::ItemFreeze(), 3) << "refused at 0 coins";
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
}

TEST_F(ShopPanelTest, WithAVideoReadyARefusedWallStepOffersThePopupWithItsWatchRow) {
    // One coin short of the 1000 that the wall step costs, so this is the closest possible
    // refusal.
    GlobalValue::SetSavedCoins(999);
    Open(true);
    SceneObject& popup = Find("Not Enough Coins");
    EXPECT_FALSE(popup.ActiveSelf());
    // The video has to be ready before the refused tap, because the watch row is expected along
    // with the popup.
    PumpSeconds(0.5f);
    ASSERT_TRUE(game::NotEnoughCoins::RewardedVideoReady());
    Tap("Wall Page/Wall Card/Buy Button");
    EXPECT_TRUE(popup.ActiveSelf());
    EXPECT_EQ(GlobalValue::SavedCoins(), 999);
    EXPECT_TRUE(Find("Not Enough Coins/Panel/Watch Video Row/Watch Button").ActiveSelf());
    Tap("Not Enough Coins/Panel/Close Button");
    EXPECT_FALSE(popup.ActiveSelf());
}

TEST_F(ShopPanelTest, EveryPartFitsLandscapeAndPortraitScreensWithoutOverlaps) {
    Open(false);
    const std::vector<std::string> top = {"Back Button", "Title", "Coins", "Wall Tab", "Archers Tab",
                                          "Boosts Tab", "Coins Tab"};
    const std::vector<std::string> pages = {"Wall Page", "Archers Page", "Boosts Page", "Coins Page"};
    for (Vec2 size : {Vec2{1280, 720}, Vec2{720, 1280}, Vec2{1920, 1080}, Vec2{1024, 768}}) {
        // No frame is pumped after the size changes, so ScreenRect has to work from the current
        // size at the time of the call.
        Screen::width = static_cast<int>(size.x);
        Screen::height = static_cast<int>(size.y);
        const std::string where = std::to_string(Screen::width) + "x" + std::to_string(Screen::height);
        const Rect screen{0, 0, size.x, size.y};
        for (size_t i = 0; i < top.size(); ++i) {
            EXPECT_TRUE(Inside(At(top[i]), screen)) << where << ": " << top[i];
            // Starting at i + 1 compares each pair once, 21 pairs for the seven parts, and never a
            // part with itself.
            for (size_t j = i + 1; j < top.size(); ++j)
                EXPECT_FALSE(At(top[i]).Overlaps(At(top[j]))) << where << ": " << top[i] << " / " << top[j];
            // The pages are compared with the top row but not with one another, since the manager
            // shows one page at a time and they may share the same area.
            for (const auto& page : pages)
                EXPECT_FALSE(At(top[i]).Overlaps(At(page))) << where << ": " << top[i] << " / " << page;
        }
        // The buttons of each part shown at once: large enough to touch, clear of the ad banner's
        // strip and of each other.
        for (const std::string part : {"Wall Page", "Archers Page", "Boosts Page", "Coins Page", "Not Enough Coins"}) {
            // The back button and the four tabs take indexes 0 to 4. The popup exception below
            // relies on this with its i < 5, so a button added here moves that bound.
            std::vector<SceneObject*> buttons = {&Find("Back Button")};
            for (const char* tab : {"Wall Tab", "Archers Tab", "Boosts Tab", "Coins Tab"}) buttons.push_back(&Find(tab));
            // Passing true includes inactive objects, so hidden pages and the closed popup are
            // measured without being opened.
            for (Button* b : Find(part).GetComponentsInChildren<Button>(true)) buttons.push_back(&b->Object());
            for (size_t i = 0; i < buttons.size(); ++i) {
                Rect r = buttons[i]->GetComponent<RectTransform>()->ScreenRect();
                EXPECT_TRUE(Inside(r, screen)) << where << ": " << part << " / " << buttons[i]->name;
                // Testing the smaller side holds both width and height to the minimum: a button of
                // 200 by 40 fails.
                EXPECT_GE(std::min(r.width, r.height), 44.0f) << where << ": " << buttons[i]->name << " is too small";
                EXPECT_GE(r.YMin(), 50.0f) << where << ": " << buttons[i]->name << " is under the banner's strip";
                for (size_t j = i + 1; j < buttons.size(); ++j) {
                    // The popup's own buttons start at index 5 and are still compared with each
                    // other.
                    if (part == "Not Enough Coins" && i < 5) continue;  // the popup covers the top row
                    EXPECT_FALSE(r.Overlaps(buttons[j]->GetComponent<RectTransform>()->ScreenRect()))
                        << where << ": " << buttons[i]->name << " / " << buttons[j]->name << " in " << part;
                }
            }
        }
        for (const auto& page : pages) {
            EXPECT_TRUE(Inside(At(page), screen)) << where << ": " << page;
            // Every card of the page inside it, apart from each other.
            std::vector<Rect> cards;
            // Only direct children count as cards, so each of them needs a RectTransform; what
            // lies inside a card is not compared here.
            for (const auto& child : Find(page).Children())
                cards.push_back(child->GetComponent<RectTransform>()->ScreenRect());
            for (size_t i = 0; i < cards.size(); ++i) {
                EXPECT_TRUE(Inside(cards[i], At(page))) << where << ": card " << i << " of " << page;
                for (size_t j = i + 1; j < cards.size(); ++j)
                    EXPECT_FALSE(cards[i].Overlaps(cards[j])) << where << ": cards of " << page;
            }
        }
    }
}
