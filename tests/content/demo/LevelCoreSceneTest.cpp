/*
 * Runs two scripted levels and judges them by the lines they log, then by the progress stored in
 * GlobalValue. A won level must store 1 as the level passed, and a lost one must leave it at 0.
 */
#include "content/demo/LevelCoreScene.h"

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "game/GameFixture.h"
#include "game/level/GlobalValue.h"

using namespace engine;

namespace {
class LevelCoreScene : public testutil::GameTest {
  protected:
    void SetUp() override {
        Audio::UseNull();
        testutil::RegisterSoundsOnce();
        content::RegisterAll(engine);
    }
};
}  // namespace

TEST_F(LevelCoreScene, RunsHeadlessThroughStartPauseAndVictory) {
    // The capture is created before the scene loads, so that lines logged during loading are
    // caught too.
    LogCapture log;
    SceneManager::LoadScene("LevelCore");
    engine.RunFor(5);
    EXPECT_TRUE(log.Contains("experience 9999 before the first frame"));
    EXPECT_TRUE(log.Contains("experience 200 when the level starts"));
    // Each line is looked up on its own, so the times in the text carry the order.
    for (const char* line : {"IPlay at 1.0", "IPause at 2.0", "IUnPause at 2.5", "ISuccess at 3.5"})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_TRUE(log.Contains("time scale 1.000000, level reached 1"));
    EXPECT_EQ(game::GlobalValue::LevelPass(), 1);
}

TEST_F(LevelCoreScene, ALostLevelStoresNoProgress) {
    LogCapture log;
    SceneManager::LoadScene("LevelCoreLost");
    engine.RunFor(5);
    EXPECT_TRUE(log.Contains("IGameOver at 3.5"));
    EXPECT_FALSE(log.Contains("ISuccess"));
    EXPECT_EQ(game::GlobalValue::LevelPass(), 0);
}
