/*
 * Checks the item drop of a unit: how often Spawn returns nothing, which item it copies and where
 * the copy appears. The fixture keeps the items in the template scene and the unit in the running
 * scene, so counting root objects by name finds the drops and not their originals. Each test sets
 * the chance, items or spawn point it needs and calls Spawn directly.
 */
#include "game/enemies/SpawnItemHelper.h"

#include <map>

#include "game/GameFixture.h"

using namespace engine;
using game::SpawnItemHelper;

namespace {
class SpawnItemHelperTest : public testutil::EngineTest {
  protected:
    SceneObject* coin = nullptr;
    SceneObject* potion = nullptr;
    SpawnItemHelper* drops = nullptr;
    void SetUp() override {
        coin = &engine.TemplateScene().CreateObject("coin");
        // This tilt and the unit's half turn below give the rotation test something to catch: a
        // drop that took over either would not read 0, 0, 0.
        coin->GetTransform().SetLocalEulerAngles({0, 0, 45});
        potion = &engine.TemplateScene().CreateObject("potion");
        auto& unit = scene().CreateObject("unit");
        unit.GetTransform().SetLocalPosition({3, -1, 0});
        unit.GetTransform().SetLocalEulerAngles({0, 180, 0});
        drops = &unit.AddComponent<SpawnItemHelper>();
        drops->Items = {coin, potion};
        Frames(1);
    }
    int Count(const char* name) {
        int n = 0;
        for (const auto& r : scene().Roots()) n += r->name == name;
        return n;
    }
};
}  // namespace

TEST_F(SpawnItemHelperTest, HalfAChanceWithTwoItemsDropsNothingHalfTheTimeElseEitherAlike) {
    EXPECT_FALSE(drops->spawnWhenHit);
    EXPECT_TRUE(drops->spawnWhenDie);
    // The fixed seed makes the run repeatable. Of 4000 tries about 2000 drop nothing and 1000 give
    // each item; the bounds of 150 and 120 are more than four standard deviations (about 32 and
    // 27).
    Random::Seed(5);
    const int tries = 4000;
    int nothing = 0;
    for (int i = 0; i < tries; ++i) nothing += drops->Spawn() == nullptr;
    EXPECT_NEAR(nothing, tries / 2, 150);
    EXPECT_NEAR(Count("coin"), tries / 4, 120);
    EXPECT_NEAR(Count("potion"), tries / 4, 120);
    EXPECT_EQ(Count("coin") + Count("potion"), tries - nothing);
}

TEST_F(SpawnItemHelperTest, ADropIsANewCopyAtTheSpawnPointWithNoRotation) {
    drops->chanceSpawn = 1;
    drops->Items = {coin};
    SceneObject* drop = drops->Spawn();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->GetTransform().Position(), (Vec3{3, -1, 0})) << "the unit itself by default";
    EXPECT_EQ(drop->GetTransform().EulerAngles(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(drop->isPooled);

    auto& point = scene().CreateObject("point");
    point.GetTransform().SetLocalPosition({-2, 4, 0});
    drops->spawnPoint = &point;
    EXPECT_EQ(drops->Spawn()->GetTransform().Position(), (Vec3{-2, 4, 0}));
    // The helper still refers to the point, so a destroyed reference must count as unset.
    Destroy(point);
    Frames(1);
    EXPECT_EQ(drops->Spawn()->GetTransform().Position(), (Vec3{3, -1, 0})) << "its point gone, the unit";
}

TEST_F(SpawnItemHelperTest, NoItemsNoChanceOrAnEmptyEntryDropNothing) {
    drops->chanceSpawn = 0;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(drops->Spawn(), nullptr);
    drops->chanceSpawn = 1;
    drops->Items.clear();
    EXPECT_EQ(drops->Spawn(), nullptr);
    drops->Items = {Ref<SceneObject>()};
    LogCapture log;
    EXPECT_EQ(drops->Spawn(), nullptr);
    EXPECT_TRUE(log.Contains("an item to drop is empty", LogLevel::Error));
}
