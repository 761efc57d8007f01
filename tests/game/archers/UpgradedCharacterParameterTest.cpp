/*
 * Buys upgrade steps for an archer type and checks the result twice: through the record's own
 * methods and through the raw entries of the key-value store. Progress and bonus totals live in
 * that store under keys that begin with the record's ID, so a component holds only its step list
 * and base critical percent, and two components with one ID see the same progress.
 * `UpgradeCharacter` adds the current step's bonuses to the stored totals and moves the stored
 * index on. The edge cases are an untouched store, an empty list, an index outside the list and a
 * total at the int limit.
 */
#include "game/archers/UpgradedCharacterParameter.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/GameFixture.h"

using namespace engine;
using game::UpgradedCharacterParameter;
using game::UpgradeStep;

namespace {
class UpgradeTest : public testutil::GameTest {
  protected:
    UpgradedCharacterParameter& Record(std::string id, std::vector<UpgradeStep> steps,
                                       float basePercent = 10) {
        // Each call makes a new object, so two calls with one ID give two separate components over
        // the same stored keys.
        auto& r = scene().CreateObject("archer type").AddComponent<UpgradedCharacterParameter>();
        r.ID = std::move(id);
        r.criticalDamagePercent = basePercent;
        r.UpgradeSteps = std::move(steps);
        return r;
    }
    KeyValueStore& Kv() { return store.Store(); }
};

// The second and third numbers of a step are its damage and critical bonuses. Bought in order they
// total 5, 13 and 25 damage, and over a base of 10 the critical chance goes to 12, 15 and 20.
const std::vector<UpgradeStep> threeSteps = {{100, 5, 2}, {250, 8, 3}, {600, 12, 5}};
}  // namespace

TEST_F(UpgradeTest, BuyingStepsAddsTheirBonusesAndAdvancesUnderTheTypesOwnKeys) {
    struct Case {
        int bought;
        int current;  // the next step, -1 when all are bought
        int damage;
        float critical;
    };
    // The last case buys five times from three steps: the two extra calls must change neither the
    // index nor the totals, so it expects the same values as three purchases.
    for (Case c : {Case{0, 0, 0, 10}, Case{1, 1, 5, 12}, Case{2, 2, 13, 15}, Case{3, -1, 25, 20},
                   Case{5, -1, 25, 20}}) {
        SCOPED_TRACE(testing::Message() << c.bought << " bought");
        // The cases share one ID, so without this the progress of one case would carry into the
        // next.
        Kv().DeleteAll();
        UpgradedCharacterParameter& r = Record("Archer", threeSteps);
        for (int i = 0; i < c.bought; ++i) r.UpgradeCharacter();
        EXPECT_EQ(r.CurrentUpgrade(), c.current);
        EXPECT_EQ(r.UpgradeRangeDamage(), c.damage);
        EXPECT_FLOAT_EQ(r.UpgradeCriticalDamage(), c.critical);
        // The pointer is compared by address: `NextStep` points into the record's own
        // `UpgradeSteps`, so it is good only until that vector reallocates.
        EXPECT_EQ(r.NextStep(), c.current < 0 ? nullptr : &r.UpgradeSteps[static_cast<size_t>(c.current)]);
        // The stored index counts the steps bought and stops at 3, the size of the list, where
        // `CurrentUpgrade` answers -1 instead.
        if (c.bought > 0) {
            // Exactly as the save file holds them: the ID, then the suffix.
            EXPECT_EQ(Kv().GetInt("ArcherupgradeHealthCurrent", -7), std::min(c.bought, 3));
            // No case expects -7, so a missing key fails here instead of passing as a default.
            EXPECT_EQ(Kv().GetInt("ArcherUpgradeRangeDamage", -7), c.damage);
            EXPECT_FLOAT_EQ(Kv().GetFloat("ArcherUpgradeCriticalDamage", -7), c.critical);
        } else {
            EXPECT_FALSE(Kv().HasKey("ArcherupgradeHealthCurrent")) << "reading writes nothing";
        }
    }
}

TEST_F(UpgradeTest, AFreshInstallStartsAtTheFirstStepWithTheBaseCriticalChance) {
    UpgradedCharacterParameter& r = Record("PoisonArcher", threeSteps, 8);
    EXPECT_EQ(r.CurrentUpgrade(), 0);
    EXPECT_EQ(r.UpgradeRangeDamage(), 0);
    EXPECT_FLOAT_EQ(r.UpgradeCriticalDamage(), 8);
    // The base is looked up at each call and not saved, so a changed base shows at once while
    // nothing has been bought.
    r.criticalDamagePercent = 9;
    EXPECT_FLOAT_EQ(r.UpgradeCriticalDamage(), 9) << "the base until a step is bought";

    auto& byDefault = scene().CreateObject("unnamed").AddComponent<UpgradedCharacterParameter>();
    byDefault.UpgradeSteps = threeSteps;
    byDefault.UpgradeCharacter();
    // No ID was set on this record, so its keys begin with the default, `unique ID`.
    EXPECT_EQ(Kv().GetInt("unique IDupgradeHealthCurrent", 0), 1);
    EXPECT_EQ(Kv().GetInt("unique IDUpgradeRangeDamage", 0), 5);
}

TEST_F(UpgradeTest, ARecordWithoutStepsHasNothingToBuy) {
    UpgradedCharacterParameter& r = Record("Archer", {});
    EXPECT_EQ(r.CurrentUpgrade(), -1);
    EXPECT_EQ(r.NextStep(), nullptr);
    r.UpgradeCharacter();
    EXPECT_EQ(r.UpgradeRangeDamage(), 0);
    // A purchase with nothing to buy must leave the index unwritten.
    EXPECT_FALSE(Kv().HasKey("ArcherupgradeHealthCurrent"));
}

TEST_F(UpgradeTest, AStoredIndexOutsideTheListNeverReachesPastIt) {
    struct Case {
        int stored;
        int current;
    };
    // Past the end: everything bought. Below 0 (a damaged save) reads as the first step.
    for (Case c : {Case{3, -1}, Case{4, -1}, Case{std::numeric_limits<int>::max(), -1}, Case{-1, 0},
                   Case{std::numeric_limits<int>::min(), 0}}) {
        SCOPED_TRACE(c.stored);
        Kv().DeleteAll();
        UpgradedCharacterParameter& r = Record("Archer", threeSteps);
        // The setter stores the number unclamped; making sense of it is left to `CurrentUpgrade`.
        r.SetCurrentUpgrade(c.stored);
        EXPECT_EQ(Kv().GetInt("ArcherupgradeHealthCurrent", 0), c.stored) << "stored as given";
        LogCapture quiet;
        EXPECT_EQ(r.CurrentUpgrade(), c.current);
        r.UpgradeCharacter();
        // An index below 0 reads as step 0, so the purchase adds that step's 5; past the end
        // nothing is bought and the total stays 0.
        EXPECT_EQ(r.UpgradeRangeDamage(), c.current < 0 ? 0 : 5);
    }
}

TEST_F(UpgradeTest, StepsAddedLaterBecomeBuyableAndRecordsOfOneIdShareTheirProgress) {
    UpgradedCharacterParameter& shop = Record("DoubleArcher", {{100, 5, 2}});
    UpgradedCharacterParameter& archer = Record("DoubleArcher", {{100, 5, 2}});
    shop.UpgradeCharacter();
    EXPECT_EQ(archer.CurrentUpgrade(), -1);
    EXPECT_EQ(archer.UpgradeRangeDamage(), 5);
    EXPECT_FLOAT_EQ(archer.UpgradeCriticalDamage(), 12);

    // The stored index is 1, which was past the end of a one-step list. A second step makes the
    // same index valid, so the step can be bought without touching the store.
    archer.UpgradeSteps.push_back({300, 7, 1});
    EXPECT_EQ(archer.CurrentUpgrade(), 1);
    archer.UpgradeCharacter();
    // 5 + 7 = 12: `shop` still lists one step, but it reads the stored total and does not add up
    // its own list.
    EXPECT_EQ(shop.UpgradeRangeDamage(), 12);
    EXPECT_EQ(Record("Archer", threeSteps).UpgradeRangeDamage(), 0) << "another ID keeps its own";
}

TEST_F(UpgradeTest, TheDamageBonusStopsAtTheIntLimitInsteadOfWrapping) {
    UpgradedCharacterParameter& r = Record("Archer", {{0, std::numeric_limits<int>::max(), 0}, {0, 10, 0}});
    // Starting from 5, the first step would already overflow, so the total is held at the limit;
    // the second step then adds 10 to a total that is at the limit.
    r.SetUpgradeRangeDamage(5);
    r.UpgradeCharacter();
    r.UpgradeCharacter();
    EXPECT_EQ(r.UpgradeRangeDamage(), std::numeric_limits<int>::max());
}
