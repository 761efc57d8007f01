/*
 * Checks the shop row that strengthens the wall in five steps: its price, dots, picture and
 * button, and the step count, wall bonus and coins it saves. MakeRow wires a real button to the
 * row, so a test can click as the player does or call Upgrade and Buy directly. Without a GameMode
 * the row uses its own coinPrice; with one, upgradeFortressPrice replaces it. Stored values that
 * the row shows at its start are set before its first frame.
 */
#include "game/menus/ShopItemUpgrade.h"

#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "game/level/GlobalValue.h"
#include "game/menus/GameMode.h"
#include "tests/game/menus/ShopFixture.h"

using namespace engine;
using game::GlobalValue;
using game::ShopItemUpgrade;

namespace {

/// The wall row as the shop lays it out: name, information and price labels, five dots, the buy
/// button with its face, and the wall's picture per level.
class ShopItemUpgradeTest : public testutil::ShopTest {
  protected:
    ShopItemUpgrade* row = nullptr;
    Text* price = nullptr;
    Button* buy = nullptr;
    Image* face = nullptr;
    Image* picture = nullptr;
    // Told apart by address only. Three pictures serve six states, from no step bought to all
    // five.
    Sprite on, off, levels[3];

    /// Builds the row; it starts at the next frame.
    ShopItemUpgrade& MakeRow(int dots = 5) {
        SceneObject& card = scene().CreateObject("Wall Row");
        row = &card.AddComponent<ShopItemUpgrade>();
        row->nameTxt = &card.CreateChild("Name").AddComponent<Text>();
        row->inforTxt = &card.CreateChild("Info").AddComponent<Text>();
        price = &card.CreateChild("Price").AddComponent<Text>();
        row->coinTxt = price;
        SceneObject& button = card.CreateChild("Buy");
        face = &button.AddComponent<Image>();
        buy = &button.AddComponent<Button>();
        // The call is bound by the method's name as text, so renaming Upgrade means changing this
        // string too.
        buy->onClick.AddPersistentCall(*row, "Upgrade");
        row->upgradeButton = buy;
        row->priceFace = face;
        for (int i = 0; i < dots; ++i)
            row->upgradeDots.emplace_back(&card.CreateChild("Dot " + std::to_string(i)).AddComponent<Image>());
        row->dotImageOn = &on;
        row->dotImageOff = &off;
        picture = &card.CreateChild("Picture").AddComponent<Image>();
        row->wallPicture = picture;
        for (Sprite& s : levels) row->wallLevelPictures.emplace_back(&s);
        return *row;
    }
    // Counts hidden dots as well, so a dot beyond the last step must not only be hidden but also
    // stay off.
    int DotsOn() const {
        int n = 0;
        for (const auto& d : row->upgradeDots) n += d->sprite.Get() == &on;
        return n;
    }
};

}  // namespace

TEST_F(ShopItemUpgradeTest, EveryStepOfTheChainAddsAFifthAndTheLastShowsMax) {
    MakeRow().coinPrice = 1000;
    GlobalValue::SetSavedCoins(5000);
    Frames(1);
    EXPECT_EQ(price->text, "1000") << "the row's own price without run settings";
    struct Step {
        int steps;
        float extra;
        int coins;
        const char* price;
    };
    // 0.2 added five times in floats lands on exactly 1.
    const Step chain[] = {{1, 0.2f, 4000, "1000"}, {2, 0.4f, 3000, "1000"}, {3, 0.6f, 2000, "1000"},
                          {4, 0.8f, 1000, "1000"}, {5, 1.0f, 0, "MAX"}};
    // The expected values hold after the click: five purchases at 1000 use up the 5000 coins
    // exactly. No frame runs inside the loop, so the click itself must refresh price, dots and
    // picture.
    for (const Step& s : chain) {
        SCOPED_TRACE("step " + std::to_string(s.steps));
        buy->Click();
        EXPECT_EQ(GlobalValue::UpgradeStrongWall(), s.steps);
        EXPECT_FLOAT_EQ(GlobalValue::StrongWallExtra(), s.extra);
        EXPECT_EQ(GlobalValue::SavedCoins(), s.coins);
        EXPECT_EQ(DotsOn(), s.steps);
        EXPECT_EQ(price->text, s.price);
        // One step shows levels[1]; steps 2 to 5 share levels[2].
        EXPECT_EQ(picture->sprite.Get(), &levels[std::min(s.steps, 2)]) << "the last picture beyond the list";
    }
    // An exact comparison on purpose, stricter than the one in the loop: the full bonus must be 1
    // and not merely close to it.
    EXPECT_EQ(GlobalValue::StrongWallExtra(), 1.0f);
    EXPECT_EQ(Played("Upgrade"), 5);
    EXPECT_FALSE(buy->interactable);
    EXPECT_FALSE(face->Enabled()) << "the button's image is switched off";
}

TEST_F(ShopItemUpgradeTest, AtTheLastStepNothingChangesWhoeverCalls) {
    MakeRow();
    GlobalValue::SetUpgradeStrongWall(5);
    GlobalValue::SetStrongWallExtra(1.0f);
    GlobalValue::SetSavedCoins(999999);
    Frames(1);
    LogCapture log;
    // Calls the method directly, so the row has to refuse by its own check and not through the
    // button.
    row->Upgrade();  // a caller that ignores the disabled button
    EXPECT_FALSE(row->Buy());
    EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 5);
    EXPECT_EQ(GlobalValue::StrongWallExtra(), 1.0f);
    EXPECT_EQ(GlobalValue::SavedCoins(), 999999);
    EXPECT_EQ(PlayedAny(), 0);
    EXPECT_TRUE(log.Lines().empty());
    // -1 stands for no step left. It cannot be 0, since a price of 0 is a valid free step.
    EXPECT_EQ(row->NextPrice(), -1);
}

TEST_F(ShopItemUpgradeTest, PricesAgainstBalances) {
    struct Case {
        int coins;
        int price;
        bool bought;
        int coinsAfter;
    };
    // The pairs sit on the edges: one coin short, exact, one over, free, and both ends of int.
    // With 1001 coins and a price of 1000, one coin must remain.
    const Case cases[] = {
        {999, 1000, false, 999},  {1000, 1000, true, 0},         {1001, 1000, true, 1},
        {0, 0, true, 0},          {INT_MAX, 1000, true, INT_MAX - 1000},
        {INT_MIN, 1000, false, 0},  // a damaged balance below 0 reads as 0: compared, never subtracted
        {5, INT_MAX, false, 5},   {INT_MAX, INT_MAX, true, 0},
    };
    SceneObject& settings = scene().CreateObject("GameMode");
    auto& mode = settings.AddComponent<game::GameMode>();
    mode.showInfor = false;
    MakeRow();
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", price " + std::to_string(c.price));
        // Back to no steps before each case. Otherwise the earlier purchases would add up and the
        // step count could not be checked as 1 or 0.
        GlobalValue::SetUpgradeStrongWall(0);
        GlobalValue::SetSavedCoins(c.coins);
        // Affordable and Buy must both read this new price at once, as no frame runs before they
        // are called.
        mode.upgradeFortressPrice = c.price;
        EXPECT_EQ(row->Affordable(), c.bought);
        EXPECT_EQ(row->Buy(), c.bought);
        EXPECT_EQ(GlobalValue::SavedCoins(), c.coinsAfter);
        EXPECT_EQ(GlobalValue::UpgradeStrongWall(), c.bought ? 1 : 0);
    }
}

TEST_F(ShopItemUpgradeTest, ARefusalLogsTheBalanceAndSoundsAndWithoutAVideoShowsNoPopup) {
    SceneObject& settings = scene().CreateObject("GameMode");
    settings.AddComponent<game::GameMode>().showInfor = false;
    MakeRow();
    GlobalValue::SetSavedCoins(999);
    Frames(1);
    EXPECT_EQ(price->text, "1000") << "the run settings' price replaces the row's";
    EXPECT_FALSE(popupPanel->ActiveSelf()) << "hidden before its first frame";
    // The second tap shows that a refusal leaves the button working. Sounds and log start empty
    // for each tap, so the counts of 1 belong to that tap alone.
    for (int tap = 0; tap < 2; ++tap) {
        device.ClearPlays();
        LogCapture log;
        buy->Click();
        // The text must match the log character for character, with its spelling and colour tag.
        EXPECT_TRUE(log.Contains("Not Enought Money, curMoney: <color=yellow>999</color>", LogLevel::Error));
        EXPECT_EQ(Played("NotEnoughCoins"), 1);
        EXPECT_EQ(PlayedAny(), 1);
        EXPECT_FALSE(popupPanel->ActiveSelf());
        EXPECT_EQ(GlobalValue::SavedCoins(), 999);
        EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
        EXPECT_FALSE(GlobalValue::StrongWallExtra() > 0);
    }
    // The button's colour follows the balance from frame to frame: one coin more, without a click,
    // brings back full white.
    Frames(1);
    EXPECT_EQ(face->color, game::ShopRow::kDimmed) << "dimmed while it cannot be afforded";
    GlobalValue::SetSavedCoins(1000);
    Frames(1);
    EXPECT_EQ(face->color, (Rgba{1, 1, 1, 1}));
}

TEST_F(ShopItemUpgradeTest, ANegativePriceIsRefusedWithAnErrorAndNoSound) {
    MakeRow();
    // 100 coins would cover a price of -50, and subtracting it would raise the balance to 150. No
    // frame has run yet, so the refusal cannot depend on the row having started.
    row->coinPrice = -50;
    GlobalValue::SetSavedCoins(100);
    LogCapture log;
    EXPECT_FALSE(row->Buy());
    EXPECT_TRUE(log.Contains("negative price", LogLevel::Error));
    EXPECT_EQ(GlobalValue::SavedCoins(), 100) << "a negative price never pays the player";
    EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 0);
    EXPECT_EQ(PlayedAny(), 0);
}

TEST_F(ShopItemUpgradeTest, StoredStepCountsOutsideTheListReadAsNoneOrAll) {
    struct Case {
        int stored;
        int dotsOn;
        bool open;
    };
    // A stored 4 is the last count with a step left to buy and 5 the first without. Counts above 5
    // light five dots, and -3 lights none.
    for (Case c : {Case{-3, 0, true}, Case{0, 0, true}, Case{4, 4, true}, Case{5, 5, false}, Case{99, 5, false},
                   Case{INT_MAX, 5, false}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        GlobalValue::SetUpgradeStrongWall(c.stored);
        MakeRow(7);  // two dots more than steps: hidden
        Frames(1);
        EXPECT_EQ(DotsOn(), c.dotsOn);
        EXPECT_EQ(buy->interactable, c.open);
        // Neither a GameMode nor a test sets a price here, so an open row shows its default
        // coinPrice of 1.
        EXPECT_EQ(price->text, c.open ? "1" : "MAX");
        // Index 4 is the fifth dot, the last one with a step behind it.
        EXPECT_TRUE(row->upgradeDots[4]->Object().ActiveSelf());
        EXPECT_FALSE(row->upgradeDots[5]->Object().ActiveSelf());
        EXPECT_FALSE(row->upgradeDots[6]->Object().ActiveSelf());
        // Clamping gives the expected picture: -3 shows levels[0], while 4, 99 and INT_MAX show
        // levels[2].
        EXPECT_EQ(picture->sprite.Get(), &levels[std::clamp(c.stored, 0, 2)]);
        // Removes the row before the next case builds its own, so that one row at a time reads the
        // stored step.
        Destroy(row->Object());
        Frames(1);
    }
}
