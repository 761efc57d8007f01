/*
 * Puts together a battlefield, a wall, the level services and the HUD, then leaves a list of unit
 * placements with a director component. The director turns that list into live copies in its
 * Start, so the builder itself places no enemy. Scenes are registered as lambdas over the same
 * builder, which differ in the kind to show and in whether the wall starts weak.
 */
#include "content/demo/EnemiesDemoScene.h"

#include <vector>

#include "content/battlefield/Battlefield.h"
#include "content/enemies/EnemyLayers.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/LevelData.h"
#include "content/level/LevelHud.h"
#include "content/level/SoundService.h"
#include "content/wall/WallBuilder.h"
#include "game/level/GameManager.h"
#include "game/level/MenuManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/level/TheFortrest.h"
#include "game/menus/GameMode.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec3;

/// Brings the enemies onto the field once the scene is live (copies can only be made into a live
/// scene), and weakens the wall when asked.
class EnemiesDemoDirector : public engine::Component {
    FORTRESS_COMPONENT(EnemiesDemoDirector)
  public:
    struct Placement {
        std::string resource;
        Vec3 at;
    };
    std::vector<Placement> placements;
    engine::Ref<game::TheFortrest> wall;
    bool weakWall = false;

    void Start() override {
        // A Load that gives null skips that one placement; the other units still appear.
        for (const Placement& p : placements)
            if (SceneObject* source = engine::Resources::Load(p.resource)) {
                SceneObject& unit = engine::Instantiate(*source, p.at, engine::Quat::Identity());
                // Gives the copy the template's own name, whatever Instantiate called it.
                unit.name = source->name;
            }
        if (weakWall)
            if (game::TheFortrest* w = wall.Get()) {
                // Writing the field reports nothing by itself, hence the separate call that brings
                // the health bar in line.
                w->currentHealth = w->maxHealth / 6;
                if (auto* menu = game::MenuManager::Instance())
                    menu->UpdateHealthbar(w->currentHealth, w->maxHealth);
            }
    }
};

}  // namespace

void BuildEnemiesDemoScene(engine::Scene& scene, const std::string& only, bool weakWall) {
    // The run settings come first, as in the first scene of the game: the camera fitting reads them.
    scene.CreateObject("GameMode").AddComponent<game::GameMode>();
    BattlefieldOptions options;
    options.limitRight = 16;
    Battlefield field = BuildBattlefield(scene, options);
    WallOptions wallOptions;
    wallOptions.layer = EnemyLayers::Player();
    game::TheFortrest& wall = AttachWall(*field.wall, *field.wallPicture, wallOptions);

    BuildLevelData(scene, CampaignPath());
    AddSoundService(scene.CreateObject("SoundManager"), "BattleTheme");
    SceneObject& level = scene.CreateObject("GameManager");
    auto& gm = level.AddComponent<game::GameManager>();
    // The manager's three fields take masks, while wallOptions.layer above takes the plain layer.
    gm.layerGround = EnemyLayers::Mask(EnemyLayers::Ground());
    gm.layerEnemy = EnemyLayers::Mask(EnemyLayers::Enemy());
    gm.layerPlayer = EnemyLayers::Mask(EnemyLayers::Player());
    // Created before the two calls below because both receive it by reference.
    auto& pool = level.AddComponent<game::SpawnSystemHelper>();
    AddFloatingTextManager(level, pool);
    EnemyTemplates::AddToPool(pool);
    BuildLevelHud(scene);

    auto& director = level.AddComponent<EnemiesDemoDirector>();
    director.wall = &wall;
    director.weakWall = weakWall;
    const float ground = options.groundY;
    if (!only.empty()) {
        // Two of the kind, the first a short walk from its reach.
        for (float x : {1.2f, 3.4f})
            director.placements.push_back({EnemyTemplates::ResourceName(only), {x, ground, 0}});
        // Leaves before the column below, so a single kind is not mixed with the others.
        return;
    }
    const char* column[] = {"Burrower",  "SwordFighter", "Brute", "Gunner",
                            "Grenadier", "Summoner",     "Flyer", "Bomber"};
    // Eight units stand 1.05 apart, from -0.6 for the first to -0.6 + 7 * 1.05 = 6.75 for the
    // last.
    float x = -0.6f;
    for (const char* id : column) {
        director.placements.push_back({EnemyTemplates::ResourceName(id), {x, ground, 0}});
        x += 1.05f;
    }
}

void RegisterEnemiesDemoScenes(engine::Engine& engine) {
    engine.RegisterScene("EnemiesDemo", [](engine::Scene& s) { BuildEnemiesDemoScene(s, "", false); });
    engine.RegisterScene("EnemiesDemoLost", [](engine::Scene& s) { BuildEnemiesDemoScene(s, "", true); });
    for (const EnemyTuning& kind : EnemyTemplates::Kinds()) {
        // Each lambda captures its own string, so the scene can be built long after the loop
        // variable is gone.
        std::string id = kind.ID;
        engine.RegisterScene("EnemiesDemo." + id,
                             [id](engine::Scene& s) { BuildEnemiesDemoScene(s, id, false); });
    }
}

}  // namespace content
