/*
 * Builds the real "Playing" scene and checks what a level holds once it is up: its objects, camera
 * limits, opening sequence, background, ground and music. The level number reaches the scene
 * through GlobalValue::levelPlaying, so it is set before the load, and frames then run before
 * anything is inspected. The last test loads no scene: it walks the campaign data and checks the
 * difficulty curve by arithmetic. Screen size is global state that one test changes, so the
 * fixture puts it back after each test.
 */
#include "content/level/PlayingScene.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

#include "content/Content.h"
#include "content/ContentFixture.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/level/LevelData.h"
#include "content/level/WorldThemes.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/archers/BoostItemUI.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/LevelEnemyManager.h"
#include "game/level/MenuManager.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/level/TheFortrest.h"
#include "game/view/CameraController.h"

using namespace engine;
using game::GlobalValue;

namespace {

class PlayingScene : public testutil::ContentTest {
  protected:
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
    }
    // False covers two cases, no object of that name and an object hidden by itself or by a
    // parent, so a negative check alone does not prove that the object exists.
    bool Shown(const char* name) {
        SceneObject* o = scene().Find(name);
        return o && o->ActiveInHierarchy();
    }
    // The level number is stored first because the scene is built for whatever levelPlaying holds
    // at that time. Loading only asks for the switch, so callers can use scene() safely only after
    // the two frames.
    void Load(int level) {
        GlobalValue::levelPlaying = level;
        SceneManager::LoadScene("Playing");
        Frames(2);  // the switch, then the first frame of the level
    }
};

TEST_F(PlayingScene, IsTheLevelSceneRightAfterTheSplashAndTheMenu) {
    EXPECT_EQ(engine.SceneName(0), "Splash");
    EXPECT_EQ(engine.SceneName(1), "Menu");
    EXPECT_EQ(engine.SceneName(2), "Playing");
}

TEST_F(PlayingScene, HoldsEveryPieceOfALevel) {
    Load(1);
    ASSERT_EQ(scene().Name(), "Playing");
    auto* gm = game::GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_NE(game::MenuManager::Instance(), nullptr);
    // The boost panel is looked up by object name here, while the HUD is not up yet; its
    // Instance() is checked only after the banner, in the opening test.
    ASSERT_NE(scene().Find("Boost Items"), nullptr) << "the boost panel is part of the HUD";
    ASSERT_NE(game::SoundManager::Instance(), nullptr);
    EXPECT_EQ(game::SoundManager::Instance()->musicsGame.Name(), "BattleTheme");
    EXPECT_NE(FindObjectOfType<game::SpawnSystemHelper>(), nullptr);
    ASSERT_NE(game::GameLevelSetup::Instance(), nullptr);
    EXPECT_GE(game::GameLevelSetup::Instance()->getTotalLevels(), 1);

    auto* wall = FindObjectOfType<game::TheFortrest>();
    ASSERT_NE(wall, nullptr);
    EXPECT_GT(wall->maxHealth, 0);
    EXPECT_EQ(wall->currentHealth, wall->maxHealth);

    auto* waves = game::LevelEnemyManager::Instance();
    ASSERT_NE(waves, nullptr);
    // The size and the handle are asserted before use, since everything below dereferences entry
    // 0.
    ASSERT_EQ(waves->spawnPositions.size(), 1u);
    ASSERT_TRUE(waves->spawnPositions[0]);
    auto* camera = FindObjectOfType<game::CameraController>();
    ASSERT_NE(camera, nullptr);
    const float spawnX = waves->spawnPositions[0]->GetTransform().Position().x;
    // The distances are in world units. Together the three checks fix the order along x: the left
    // limit, the wall, the spawn point at least ten units further on, then the right limit.
    EXPECT_GT(spawnX, wall->GetTransform().Position().x + 10) << "enemies come from far right of the wall";
    EXPECT_LT(spawnX, camera->limitRight) << "and the player can scroll to where they come out";
    EXPECT_LT(camera->limitLeft, wall->GetTransform().Position().x);
}

TEST_F(PlayingScene, TheBattlefieldViewFollowsATurnOfTheScreenAndStaysInsideItsLimits) {
    Load(1);
    engine.RunFor(1.2f);  // past the banner, so the drag could be working
    auto* controller = FindObjectOfType<game::CameraController>();
    ASSERT_NE(controller, nullptr);
    // The half width expected on every screen shape: 3.8 * 1280 / 720, about 6.76 world units. It
    // is computed once from the 16:9 size and not from the loop's sizes, because the width must
    // stay put while the visible height changes.
    const float half = 3.8f * 1280.0f / 720.0f;
    for (Vec2 size : {Vec2{780, 1688}, Vec2{1688, 780}, Vec2{1920, 700}}) {
        Screen::width = static_cast<int>(size.x);
        Screen::height = static_cast<int>(size.y);
        SCOPED_TRACE(std::to_string(Screen::width) + "x" + std::to_string(Screen::height));
        // Frames have to run after the resize so that the controller can take up the new size and
        // bring the camera back between its limits.
        engine.RunFor(0.5f);
        EXPECT_NEAR(controller->CameraHalfWidth(), half, 1e-3f);
        // The camera position is read again for each size, and the small margin absorbs float
        // rounding when the camera rests exactly on a limit.
        const float x = Camera::main->GetTransform().Position().x;
        EXPECT_GE(x, controller->MinCameraX() - 1e-3f);
        EXPECT_LE(x, controller->MaxCameraX() + 1e-3f);
    }
}

// The state is sampled on both sides of the banner: Menu while it shows, and something other than
// Menu 1.2 seconds later, when the HUD has replaced it.
TEST_F(PlayingScene, OpensWithTheBannerThenStartsTheLevel) {
    Load(1);
    EXPECT_TRUE(Shown("Start Banner"));
    EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::Menu);
    engine.RunFor(1.2f);
    EXPECT_TRUE(Shown("HUD"));
    EXPECT_NE(game::GameManager::Instance()->State, game::GameState::Menu);
    EXPECT_NE(game::BoostItemUI::Instance(), nullptr) << "the boost panel comes up with the HUD";
}

TEST_F(PlayingScene, ALevelPastTheCampaignSaysSoAndStoresNothing) {
    // Level 1 is loaded only to read the number of levels from the scene's GameLevelSetup. The log
    // capture starts after it, so the error found below comes from the second load.
    Load(1);
    const int total = game::GameLevelSetup::Instance()->getTotalLevels();
    LogCapture log;
    Load(total + 1);
    // Five seconds go well past the banner, which gives a level with no enemies time to be taken
    // for a won one if the game were to count it so.
    engine.RunFor(5);
    EXPECT_TRUE(Shown("Fault Panel"));
    EXPECT_FALSE(Shown("HUD"));
    EXPECT_TRUE(log.Contains("has no waves in the level data", LogLevel::Error));
    EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::Playing) << "not won";
    // Both stored values are checked because progress and stars are kept separately, and an empty
    // level must touch neither.
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_EQ(GlobalValue::LevelStar(total + 1), 0);
}

// Each level shows its own land, walks on its world's ground and plays its world's battle theme; a level
// the data does not know keeps the picture it has.
TEST_F(PlayingScene, ShowsThePlayingLevelsBackgroundGroundAndMusic) {
    content::CampaignData campaign;
    std::string error;
    ASSERT_TRUE(content::ReadCampaign(content::CampaignPath(), campaign, error)) << error;
    std::set<std::string> seen, musics;
    for (const auto& level : campaign.levels) {
        // One load per land is enough, so later levels on a land already seen are skipped: thirty
        // levels on three lands cost three scene loads.
        if (seen.count(level.backgroundSprite)) continue;
        seen.insert(level.backgroundSprite);
        Load(level.level);
        // The background is searched for below the camera's transform, not in the whole scene, so
        // this also checks that it hangs on the camera and moves with it.
        Transform* backAt = scene().Find("Main Camera")->GetTransform().Find("Level Background");
        ASSERT_NE(backAt, nullptr);
        SceneObject* back = &backAt->Object();
        ASSERT_NE(back, nullptr);
        auto* picture = back->GetComponent<SpriteRenderer>();
        ASSERT_NE(picture->sprite.Get(), nullptr);
        EXPECT_EQ(picture->sprite->name, "background/" + level.backgroundSprite) << "level " << level.level;
        const content::WorldTheme& theme = content::WorldTheme::ForLand(level.backgroundSprite);
        // ForLand returns a reference and so cannot report a miss; comparing the land it carries
        // shows that the theme really belongs to this background.
        EXPECT_EQ(theme.land, level.backgroundSprite) << "every land has its theme";
        auto* ground = scene().Find("Ground")->GetTransform().Find("Grass")->Object().GetComponent<SpriteRenderer>();
        EXPECT_EQ(ground->sprite->name, theme.groundSprite) << "level " << level.level;
        EXPECT_EQ(game::SoundManager::Instance()->musicsGame.Name(), theme.music) << "level " << level.level;
        musics.insert(theme.music);
    }
    // The set drops repeats, so a size of three means that no two lands share their music.
    EXPECT_EQ(musics.size(), 3u) << "each world has its own theme";
}

// Thirty levels in three worlds of ten, each world on one land. Within a world each level asks at
// least as much as the one before: as many enemies and as much health to wear down, so the campaign
// never eases off behind the player's back (a new world may start lighter than the last boss level).
// A kind the player has not met yet comes first in small numbers, and each world ends on its boss.
TEST_F(PlayingScene, TheCampaignGrowsLevelByLevelWithinEachWorldAndEndsEachOnABoss) {
    content::CampaignData campaign;
    std::string error;
    ASSERT_TRUE(content::ReadCampaign(content::CampaignPath(), campaign, error)) << error;
    ASSERT_EQ(campaign.levels.size(), 30u);
    std::set<std::string> kinds;
    std::vector<std::string> worldLands(3);
    long previousCount = 0, previousHealth = 0;
    for (const auto& level : campaign.levels) {
        // Level numbers start at 1, worlds at 0 and steps at 1: level 10 is world 0 step 10, level
        // 11 is world 1 step 1, level 30 is world 2 step 10. The world indexes worldLands, so the
        // numbers must stay within 1 to 30.
        const int world = (level.level - 1) / 10, step = (level.level - 1) % 10 + 1;
        // Clearing the totals at step 1 is what lets a new world start lighter than the boss level
        // before it.
        if (step == 1) previousCount = previousHealth = 0;
        if (worldLands[world].empty()) worldLands[world] = level.backgroundSprite;
        EXPECT_EQ(level.backgroundSprite, worldLands[world]) << "level " << level.level;
        long count = 0, health = 0;
        int bosses = 0, bossHealth = 0, strongestOther = 0;
        std::map<std::string, int> newKinds;
        for (const auto& wave : level.Waves)
            for (const auto& group : wave.enemySpawns) {
                ASSERT_TRUE(group.enemy) << "level " << level.level;
                ASSERT_GT(group.customHealth, 0) << "the file alone says what level " << level.level << " asks";
                // A kind enters the known set only after the whole level is read, so its numbers
                // add up over all waves: one in wave 1 and one in wave 3 count as two.
                if (!kinds.count(group.enemy->name)) newKinds[group.enemy->name] += group.numberEnemy;
                count += group.numberEnemy;
                // The count is widened before the multiplication, so the product is formed as a
                // long.
                health += static_cast<long>(group.numberEnemy) * group.customHealth;
                if (!group.bossName.empty()) {
                    ++bosses;
                    bossHealth = group.customHealth;
                    EXPECT_EQ(group.numberEnemy, 1) << "level " << level.level;
                    EXPECT_GT(group.customScale, 1) << "level " << level.level;
                    EXPECT_TRUE(engine::Localization::Has(group.bossName)) << group.bossName << " has no text";
                } else {
                    // Only groups without a boss name count here, so the boss is never compared
                    // with itself.
                    strongestOther = std::max(strongestOther, group.customHealth);
                }
            }
        for (const auto& [kind, n] : newKinds) {
            kinds.insert(kind);
            // Level 1 is exempt, since every kind in it is new.
            if (level.level > 1) {
                EXPECT_LE(n, 2) << kind << " first comes in level " << level.level;
            }
        }
        EXPECT_EQ(bosses, step == 10 ? 1 : 0) << "level " << level.level;
        if (bosses) {
            // With a strongest ordinary enemy of 300 health, the boss needs at least 3000.
            EXPECT_GE(bossHealth, 10 * strongestOther) << "level " << level.level;
        }
        EXPECT_GE(count, previousCount) << "level " << level.level;
        EXPECT_GE(health, previousHealth) << "level " << level.level;
        EXPECT_GT(level.defaultExp, 0);
        previousCount = count;
        previousHealth = health;
    }
    for (const std::string& kind : content::PlayingRoster::EnemyKinds())
        EXPECT_TRUE(kinds.count(kind)) << kind;
    // Three entries equal to a set of three names means each world has a land of its own; which
    // world has which is not checked.
    EXPECT_EQ(std::set<std::string>(worldLands.begin(), worldLands.end()),
              (std::set<std::string>{"meadow", "desert", "snow"}));
}

}  // namespace
