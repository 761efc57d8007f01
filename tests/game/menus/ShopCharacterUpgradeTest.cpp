/*
 * Checks the shop row that upgrades an archer type: its labels, dots and badges, and what a
 * purchase does to the coins and the stored step. MakeRow puts the row and the type's record on
 * one object, and the row fills its labels at the next frame. Tests therefore set coins, stored
 * steps and abilities before that frame. Buy then moves the type one step on, or returns false and
 * leaves coins and step as they were.
 */
#include "game/menus/ShopCharacterUpgrade.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/level/GlobalValue.h"
#include "tests/game/menus/ShopFixture.h"

using namespace engine;
using game::GlobalValue;
using game::ShopCharacterUpgrade;
using game::UpgradedCharacterParameter;

namespace {

/// An archer row as the shop lays it out: labels, one template dot under its holder, three badges.
class ShopCharacterUpgradeTest : public testutil::ShopTest {
  protected:
    ShopCharacterUpgrade* row = nullptr;
    UpgradedCharacterParameter* record = nullptr;
    // Empty sprites are enough, because the tests tell them apart by address and not by content.
    Sprite on, off;

    /// A type "Scout" (30~50, 10 % critical) with steps of these prices (+5 damage, +2 % each).
    ShopCharacterUpgrade& MakeRow(std::initializer_list<int> prices) {
        // Replaces the row and record pointers, so a test that builds several rows destroys the
        // old one first and must not use either pointer in between.
        SceneObject& card = scene().CreateObject("Archer Row");
        record = &card.AddComponent<UpgradedCharacterParameter>();
        record->ID = "Scout";
        for (int p : prices) record->UpgradeSteps.push_back({p, 5, 2});
        row = &card.AddComponent<ShopCharacterUpgrade>();
        row->characterID = record;
        row->currentRangeDamage = &card.CreateChild("Damage").AddComponent<Text>();
        row->upgradeRangeDamageStep = &card.CreateChild("Damage Step").AddComponent<Text>();
        row->currentCritical = &card.CreateChild("Critical").AddComponent<Text>();
        row->upgradeCriticleStep = &card.CreateChild("Critical Step").AddComponent<Text>();
        row->price = &card.CreateChild("Price").AddComponent<Text>();
        SceneObject& holder = card.CreateChild("Dots");
        holder.AddComponent<RectTransform>();
        SceneObject& dot = holder.CreateChild("Dot");
        dot.AddComponent<RectTransform>().anchoredPosition = {10, 0};
        dot.AddComponent<Image>();
        row->dot = &dot;
        row->dotHoder = &holder;
        // With the template dot at x = 10, this spacing puts three dots at 10, 40 and 70.
        row->dotSpacing = 30;
        row->dotImageOn = &on;
        row->dotImageOff = &off;
        row->doubleArrow = &card.CreateChild("Double");
        row->poisonFX = &card.CreateChild("Poison");
        row->freezeFX = &card.CreateChild("Freeze");
        return *row;
    }
    // Each comparison adds 0 or 1, so the sum is the number of dots that carry the "on" sprite.
    int DotsOn() const {
        int n = 0;
        for (const auto& d : row->Dots()) n += d->sprite.Get() == &on;
        return n;
    }
};

}  // namespace

TEST_F(ShopCharacterUpgradeTest, ThreeStepsShowThreeDotsAndEndInMaxWithTheStepLabelsHidden) {
    MakeRow({100, 200, 350});
    GlobalValue::SetSavedCoins(1000);
    Frames(1);
    ASSERT_EQ(row->Dots().size(), 3u);
    EXPECT_EQ(row->Dots()[2]->Object().GetComponent<RectTransform>()->anchoredPosition, (Vec2{70, 0}))
        << "copies step along from the template dot";
    struct Step {
        int coins;
        const char* damage;
        const char* critical;
        const char* price;
        int dotsOn;
    };
    // Entry i is the state after i purchases. The coins fall by the price shown in the entry
    // before: 1000 - 100 = 900, 900 - 200 = 700, 700 - 350 = 350. Both ends of the damage range
    // rise by 5 and the critical chance by 2 a step.
    const Step chain[] = {{1000, "DAMAGE: 30~50", "CRIT: 10%", "100", 0},
                          {900, "DAMAGE: 35~55", "CRIT: 12%", "200", 1},
                          {700, "DAMAGE: 40~60", "CRIT: 14%", "350", 2},
                          {350, "DAMAGE: 45~65", "CRIT: 16%", "MAX", 3}};
    for (size_t i = 0; i < std::size(chain); ++i) {
        const Step& s = chain[i];
        SCOPED_TRACE("after " + std::to_string(i) + " purchases");
        EXPECT_EQ(GlobalValue::SavedCoins(), s.coins);
        EXPECT_EQ(row->currentRangeDamage->text, s.damage);
        EXPECT_EQ(row->currentCritical->text, s.critical);
        EXPECT_EQ(row->price->text, s.price);
        EXPECT_EQ(DotsOn(), s.dotsOn);
        // A step is left to buy before the first three purchases. On the fourth pass the step
        // labels are hidden and Buy must refuse.
        const bool open = i < 3;
        EXPECT_EQ(row->upgradeRangeDamageStep->Object().ActiveSelf(), open);
        EXPECT_EQ(row->upgradeCriticleStep->Object().ActiveSelf(), open);
        if (open) {
            EXPECT_EQ(row->upgradeRangeDamageStep->text, "+5");
            EXPECT_EQ(row->upgradeCriticleStep->text, "+2");
        }
        // The purchase comes last in the pass, as the next entry describes its result. No frame
        // runs in between, so Buy itself has to refresh the labels and dots.
        EXPECT_EQ(row->Buy(), open);
    }
    EXPECT_EQ(GlobalValue::SavedCoins(), 350) << "a fourth purchase takes nothing";
    EXPECT_EQ(GlobalValue::UpgradeHealthCurrent("Scout"), 3);
    EXPECT_EQ(Played("Upgrade"), 3);
}

TEST_F(ShopCharacterUpgradeTest, TooFewCoinsStaySilentAndChangeNothing) {
    MakeRow({100});
    // One coin short of the price, the closest balance that must be refused.
    GlobalValue::SetSavedCoins(99);
    Frames(1);
    // The capture starts after the row's first frame, so it holds only what Buy logs. This row
    // refuses without a sound, a popup or a log line.
    LogCapture log;
    EXPECT_FALSE(row->Buy());
    EXPECT_EQ(PlayedAny(), 0);
    EXPECT_FALSE(popupPanel->ActiveSelf());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(GlobalValue::SavedCoins(), 99);
    EXPECT_EQ(record->CurrentUpgrade(), 0);
    EXPECT_EQ(record->UpgradeRangeDamage(), 0);
}

TEST_F(ShopCharacterUpgradeTest, StoredIndicesOutsideTheListAndTypesWithoutSteps) {
    struct Case {
        const char* name;
        std::initializer_list<int> prices;
        int stored;
        size_t dots;
        const char* price;
        int dotsOn;
    };
    // With two steps, a stored -7 counts as 0 and a stored 9 as 2. An empty price list leaves
    // nothing to buy, so the row reads "MAX" and its single dot is lit.
    const Case cases[] = {
        {"no steps: the template dot alone, all bought", {}, 0, 1, "MAX", 1},
        {"below the list reads as none bought", {100, 200}, -7, 2, "100", 0},
        {"past the list reads as all bought", {100, 200}, 9, 2, "MAX", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the row's first frame, because the labels checked below are filled then.
        GlobalValue::SetUpgradeHealthCurrent("Scout", c.stored);
        GlobalValue::SetSavedCoins(1000);
        MakeRow(c.prices);
        Frames(1);
        EXPECT_EQ(row->Dots().size(), c.dots);
        EXPECT_EQ(row->price->text, c.price);
        EXPECT_EQ(DotsOn(), c.dotsOn);
        const bool open = std::string(c.price) != "MAX";
        EXPECT_EQ(row->Buy(), open);
        // The one case that can buy pays the first price of its list: 1000 - 100 = 900.
        EXPECT_EQ(GlobalValue::SavedCoins(), open ? 900 : 1000);
        Destroy(row->Object());
        Frames(1);
    }
}

TEST_F(ShopCharacterUpgradeTest, BadgesFollowTheTypesAbilitiesAndCriticalChanceReadsShortest) {
    struct Case {
        game::NumberArrow arrows;
        game::WEAPON_EFFECT effect;
        bool doubleShown, poisonShown, freezeShown;
    };
    // The last case has an effect without a badge of its own, so all three badges stay hidden.
    for (Case c : {Case{game::NumberArrow::Double, game::WEAPON_EFFECT::NONE, true, false, false},
                   Case{game::NumberArrow::Single, game::WEAPON_EFFECT::POISON, false, true, false},
                   Case{game::NumberArrow::Single, game::WEAPON_EFFECT::FREEZE, false, false, true},
                   Case{game::NumberArrow::Single, game::WEAPON_EFFECT::LIGHTING, false, false, false}}) {
        MakeRow({});
        // The record may still change here, since the row has not had its first frame and sets its
        // badges only then.
        record->numberOfArrow = c.arrows;
        record->weaponEffect.effectType = c.effect;
        Frames(1);
        EXPECT_EQ(row->doubleArrow->ActiveSelf(), c.doubleShown);
        EXPECT_EQ(row->poisonFX->ActiveSelf(), c.poisonShown);
        EXPECT_EQ(row->freezeFX->ActiveSelf(), c.freezeShown);
        Destroy(row->Object());
        Frames(1);
    }
    // A whole number loses its decimal point, and 0.1f reads "0.1" although the float is not
    // exactly one tenth.
    EXPECT_EQ(ShopCharacterUpgrade::ShortDecimal(10.0f), "10");
    EXPECT_EQ(ShopCharacterUpgrade::ShortDecimal(12.5f), "12.5");
    EXPECT_EQ(ShopCharacterUpgrade::ShortDecimal(0.1f), "0.1");
}

TEST_F(ShopCharacterUpgradeTest, ANegativeStepPriceIsRefusedWithAnError) {
    MakeRow({-100});
    // Comparing balances alone would let this through, since 0 is more than -100, and subtracting
    // the price would pay the player 100 coins. The sign has to be checked first.
    GlobalValue::SetSavedCoins(0);
    Frames(1);
    LogCapture log;
    EXPECT_FALSE(row->Buy());
    EXPECT_TRUE(log.Contains("negative price", LogLevel::Error));
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    EXPECT_EQ(record->CurrentUpgrade(), 0);
}
