/*
 * Lets the enemies' demo scenes run and checks both ends of the fight: a wall that takes damage
 * from all the kinds, and a weak wall whose fall loses the level. The second test then loads
 * another scene on the same engine, to show that a lost level leaves nothing behind that disturbs
 * the next.
 */
#include "content/demo/EnemiesDemoScene.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "game/GameFixture.h"
#include "game/enemies/SmartEnemyGrounded.h"
#include "game/level/GameManager.h"
#include "game/level/TheFortrest.h"

using namespace engine;

namespace {
class EnemiesDemoScene : public testutil::GameTest {
  protected:
    void SetUp() override {
        Audio::UseNull();
        PhysicsWorld::Install(engine);
        testutil::RegisterSoundsOnce();
        content::RegisterAll(engine);
    }
    void TearDown() override { Audio::Close(); }
    // Searched anew on each call, because a pointer kept from before a scene load would refer to a
    // destroyed wall.
    game::TheFortrest* Wall() { return FindObjectOfType<game::TheFortrest>(); }
};
}  // namespace

TEST_F(EnemiesDemoScene, EveryKindComesOnTheFieldAndTheWallTakesItsBlows) {
    LogCapture log;
    SceneManager::LoadScene("EnemiesDemo");
    engine.RunFor(8);
    std::set<std::string> kinds;
    for (auto* unit : FindObjectsOfType<game::SmartEnemyGrounded>()) kinds.insert(unit->Object().name);
    // Minions are not one of the eight kinds, and erasing the name does nothing if none has come
    // yet.
    kinds.erase("Enemy.Minion");

    EXPECT_EQ(kinds.size(), 8u);
    ASSERT_NE(Wall(), nullptr);
    EXPECT_LT(Wall()->currentHealth, Wall()->maxHealth);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(EnemiesDemoScene, TheWeakWallFallsAndTheLevelIsLostThenTheLevelCanBeLoadedAgain) {
    LogCapture log;
    SceneManager::LoadScene("EnemiesDemoLost");
    engine.RunFor(15);
    ASSERT_NE(game::GameManager::Instance(), nullptr);
    EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::GameOver);
    // Grenades in flight and minions are thrown away with the scene.
    SceneManager::LoadScene("EnemiesDemo.Grenadier");
    engine.RunFor(6);
    EXPECT_LT(Wall()->currentHealth, Wall()->maxHealth);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
