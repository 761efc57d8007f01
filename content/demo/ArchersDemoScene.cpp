/*
 * Assembles a playable archery scene: battlefield, wall, level services and HUD, with a director
 * component that supplies the units. `BuildBattlefield` returns the wall slots and the spawn
 * point, and the builder copies both into the director. When the scene starts, the director places
 * the archers and launches a task that holds the enemy wave back until the game manager reports
 * that play has begun.
 */
#include "content/demo/ArchersDemoScene.h"

#include <string>
#include <vector>

#include "content/archers/ArcherTemplates.h"
#include "content/battlefield/Battlefield.h"
#include "content/enemies/EnemyLayers.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/LevelData.h"
#include "content/level/LevelHud.h"
#include "content/level/SoundService.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "content/wall/WallBuilder.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/menus/GameMode.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec3;

/// Puts the archers on the wall as the scene goes live, then sends the wave once the game runs.
class ArchersDemoDirector : public engine::Component {
    FORTRESS_COMPONENT(ArchersDemoDirector)
  public:
    // Filled in by the builder right after the component is added and read in `Start`, so it must
    // be set before the scene goes live. An empty list places no archers.
    std::vector<Vec3> slots;
    Vec3 spawnPoint;

    void Start() override {
        const char* types[] = {ArcherTemplates::kDoubleArcher, ArcherTemplates::kArcher,
                               ArcherTemplates::kPoisonArcher};
        // Bounded by both lists, and a template that fails to load just leaves its slot empty.
        for (size_t i = 0; i < slots.size() && i < 3; ++i)
            if (SceneObject* source = engine::Resources::Load(ArcherTemplates::ResourceName(types[i])))
                engine::Instantiate(*source, slots[i]).name = types[i];
        StartTask(Wave());
    }

  private:
    engine::TimedTask Wave() {
        // Checked again on each frame; a manager that does not exist yet counts as not playing.
        while (!game::GameManager::Instance() ||
               game::GameManager::Instance()->State != game::GameState::Playing)
            co_await engine::NextFrame();
        const char* kinds[] = {"SwordFighter", "Burrower", "Gunner", "Flyer",
                               "Grenadier",    "Brute",    "Bomber", "Summoner"};
        for (const char* kind : kinds)
            for (int i = 0; i < 2; ++i) {
                if (SceneObject* source = engine::Resources::Load(EnemyTemplates::ResourceName(kind)))
                    engine::Instantiate(*source, spawnPoint, engine::Quat::Identity()).name = kind;
                // The wait follows a failed load too, so the rhythm holds. Sixteen turns at 1.5
                // seconds put the last enemy about 22.5 seconds after the first.
                co_await engine::WaitSeconds(1.5f);
            }
    }
};

}  // namespace

void BuildArchersDemoScene(engine::Scene& scene) {
    scene.CreateObject("GameMode").AddComponent<game::GameMode>();
    BattlefieldOptions options;
    options.limitRight = 20;
    options.spawnX = 13;
    // Wide enough to see the wall, the archers' whole reach and the spawn point at once.
    options.orthographicSize = 5;
    options.cameraX = 3.2f;
    options.cameraY = 0.8f;
    Battlefield field = BuildBattlefield(scene, options);
    WallOptions wallOptions;
    // The same layer goes into `gm.layerPlayer` below, there as a mask rather than a layer number;
    // the two must agree.
    wallOptions.layer = EnemyLayers::Player();
    AttachWall(*field.wall, *field.wallPicture, wallOptions);

    BuildLevelData(scene, CampaignPath());
    AddSoundService(scene.CreateObject("SoundManager"), "BattleTheme");
    SceneObject& level = scene.CreateObject("GameManager");
    auto& gm = level.AddComponent<game::GameManager>();
    gm.layerGround = EnemyLayers::Mask(EnemyLayers::Ground());
    gm.layerEnemy = EnemyLayers::Mask(EnemyLayers::Enemy());
    gm.layerPlayer = EnemyLayers::Mask(EnemyLayers::Player());
    // One pool is shared by the floating texts, the enemies and the projectiles.
    auto& pool = level.AddComponent<game::SpawnSystemHelper>();
    AddFloatingTextManager(level, pool);
    EnemyTemplates::AddToPool(pool);
    PreloadProjectiles(pool);
    BuildLevelHud(scene);

    auto& director = level.AddComponent<ArchersDemoDirector>();
    director.slots.assign(field.wallSlots.begin(), field.wallSlots.end());
    director.spawnPoint = field.spawnPoint;
}

}  // namespace content
