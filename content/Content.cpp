/*
 * Gives the engine its list of named scenes and resource templates, with the art registered ahead
 * of them. No scene is built here: each is passed as a function that takes the scene to fill,
 * either the builder itself or a lambda around it. Scene registrations and template registrations
 * share one sequence, and the position of a scene in it has meaning, so new scenes belong near the
 * end.
 */
#include "content/Content.h"

#include "content/ads/AdServices.h"
#include "content/archers/ArcherTemplates.h"
#include "content/archers/ExtraArchers.h"
#include "content/art/Art.h"
#include "content/demo/ArchersDemoScene.h"
#include "content/demo/BattlefieldDemoScene.h"
#include "content/demo/DemoScene.h"
#include "content/demo/EnemiesDemoScene.h"
#include "content/demo/HudDemoScene.h"
#include "content/demo/LevelCoreScene.h"
#include "content/demo/ShotsDemoScene.h"
#include "content/demo/SpriteBaselineScene.h"
#include "content/demo/UnitsDemoScene.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/HealthBarTemplate.h"
#include "content/level/PlayingScene.h"
#include "content/level/PowerEffects.h"
#include "content/menu/MenuScene.h"
#include "content/menu/SplashScene.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "content/shop/ShopPanel.h"
#include "content/tutorial/TutorialScene.h"
#include "content/ui_demo/UiDemoScene.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
    RegisterArt();
    // Build order matters: index 0 is where the game starts (and where a data reset starts it
    // again), the menu the level's Menu buttons return to comes next, then the level scene, the
    // demos after them.
    engine.RegisterScene("Splash", BuildSplashScene);
    engine.RegisterScene("Menu", BuildMenuScene);
    engine.RegisterScene("Playing", [](engine::Scene& s) { BuildPlayingScene(s); });
    engine.RegisterScene("Tutorial", BuildTutorialScene);
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("UiDemo", BuildUiDemoScene);
    engine.RegisterScene("AdsDemo", BuildAdsDemoScene);
    // One builder serves two names and the flag picks the variant; the lambda supplies it, since
    // the engine passes only the scene.
    engine.RegisterScene("LevelCore", [](engine::Scene& s) { BuildLevelCoreScene(s, false); });
    engine.RegisterScene("LevelCoreLost", [](engine::Scene& s) { BuildLevelCoreScene(s, true); });
    engine.RegisterScene("BattlefieldDemo", BuildBattlefieldDemoScene);
    engine.RegisterScene("UnitsDemo", BuildUnitsDemoScene);
    engine.RegisterScene("WallGallery", BuildWallGalleryScene);
    // The flag has the opposite sense to LevelCore and HudDemo: here the Lost scene passes false,
    // there it passes true.
    engine.RegisterScene("WallSiege", [](engine::Scene& s) { BuildWallSiegeScene(s, true); });
    engine.RegisterScene("WallSiegeLost", [](engine::Scene& s) { BuildWallSiegeScene(s, false); });
    RegisterHealthBar(engine);
    RegisterFloatingText(engine);
    engine.RegisterScene("HudDemo", [](engine::Scene& s) { BuildHudDemoScene(s, false); });
    engine.RegisterScene("HudDemoLost", [](engine::Scene& s) { BuildHudDemoScene(s, true); });
    // Comes before the archers, whose Register looks for the arrow resource and calls
    // RegisterProjectiles itself if it is missing.
    RegisterProjectiles(engine);
    PowerEffects::Register(engine);
    engine.RegisterScene("ShotsDemo", [](engine::Scene& s) { BuildShotsDemoScene(s, true); });
    engine.RegisterScene("ShotsDemoManual", [](engine::Scene& s) { BuildShotsDemoScene(s, false); });
    EnemyTemplates::Register(engine);
    RegisterEnemiesDemoScenes(engine);
    // Reads the archer types from a folder and registers two resources for each, one with the
    // default setup and one for the field. If reading fails it logs an error and returns false;
    // the result is not used here, so registration carries on without these templates.
    ArcherTemplates::Register(engine);
    ExtraArchers::Register(engine);
    engine.RegisterScene("ArchersDemo", BuildArchersDemoScene);
    engine.RegisterScene("SpriteBaseline", BuildSpriteBaselineScene);
    engine.RegisterScene("ShopDemo", BuildShopDemoScene);
}

}  // namespace content
