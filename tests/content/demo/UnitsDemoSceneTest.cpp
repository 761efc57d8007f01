/*
 * Checks two kinds of unit scene: a line-up whose units each show a status effect, and a siege
 * played to a win and to a loss. Results are read from the live components, the game state and the
 * stored stars after a fixed stretch of simulated time.
 */
#include "content/demo/UnitsDemoScene.h"

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameFixture.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/MenuManager.h"
#include "game/level/TheFortrest.h"

using namespace engine;

namespace {
class UnitsDemoScene : public testutil::GameTest {
  protected:
    void SetUp() override {
        Audio::UseNull();
        testutil::RegisterSoundsOnce();
        content::RegisterAll(engine);
    }
};
}  // namespace

TEST_F(UnitsDemoScene, EveryUnitButTheFirstShowsItsStatusAndStaysAlive) {
    SceneManager::LoadScene("UnitsDemo");
    engine.RunFor(3);
    std::vector<game::Enemy*> units = FindObjectsOfType<game::Enemy>();
    ASSERT_EQ(units.size(), 6u);
    int cuesPlaying = 0;
    for (game::Enemy* u : units) {
        EXPECT_EQ(u->enemyState, game::ENEMYSTATE::IDLE) << u->Object().name;
        // IsPlaying adds one for each running particle system, children included. Six units with
        // one left plain make the five expected below.
        for (auto* ps : u->Object().GetComponentsInChildren<ParticleSystem>()) cuesPlaying += ps->IsPlaying();
    }
    EXPECT_EQ(cuesPlaying, 5) << "ice, sparks, bubbles, flames, and sparks again for the shock";
}

TEST_F(UnitsDemoScene, TheSiegeIsWonWithThreeStarsOrLostWithTheWall) {
    SceneManager::LoadScene("WallSiege");
    engine.RunFor(8);
    // The assertion stops the test here, since the wall is dereferenced next.
    auto* wall = FindObjectOfType<game::TheFortrest>();
    ASSERT_NE(wall, nullptr);
    EXPECT_GT(wall->HealthFraction(), 0.8f);
    EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::Success);
    EXPECT_EQ(game::GlobalValue::LevelStar(1), 3);
    EXPECT_TRUE(game::MenuManager::Instance()->VictotyUI->ActiveSelf());

    SceneManager::LoadScene("WallSiegeLost");
    engine.RunFor(7);
    EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::GameOver);
    EXPECT_TRUE(game::MenuManager::Instance()->FailUI->ActiveSelf());
    // The wall is looked up afresh, because the earlier pointer belongs to the scene that was
    // replaced.
    EXPECT_EQ(FindObjectOfType<game::TheFortrest>()->ShownPicture(), 3);
}
