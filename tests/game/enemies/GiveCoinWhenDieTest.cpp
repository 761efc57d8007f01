/*
 * Tests the coins a unit pays when it dies: a random amount goes straight into the saved total,
 * with a sound and a floating number, once per life. The fixture puts a unit into the menu level
 * and the tests call GiveCoin themselves. Switching the unit off and on begins a new life and
 * allows the next payment.
 */
#include "game/enemies/GiveCoinWhenDie.h"

#include <limits>
#include <map>

#include "game/enemies/FloatingText.h"
#include "game/level/GlobalValue.h"
#include "game/level/LevelMenuFixture.h"

using namespace engine;
using game::GiveCoinWhenDie;
using game::GlobalValue;

namespace {

class GiveCoinWhenDieTest : public testutil::LevelMenuTest {
  protected:
    GiveCoinWhenDie* reward = nullptr;
    void SetUp() override {
        LevelMenuTest::SetUp();
        auto& unit = scene().CreateObject("unit");
        unit.GetTransform().SetLocalPosition({1.5f, -2, 0});
        reward = &unit.AddComponent<GiveCoinWhenDie>();
        Frames(1);
    }
    /// As a pooled unit coming back for another life.
    void NewLife() {
        reward->Object().SetActive(false);
        reward->Object().SetActive(true);
    }
};

}  // namespace

TEST_F(GiveCoinWhenDieTest, PaysIntoTheStoreWithTheCoinSoundAndAYellowNumberOverTheUnit) {
    Random::Seed(7);
    GlobalValue::SetSavedCoins(100);
    // Drops the sounds played during set-up, so the count of one below belongs to this payment.
    Device().ClearPlays();
    int paid = reward->GiveCoin();
    EXPECT_GE(paid, 5);
    EXPECT_LE(paid, 9);
    EXPECT_EQ(GlobalValue::SavedCoins(), 100 + paid) << "stored at once";
    EXPECT_EQ(PlaysOf("CoinCollect"), 1);
    game::FloatingText* text = nullptr;
    for (const auto& child : Menu().Object().Children())
        if (child->ActiveSelf() && child->GetComponent<game::FloatingText>())
            text = child->GetComponent<game::FloatingText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->floatingText->text, std::to_string(paid));
    EXPECT_EQ(text->floatingText->color, (Rgba{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(text->floatingText->fontSize, text->defaultFontSize);
    // The unit stands at {1.5, -2} and the number appears one unit above it.
    EXPECT_EQ(text->CurrentPos(), (Vec2{1.5f, -1}));
}

TEST_F(GiveCoinWhenDieTest, DefaultDropsAreFiveToNineAndEqualBoundsPayExactlyThem) {
    Random::Seed(11);
    std::map<int, int> seen;
    // With five possible values, 400 draws give about 80 of each, so a missing one means a wrong
    // range.
    for (int i = 0; i < 400; ++i) {
        NewLife();
        ++seen[reward->GiveCoin()];
    }
    EXPECT_EQ(seen.begin()->first, 5);
    EXPECT_EQ(seen.rbegin()->first, 9) << "10 is the excluded bound";
    EXPECT_EQ(seen.size(), 5u);

    // With the upper bound excluded, equal bounds would be an empty range; they must pay that very
    // amount.
    reward->coinGiveMin = reward->coinGiveMax = 12;
    NewLife();
    int before = GlobalValue::SavedCoins();
    EXPECT_EQ(reward->GiveCoin(), 12);
    EXPECT_EQ(GlobalValue::SavedCoins(), before + 12);
}

TEST_F(GiveCoinWhenDieTest, PaysOncePerLifeAndNeverPastTheLimit) {
    GlobalValue::SetSavedCoins(500);
    int paid = reward->GiveCoin();
    EXPECT_EQ(reward->GiveCoin(), 0) << "a death is paid once";
    EXPECT_EQ(GlobalValue::SavedCoins(), 500 + paid);
    NewLife();
    EXPECT_GT(reward->GiveCoin(), 0) << "a new life, a new death";

    // There is room for 2 more coins while the smallest drop is 5, so a plain addition would
    // overflow; the total has to stop at the limit.
    GlobalValue::SetSavedCoins(std::numeric_limits<int>::max() - 2);
    NewLife();
    reward->GiveCoin();
    EXPECT_EQ(GlobalValue::SavedCoins(), std::numeric_limits<int>::max());
}
