/*
 * Tests a wall slot that sells a chain of archers one step at a time: the first purchase adds an
 * archer, and each later one replaces it with the next in the chain. Slot() builds the slot, its
 * two icons and the hidden archers, and a Step() lets the slot start before a test taps it through
 * TouchEvent(). A tap depends on the icons as last refreshed and on the experience held at that
 * moment, so tests either step past a refresh or call CheckStatus() after changing the experience.
 * Results are read from which archer is active, the experience left, the sounds played and the
 * effects in the scene.
 */
#include "game/archers/AddAndUpgradePlayer.h"

#include "engine/core/Log.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "tests/game/archers/ExtraArcherFixture.h"

using namespace engine;
using game::AddAndUpgradePlayer;
using game::Player_Archer;

namespace {

/// A wall slot with a chain of archers standing hidden on it, each with an upgrade record whose
/// price is given (a negative price: an archer without a record).
class AddAndUpgradePlayerTest : public testutil::ExtraArcherTest {
  protected:
    // Three steps make 0.3 s, which is past the 0.2 s between icon refreshes.
    static constexpr float dt = 0.1f;
    LogCapture quiet;  // bare archers complain of the parts a real one has
    // Lives in the template scene, so FxShown(), which looks through the active scene, counts
    // copies and not the original.
    SceneObject& fx = engine.TemplateScene().CreateObject("Upgrade FX");
    std::vector<Player_Archer*> chain;
    // These two, like `chain`, belong to the slot built last; a further call of Slot() points them
    // at the new one.
    SceneObject* add = nullptr;
    SceneObject* upgrade = nullptr;

    void SetUp() override {
        ExtraArcherTest::SetUp();
        // The pool reads the two lists side by side, so each object needs its number at the same
        // index: here two copies of the effect.
        pool->objectsToPreload.emplace_back(&fx);
        pool->objectsToPreloadTimes.push_back(2);
    }
    // Everything is wired before a frame runs, so the slot finds its chain complete when it
    // starts. Archer i costs prices[i], so {60, 120} means 60 to add the first and 120 to upgrade
    // to the second.
    AddAndUpgradePlayer& Slot(std::vector<int> prices, int beginPlayer = 0) {
        SceneObject& slot = Object("Wall Slot", {3, 1});
        auto& s = slot.AddComponent<AddAndUpgradePlayer>();
        s.beginPlayer = beginPlayer;
        add = &slot.CreateChild("Add Icon");
        upgrade = &slot.CreateChild("Upgrade Icon");
        s.addIcon = add;
        s.upgradeIcon = upgrade;
        s.upgradeFX = &fx;
        chain.clear();
        for (size_t i = 0; i < prices.size(); ++i) {
            SceneObject& o = Object("Chain Archer " + std::to_string(i), {3, 1}, playerLayer);
            auto& archer = o.AddComponent<Player_Archer>();
            // Without speed or gravity an archer stays where the slot is, whatever the number of
            // steps.
            archer.walkSpeed = 0;
            archer.useGravity = false;
            if (prices[i] >= 0) {
                auto& record = o.AddComponent<game::UpgradedCharacterParameter>();
                record.ID = "Chain" + std::to_string(i);
                record.price = prices[i];
                archer.upgradedCharacterID = &record;
            }
            // Archers start hidden; from here on it is up to the slot to show one.
            o.SetActive(false);
            s.Players.emplace_back(&archer);
            chain.push_back(&archer);
        }
        return s;
    }
    void Step(int n = 1) { Frames(n, dt); }
    /// Which archer of the chain stands on the slot: its index, -1 for none, -2 for more than one.
    int Shown() const {
        // Once a second active archer has turned the result into -2 it stays there, since only -1
        // gives way to an index: three active archers go -1, 0, -2, -2.
        int shown = -1;
        for (size_t i = 0; i < chain.size(); ++i)
            if (chain[i]->Object().ActiveSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    int FxShown() {
        int n = 0;
        // Matches by the start of the name, so a copy with something added to its name counts too,
        // and skips the inactive copies waiting in the pool.
        for (const auto& o : engine.ActiveScene().Roots())
            n += o->name.rfind(fx.name, 0) == 0 && o->ActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(AddAndUpgradePlayerTest, AddsThenUpgradesAlongItsChainToItsEnd) {
    AddAndUpgradePlayer& slot = Slot({60, 120, 150});
    gm->currentExp = 1000;
    Step();
    ASSERT_EQ(Shown(), -1);
    // 1000 - 60 = 940, then 940 - 120 = 820, then 820 - 150 = 670.
    const int expected[] = {940, 820, 670};
    for (int i = 0; i < 3; ++i) {
        slot.TouchEvent();
        EXPECT_EQ(Shown(), i);
        EXPECT_EQ(slot.CurrentPlayer(), i);
        EXPECT_EQ(gm->currentExp, expected[i]);
    }
    // Only the step from an empty slot sounds like an addition; the other two are upgrades.
    EXPECT_EQ(PlaysOf("AddArcher"), 1);
    EXPECT_EQ(PlaysOf("UpgradeArcher"), 2);
    // The end of the chain: no icon, and a tap changes nothing.
    Step(3);
    EXPECT_FALSE(add->ActiveSelf());
    EXPECT_FALSE(upgrade->ActiveSelf());
    slot.TouchEvent();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(gm->currentExp, 670);
}

TEST_F(AddAndUpgradePlayerTest, ItsIconsSayWhatTheExperiencePaysForNow) {
    struct Case {
        int steps;  // archers added so far
        int exp;
        bool add, upgrade;
    };
    // Each price is tried one below and exactly at its value, and an empty slot never shows the
    // upgrade icon however much experience there is. With both archers sold, no amount brings an
    // icon back.
    const Case cases[] = {
        {0, 59, false, false}, {0, 60, true, false},    {0, 10000, true, false},
        {1, 119, false, false}, {1, 120, false, true},  {2, 10000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.steps << " added, exp " << c.exp);
        AddAndUpgradePlayer& slot = Slot({60, 120});
        // Enough for both purchases (180 in all), so the steps succeed before the experience of
        // the case is set.
        gm->currentExp = 1000;
        Step();
        for (int i = 0; i < c.steps; ++i) slot.TouchEvent();
        gm->currentExp = c.exp;
        Step(3);  // past a 0.2 s refresh
        EXPECT_EQ(add->ActiveSelf(), c.add);
        EXPECT_EQ(upgrade->ActiveSelf(), c.upgrade);
        Destroy(slot.Object());
        // The archers are objects of their own and not children of the slot, so destroying the
        // slot leaves them behind.
        for (Player_Archer* a : chain) Destroy(a->Object());
        Step();
    }
}

TEST_F(AddAndUpgradePlayerTest, ExactlyThePriceAddsAndLeavesNothing) {
    AddAndUpgradePlayer& slot = Slot({60, 120});
    Step();
    gm->currentExp = 60;
    // Refreshes the icons at once; otherwise the tap would be judged by icons drawn before the
    // experience was set.
    slot.CheckStatus();
    slot.TouchEvent();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(gm->currentExp, 0);
}

TEST_F(AddAndUpgradePlayerTest, TapsFasterThanTheIconsRefreshNeverSpendWhatIsNotThere) {
    // The add icon was shown with 100; a buy button then took 60 before the next refresh. The tap
    // still sees the icon but the experience no longer pays: nothing happens.
    AddAndUpgradePlayer& slot = Slot({60, 120});
    gm->currentExp = 100;
    Step();
    ASSERT_TRUE(add->ActiveSelf());
    ASSERT_TRUE(gm->SpendExp(60));
    slot.TouchEvent();
    EXPECT_EQ(Shown(), -1);
    EXPECT_EQ(gm->currentExp, 40);
    // Two taps in one frame with enough for the first step only: one step, one charge.
    gm->currentExp = 150;
    // The first tap leaves 150 - 60 = 90, short of the 120 for the upgrade, so the second tap has
    // to be refused although no frame has passed to refresh the icons.
    slot.CheckStatus();
    slot.TouchEvent();
    slot.TouchEvent();
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(gm->currentExp, 90);
    EXPECT_GE(gm->currentExp, 0);
}

TEST_F(AddAndUpgradePlayerTest, StartingAtTheSecondArcherNeverShowsTheFirst) {
    // The slot opens with archer 1 standing, so the next purchase is archer 2 at its own price:
    // 1000 - 150 = 850.
    AddAndUpgradePlayer& slot = Slot({60, 120, 150}, /*beginPlayer*/ 1);
    gm->currentExp = 1000;
    Step();
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(gm->currentExp, 1000) << "the starting archer is free";
    EXPECT_TRUE(upgrade->ActiveSelf());
    EXPECT_FALSE(add->ActiveSelf());
    slot.TouchEvent();
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(gm->currentExp, 850);
}

TEST_F(AddAndUpgradePlayerTest, IgnoresTapsOutsidePlay) {
    for (game::GameState state : {game::GameState::Menu, game::GameState::Pause, game::GameState::Success,
                                  game::GameState::GameOver}) {
        // The experience covers the price of 60, which leaves the game state as the only reason to
        // refuse. The archers of earlier rounds stay in the scene, hidden, but Slot() has dropped
        // them from `chain`, so Shown() no longer sees them.
        AddAndUpgradePlayer& slot = Slot({60});
        gm->currentExp = 100;
        gm->State = state;
        Step();
        slot.TouchEvent();
        EXPECT_EQ(Shown(), -1) << static_cast<int>(state);
        EXPECT_EQ(gm->currentExp, 100);
        Destroy(slot.Object());
        Step();
    }
}

TEST_F(AddAndUpgradePlayerTest, PlacesItsEffectOnEveryNewArcher) {
    AddAndUpgradePlayer& slot = Slot({60, 120});
    gm->currentExp = 1000;
    Step();
    EXPECT_EQ(FxShown(), 0);
    slot.TouchEvent();
    slot.TouchEvent();
    // Both taps fall in the same frame, so the first effect is still active when the second is
    // placed.
    EXPECT_EQ(FxShown(), 2);
}

TEST_F(AddAndUpgradePlayerTest, ABrokenChainIsReportedAndNeverSold) {
    struct Case {
        const char* what;
        std::vector<int> prices;
        int beginPlayer;
        const char* error;
        int shownAfterTap;
    };
    // A fault at the start of the chain sells nothing. One further along still sells the archers
    // before it: in the last case the first goes for 60, leaving 940, and the second tap is
    // refused.
    const Case cases[] = {
        {"no archers", {}, 0, "No player in Wall Slot", -1},
        {"a start past the chain", {60, 120}, 2, "starts at archer 2 of a chain of 2", -1},
        {"a first archer without a record", {-1, 120}, 0, "archer 0 of the slot \"Wall Slot\"", -1},
        {"a second archer without a record", {60, -1}, 0, "archer 1 of the slot \"Wall Slot\"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Searched for this case's error alone, apart from the complaints the fixture's own
        // capture takes in.
        LogCapture log;
        AddAndUpgradePlayer& slot = Slot(c.prices, c.beginPlayer);
        gm->currentExp = 1000;
        Step();
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.error;
        slot.TouchEvent();
        slot.TouchEvent();
        EXPECT_EQ(Shown(), c.shownAfterTap);
        EXPECT_EQ(gm->currentExp, c.shownAfterTap == 0 ? 940 : 1000);
        // Gives the icons a refresh, so that a hidden upgrade icon reflects the state after the
        // taps.
        Step(3);
        EXPECT_FALSE(upgrade->ActiveSelf()) << "nothing further to sell";
        Destroy(slot.Object());
        for (Player_Archer* a : chain) Destroy(a->Object());
        Step();
    }
}

}  // namespace
