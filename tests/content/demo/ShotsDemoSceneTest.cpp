/*
 * Watches a scripted scene of arrows, enemy bullets, grenades and boosts for fourteen simulated
 * seconds. Shots and boosts come and go, so the test samples the scene after each frame, keeps
 * peaks and one-way flags, and checks them once the loop is over. The log must stay free of
 * warnings and errors throughout.
 */
#include "content/demo/ShotsDemoScene.h"

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/ui/EventSystem.h"
#include "game/GameFixture.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/BoostItemUI.h"
#include "game/enemies/SimpleProjectile.h"

using namespace engine;
using game::BoostItemUI;

namespace {

class ShotsDemoSceneTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        testutil::RegisterSoundsOnce();
        Audio::UseNull();
        engine.AddSystem<EventSystem>();
        PhysicsWorld::Install(engine);
        content::RegisterAll(engine);
    }
    void TearDown() override { Audio::Close(); }
};

TEST_F(ShotsDemoSceneTest, ArrowsBulletsAndGrenadesFlyHitAndGoWhileTheBoostsRun) {
    LogCapture log;
    SceneManager::LoadScene("ShotsDemo");
    // A frame of zero length lets the scene settle before time is counted.
    engine.Frame(0);
    size_t mostArrows = 0, mostBullets = 0;
    bool blast = false, doubled = false, poisoned = false;
    // 60 * 14 gives 840 frames of 1/60 second.
    for (int frame = 0; frame < 60 * 14; ++frame) {
        engine.Frame(1.0f / 60);
        mostArrows = std::max(mostArrows, FindObjectsOfType<game::ArrowProjectile>().size());
        size_t bullets = 0;
        // Other projectiles may share this component, so bullets are told apart by object name.
        for (auto* p : FindObjectsOfType<game::SimpleProjectile>())
            bullets += p->Object().name == "EnemyBullet";
        mostBullets = std::max(mostBullets, bullets);
        // Once true, a flag stays true, even if the explosion lasts a single frame.
        blast = blast || FindObject("GrenadeExplosion") != nullptr;
        doubled = doubled || BoostItemUI::CurrentNumberOfArrows() == game::NumberArrow::Double;
        poisoned = poisoned || BoostItemUI::CurrentEffect() == game::WEAPON_EFFECT::POISON;
    }
    EXPECT_GT(mostArrows, 3u);
    EXPECT_GT(mostBullets, 0u);
    EXPECT_TRUE(blast);
    EXPECT_TRUE(doubled && poisoned) << "the script spends a double arrow and a poison arrow";
    EXPECT_TRUE(log.Contains("shots demo: the wall took"));
    EXPECT_LT(FindObjectsOfType<game::ArrowProjectile>().size(), 32u) << "removed arrows go back to the pool";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
