/*
 * Drives a tabbed shop through its panel and tab calls and checks that the page on show and the
 * marked tab stay in step. The fixture builds one root with three pages and three tab images,
 * hands them over in the same order so that an index means the same page and tab, and runs a frame
 * before a test looks. The tests read the outcome from the scene itself: the active flag of each
 * page, the sprite on each tab and the click sounds played.
 */
#include "game/menus/ShopManager.h"

#include "tests/game/menus/ShopFixture.h"

using namespace engine;
using game::ShopManager;

namespace {

class ShopManagerTest : public testutil::ShopTest {
  protected:
    ShopManager* shop = nullptr;
    SceneObject* pages[3] = {};
    Image* tabs[3] = {};
    Sprite active, inactive;

    ShopManagerTest() {
        SceneObject& root = scene().CreateObject("Shop");
        shop = &root.AddComponent<ShopManager>();
        shop->buttonActiveImage = &active;
        shop->buttonInActiveImage = &inactive;
        for (int i = 0; i < 3; ++i) {
            pages[i] = &root.CreateChild("Page " + std::to_string(i));
            shop->shopPanels.emplace_back(pages[i]);
            tabs[i] = &root.CreateChild("Tab " + std::to_string(i)).AddComponent<Image>();
            shop->tabButtons.emplace_back(tabs[i]);
        }
        // Switched on before the first frame, so that the first test can see the shop hide it
        // again.
        pages[2]->SetActive(true);
        Frames(1);
    }
    // Gives the index of the one tab with the active sprite, -1 when none has it and -2 when two
    // do. A tab without it must carry the inactive sprite, so an unset one fails here too.
    int ActiveTab() const {
        int found = -1;
        for (int i = 0; i < 3; ++i) {
            if (tabs[i]->sprite.Get() == &active) {
                found = found < 0 ? i : -2;
            } else {
                EXPECT_EQ(tabs[i]->sprite.Get(), &inactive);
            }
        }
        return found;
    }
};

}  // namespace

TEST_F(ShopManagerTest, OpensOnTheFirstPageAndATabShowsOnlyItsPage) {
    EXPECT_EQ(shop->ShownPage(), 0);
    EXPECT_FALSE(pages[2]->ActiveSelf()) << "every other page hidden before the first frame";
    EXPECT_EQ(ActiveTab(), 0);
    // Page 1 comes twice: choosing the page already shown must leave it shown and still click,
    // which makes four clicks.
    for (int i : {2, 1, 1, 0}) {
        shop->SwichPanel(*pages[i]);
        EXPECT_EQ(shop->ShownPage(), i);
        for (int j = 0; j < 3; ++j) EXPECT_EQ(pages[j]->ActiveSelf(), i == j);
        EXPECT_EQ(ActiveTab(), i);
    }
    EXPECT_EQ(Played("Click"), 4);
}

TEST_F(ShopManagerTest, AnObjectThatIsNoPageChangesNothingButStillClicks) {
    shop->SwichPanel(*pages[1]);
    SceneObject& stranger = scene().CreateObject("Popup");
    // Forgets the click of the switch above, so that the count below belongs to the stranger
    // alone.
    device.ClearPlays();
    shop->SwichPanel(stranger);
    EXPECT_EQ(shop->ShownPage(), 1);
    EXPECT_EQ(ActiveTab(), 1);
    EXPECT_EQ(Played("Click"), 1);

    // The nearest indexes outside the three tabs, one on each side.
    for (int outside : {-1, 3}) {
        shop->SetActiveBut(outside);
        EXPECT_EQ(ActiveTab(), -1) << "tab " << outside << " marks none";
    }
    stranger.SetActive(false);
    shop->ActivePanel(stranger);
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_TRUE(pages[1]->ActiveSelf()) << "ActivePanel only shows";
}
