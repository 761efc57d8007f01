/*
 * Plays levels and whole campaigns with the autopilot and checks the outcomes, their printed form
 * and the shopping between levels. FreshRun and FreshCampaign build their own store and engine,
 * seed the random numbers and hand back LevelOutcome rows, which the tests compare as values or as
 * text. The shop tests instead set coins and boost charges through static calls first and then let
 * BuyAffordable spend them. The campaign test depends on the shipped content and on the seed, so
 * changed prices or unit values can make it fail.
 */
#include "app/SimRunner.h"

#include <fstream>

#include "content/Content.h"
#include "content/level/CampaignUpgrades.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameFixture.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/level/GlobalValue.h"
#include "game/menus/GameMode.h"
#include "game/menus/ShopItemReward.h"

using namespace engine;
using app::LevelOutcome;
using app::SimRunner;
using game::GlobalValue;

namespace {

class SimRunnerTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        // Neither this call nor the sound registration takes an engine, so both also serve the
        // second engine that FreshRun and FreshCampaign build beside the fixture's.
        Audio::UseNull();
        testutil::RegisterSoundsOnce();
        engine.AddSystem<AudioSystem>();
        PhysicsWorld::Install(engine);
        content::RegisterAll(engine);
    }
};

/// Everything of a line but the wall-clock figure at its end.
std::string WithoutWallClock(const std::string& line) {
    return line.substr(0, line.rfind(','));
}

/// A run as `fortress sim` makes it: a fresh engine on a fresh store.
LevelOutcome FreshRun(int level, unsigned long long seed, bool archers = true) {
    // The store is declared before the engine and so outlives it, as locals are destroyed in
    // reverse order; whatever the engine does on its way out still finds this store.
    testing_support::FreshStore store;
    Engine fresh;
    fresh.AddSystem<AudioSystem>();
    PhysicsWorld::Install(fresh);
    content::RegisterAll(fresh);
    // Seeded after the set-up, right before the run, so that random numbers drawn during
    // registration could not shift those of the level.
    Random::Seed(seed);
    SimRunner runner(fresh, 1.0f / 30.0f);
    runner.SetArchers(archers);
    return runner.PlayLevel(level);
}

TEST_F(SimRunnerTest, TheSameSeedPlaysTheSameLevel) {
    LevelOutcome first = FreshRun(1, 7);
    EXPECT_TRUE(first.finished);
    EXPECT_GT(first.killed, 0);
    EXPECT_GT(first.powers, 0) << "the autopilot strikes the crowds with the area powers";
    LevelOutcome second = FreshRun(1, 7);
    EXPECT_EQ(WithoutWallClock(SimRunner::Line(first)), WithoutWallClock(SimRunner::Line(second)));
}

TEST_F(SimRunnerTest, TheAutopilotSpendsTheExperienceOnArchersUnlessTurnedOff) {
    LevelOutcome with = FreshRun(1, 7);
    LevelOutcome without = FreshRun(1, 7, false);
    EXPECT_GT(with.archers, 0) << SimRunner::Line(with);
    EXPECT_EQ(without.archers, 0) << SimRunner::Line(without);
    // What the archers cost leaves the level's pool; what they kill pays some of it back.
    EXPECT_LT(with.experience, without.experience) << SimRunner::Line(with) << "\n" << SimRunner::Line(without);
}

std::vector<LevelOutcome> FreshCampaign(bool upgrades) {
    // One store and one engine serve the whole campaign, so that coins and upgrades can carry over
    // from level to level.
    testing_support::FreshStore store;
    Engine fresh;
    fresh.AddSystem<AudioSystem>();
    PhysicsWorld::Install(fresh);
    content::RegisterAll(fresh);
    Random::Seed(1);
    SimRunner runner(fresh);
    return runner.PlayCampaign(upgrades);
}

// The campaign's balance as the autopilot plays it with the default seed, powers and extra archers:
// what the shop sells between levels wins every level of the three worlds, and without it each
// world is lost somewhere after its third level.
TEST_F(SimRunnerTest, TheCampaignIsWonWithTheShopAndLostInEveryWorldWithoutIt) {
    std::vector<LevelOutcome> plain = FreshCampaign(false);
    ASSERT_EQ(plain.size(), 30u);
    for (int world = 0; world < 3; ++world) {
        int lost = 0;
        // Index i is level i + 1, so world 0 looks at 3 to 9, which are levels 4 to 10, and world
        // 2 at 23 to 29, levels 24 to 30. A level that did not finish is not counted as lost, so a
        // stuck run cannot pass for a defeat.
        for (int i = world * 10 + 3; i < world * 10 + 10; ++i) lost += plain[i].finished && !plain[i].won ? 1 : 0;
        EXPECT_GE(lost, 1) << "world " << world + 1 << "\n" << SimRunner::Table(plain);
    }

    std::vector<LevelOutcome> shopped = FreshCampaign(true);
    ASSERT_EQ(shopped.size(), 30u);
    for (const LevelOutcome& row : shopped) EXPECT_TRUE(row.won) << SimRunner::Table(shopped);
    EXPECT_FALSE(shopped[0].bought.empty()) << "the starting coins buy a first step";
}

TEST_F(SimRunnerTest, LineAndTableSayHowEachLevelWent) {
    // The fractions test the rounding: 84.4 prints as 84, 0.414 as 0.41, and 71.25, exact in
    // binary and halfway between two digits, as 71.2.
    LevelOutcome won{.level = 2,
                     .won = true,
                     .finished = true,
                     .stars = 3,
                     .wallPercent = 84.4f,
                     .killed = 24,
                     .coins = 96,
                     .experience = 240,
                     .powers = 2,
                     .archers = 3,
                     .simSeconds = 71.25f,
                     .wallSeconds = 0.414};
    EXPECT_EQ(SimRunner::Line(won),
              "level 2: won, 3 stars, wall 84%, 24 killed, +96 coins, +240 exp, 2 powers, 3 archers, "
              "71.2 s simulated, 0.41 s wall");
    // Copied from the won row, so it keeps the 96 coins that make the table's sum 96 + 96 = 192.
    LevelOutcome lost = won;
    lost.level = 3;
    lost.won = false;
    lost.stars = 0;
    lost.wallPercent = 0;
    EXPECT_NE(SimRunner::Line(lost).find("level 3: lost, 0 stars, wall 0%"), std::string::npos);
    LevelOutcome stuck = lost;
    stuck.finished = false;
    EXPECT_NE(SimRunner::Line(stuck).find("unfinished"), std::string::npos);

    std::string table = SimRunner::Table({won, lost});
    EXPECT_NE(table.find("total  1/2"), std::string::npos) << table;
    EXPECT_NE(table.find("+192"), std::string::npos) << "coins add up\n" << table;
    EXPECT_NE(table.find("powers"), std::string::npos) << table;
    EXPECT_NE(table.find("archers"), std::string::npos) << table;
}

// Each step adds 2 to the range damage, so two steps of "A" give the 4 expected below; only the
// price differs between steps.
game::UpgradedCharacterData Type(const std::string& id, std::vector<int> prices) {
    game::UpgradedCharacterData t;
    t.ID = id;
    for (int p : prices) t.UpgradeSteps.push_back({p, 2, 1});
    return t;
}

// The autopilot's shopping: always the cheapest open step, as long as the coins pay for it, and the
// wall no further than its last step.
TEST_F(SimRunnerTest, BuysTheCheapestStepsTheCoinsPayFor) {
    // With 2500 coins the cheapest open step is A's at 300, then B's at 400, A's at 700 and the
    // wall's at 1000, which leaves 100. A's last step costs 1500 and stays open. The returned text
    // counts the steps bought of each item.
    content::WallUpgradeData wall{.price = 1000, .maxUpgrade = 2, .strongPerUpgrade = 0.2f};
    content::CampaignUpgrades shop(wall, {Type("A", {300, 700, 1500}), Type("B", {400})});
    GlobalValue::SetSavedCoins(2500);
    EXPECT_EQ(shop.BuyAffordable(), "A 2, B 1, wall 1");
    EXPECT_EQ(GlobalValue::SavedCoins(), 2500 - 300 - 400 - 700 - 1000);
    EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 1);
    EXPECT_FLOAT_EQ(GlobalValue::StrongWallExtra(), 0.2f);
    EXPECT_EQ(GlobalValue::UpgradeRangeDamage("A"), 4);

    GlobalValue::SetSavedCoins(100000);
    shop.BuyAffordable();
    EXPECT_EQ(GlobalValue::UpgradeStrongWall(), 2) << "no wall step past the last";
    EXPECT_EQ(GlobalValue::SavedCoins(), 100000 - 1500 - 1000);
    EXPECT_EQ(shop.BuyAffordable(), "") << "everything is bought";
}

// What the upgrades leave restocks the boosts that have run out, a pack each at the run settings'
// price, in the order double, poison, freeze; a boost with charges left is not bought.
TEST_F(SimRunnerTest, RestocksEmptyBoostsWithWhatTheUpgradesLeave) {
    using Item = game::ShopItemReward::ItemType;
    scene().CreateObject("GameMode").AddComponent<game::GameMode>();
    Frames(1);
    content::WallUpgradeData wall{.price = 1000, .maxUpgrade = 1, .strongPerUpgrade = 0.2f};
    // The last argument is the number of charges in a pack. After the wall, 2500 - 1000 = 1500
    // coins pay for one pack at 1000, and the 500 left do not reach a freeze pack.
    content::CampaignUpgrades shop(wall, {}, 5);
    game::ShopItemReward::SetCharges(Item::DoubleArrow, 0);
    game::ShopItemReward::SetCharges(Item::Posion, 1);
    game::ShopItemReward::SetCharges(Item::Freeze, 0);
    GlobalValue::SetSavedCoins(2500);
    EXPECT_EQ(shop.BuyAffordable(), "double pack 1, wall 1") << "the wall first, then one pack the rest pays for";
    EXPECT_EQ(GlobalValue::SavedCoins(), 500);
    EXPECT_EQ(game::ShopItemReward::Charges(Item::DoubleArrow), 5);
    EXPECT_EQ(game::ShopItemReward::Charges(Item::Posion), 1);
    EXPECT_EQ(game::ShopItemReward::Charges(Item::Freeze), 0);
    // Double has 5 charges, poison has 1 and the wall is at its limit, so freeze is the one thing
    // left to buy.
    GlobalValue::SetSavedCoins(1000);
    EXPECT_EQ(shop.BuyAffordable(), "freeze pack 1");
}

TEST_F(SimRunnerTest, RefusesABadWallUpgradeRecord) {
    struct Case {
        const char* json;
        const char* fault;
    };
    const Case cases[] = {{R"({"price": -5})", "price"},
                          {R"({"maxUpgrade": -1})", "maxUpgrade"},
                          {R"({"price": 0, "maxUpgrade": 2000000000})", "maxUpgrade: must be at most 1000"},
                          {R"({"strongPerUpgrade": -0.2})", "strongPerUpgrade"},
                          {R"({"price": "cheap"})", "price"},
                          {R"({"price": 10)", ""}};
    for (const Case& c : cases) {
        std::string path = testing::TempDir() + "/wall_upgrades.json";
        // The temporary stream is destroyed at the end of the statement, which closes the file
        // before ReadWall opens it.
        std::ofstream(path) << c.json;
        content::WallUpgradeData data;
        // A marker that no record contains. The record with price 0 and maxUpgrade 2000000000 has
        // a usable price, so reading straight into data would leave 0 here instead of 77.
        data.price = 77;
        std::string error;
        EXPECT_FALSE(content::CampaignUpgrades::ReadWall(path, data, error)) << c.json;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
        EXPECT_EQ(data.price, 77) << "nothing half-read";
    }
    content::WallUpgradeData shipped;
    std::string error;
    EXPECT_TRUE(content::CampaignUpgrades::ReadWall(content::CampaignUpgrades::WallPath(), shipped, error))
        << error;
}

}  // namespace
