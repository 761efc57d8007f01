/*
 * Checks the shop rows that sell packs of arrow charges. The fixture adds a GameMode, whose prices
 * take the place of the row's own while it exists. MakeRow builds a row that fills its labels at
 * the next frame; Buy then compares price and balance, takes the coins, adds the pack to the
 * stored charges and plays a sound for either outcome.
 */
#include "game/menus/ShopItemReward.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "game/level/GlobalValue.h"
#include "game/menus/GameMode.h"
#include "tests/game/menus/ShopFixture.h"

using namespace engine;
using game::GlobalValue;
using game::ShopItemReward;
using ItemType = game::ShopItemReward::ItemType;

namespace {

class ShopItemRewardTest : public testutil::ShopTest {
  protected:
    ShopItemReward* row = nullptr;
    game::GameMode* mode = nullptr;

    ShopItemRewardTest() {
        mode = &scene().CreateObject("GameMode").AddComponent<game::GameMode>();
        mode->showInfor = false;
    }
    // The pack size becomes rewardedUnit, the number of charges one purchase adds. The row is
    // returned so that a test can still set its coinPrice before the first frame.
    ShopItemReward& MakeRow(ItemType type, int pack) {
        SceneObject& card = scene().CreateObject("Pack Row");
        row = &card.AddComponent<ShopItemReward>();
        row->itemType = type;
        row->rewardedUnit = pack;
        row->itemName = "Pack";
        row->nameTxt = &card.CreateChild("Name").AddComponent<Text>();
        row->rewardedAmountTxt = &card.CreateChild("Pack").AddComponent<Text>();
        row->currentAmountTxt = &card.CreateChild("Owned").AddComponent<Text>();
        row->coinTxt = &card.CreateChild("Price").AddComponent<Text>();
        return *row;
    }
};

}  // namespace

TEST_F(ShopItemRewardTest, EachPackRaisesItsOwnChargesAtItsOwnPrice) {
    struct Case {
        ItemType type;
        // Points at the GameMode price that belongs to the type, so the loop can set it without a
        // switch. The key is the name under which the charges are stored.
        int* price;
        const char* key;
    };
    const Case cases[] = {{ItemType::DoubleArrow, &mode->doubleArrowPrice, "ItemDoubleArrow"},
                          {ItemType::Posion, &mode->poisonArrowPrice, "ItemPoison"},
                          {ItemType::Freeze, &mode->freezeArrowPrice, "ItemFreeze"}};
    // Rises by 100 a round, so the three packs cost 300, 400 and 500 and a row that read an
    // earlier item's price would show it.
    int packPrice = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        *c.price = packPrice;
        GlobalValue::SetSavedCoins(1000);
        // The order must match the values of ItemType, because the check below uses the type as an
        // index to skip the item that was bought.
        const int before[3] = {GlobalValue::ItemDoubleArrow(), GlobalValue::ItemPoison(), GlobalValue::ItemFreeze()};
        MakeRow(c.type, 5);
        Frames(1);
        EXPECT_EQ(row->coinTxt->text, std::to_string(packPrice));
        EXPECT_EQ(row->rewardedAmountTxt->text, "x5");
        EXPECT_EQ(row->nameTxt->text, "Pack");
        EXPECT_EQ(row->currentAmountTxt->text, "current: 3");
        device.ClearPlays();
        EXPECT_TRUE(row->Buy());
        EXPECT_EQ(GlobalValue::SavedCoins(), 1000 - packPrice);
        // Reads the store directly, past GlobalValue. The player starts with 3 charges and the
        // pack adds 5; a missing key would give -1.
        EXPECT_EQ(store.Store().GetInt(c.key, -1), 8);
        EXPECT_EQ(row->currentAmountTxt->text, "current: 8");
        EXPECT_EQ(Played("Purchased"), 1);
        const int after[3] = {GlobalValue::ItemDoubleArrow(), GlobalValue::ItemPoison(), GlobalValue::ItemFreeze()};
        for (int i = 0; i < 3; ++i)
            if (i != static_cast<int>(c.type)) {
                EXPECT_EQ(after[i], before[i]) << "another item's charges";
            }
        packPrice += 100;
        Destroy(row->Object());
        Frames(1);
    }
}

TEST_F(ShopItemRewardTest, PricesAgainstBalances) {
    struct Case {
        int coins;
        int price;
        bool bought;
    };
    // A damaged balance below 0 reads as 0 (with a warning): a free pack is still free.
    const Case cases[] = {{999, 1000, false}, {1000, 1000, true}, {INT_MIN, 1, false},
                          {-5, 0, true},      {0, 0, true},       {INT_MAX, INT_MAX, true}};
    MakeRow(ItemType::Posion, 5);
    Frames(1);
    for (const Case& c : cases) {
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", price " + std::to_string(c.price));
        GlobalValue::SetSavedCoins(c.coins);
        // Coins and charges are set afresh for each case, so a purchase has to end at 3 + 5 = 8
        // whatever the case before did.
        GlobalValue::SetItemPoison(3);
        // The price changes after the row has started and no frame follows, so Buy must look it up
        // at the moment of purchase.
        mode->poisonArrowPrice = c.price;
        device.ClearPlays();
        EXPECT_EQ(row->Buy(), c.bought);
        // Mirrors how a stored balance is read: INT_MIN and -5 both count as 0. A price of 1 is
        // then refused, while a price of 0 is accepted and leaves 0.
        const int balance = std::max(c.coins, 0);
        EXPECT_EQ(GlobalValue::SavedCoins(), c.bought ? balance - c.price : balance);
        EXPECT_EQ(GlobalValue::ItemPoison(), c.bought ? 8 : 3);
        EXPECT_EQ(Played(c.bought ? "Purchased" : "NotEnoughCoins"), 1);
        EXPECT_FALSE(popupPanel->ActiveSelf()) << "no ad front, no video";
    }
}

TEST_F(ShopItemRewardTest, ChargesSaturateAndTheLabelRefreshesWhenShownAgain) {
    MakeRow(ItemType::Freeze, 5);
    GlobalValue::SetSavedCoins(5000);
    // Only 2 below the largest int, so adding the pack of 5 has to stop at INT_MAX.
    GlobalValue::SetItemFreeze(INT_MAX - 2);
    Frames(1);
    EXPECT_TRUE(row->Buy());
    EXPECT_EQ(GlobalValue::ItemFreeze(), INT_MAX) << "no wrap to a negative count";

    GlobalValue::SetItemFreeze(1);  // spent in a level meanwhile
    // Hiding and showing the row must refresh the label at once, as no frame runs before the
    // check.
    row->Object().SetActive(false);
    row->Object().SetActive(true);
    EXPECT_EQ(row->currentAmountTxt->text, "current: 1");
}

TEST_F(ShopItemRewardTest, WithoutRunSettingsTheRowsOwnPriceHolds) {
    // The fixture's mode pointer is dead from here on, so this test must not touch it again.
    Destroy(mode->Object());
    Frames(1);
    MakeRow(ItemType::DoubleArrow, 1).coinPrice = 40;
    GlobalValue::SetSavedCoins(100);
    Frames(1);
    EXPECT_EQ(row->coinTxt->text, "40");
    EXPECT_TRUE(row->Buy());
    EXPECT_EQ(GlobalValue::SavedCoins(), 60);
    // The starting 3 charges and a pack of 1 make 4.
    EXPECT_EQ(GlobalValue::ItemDoubleArrow(), 4);
}
