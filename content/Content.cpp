#include "content/Content.h"

#include "content/art/Art.h"
#include "content/demo/BattlefieldDemoScene.h"
#include "content/demo/DemoScene.h"
#include "content/demo/HudDemoScene.h"
#include "content/demo/LevelCoreScene.h"
#include "content/demo/UnitsDemoScene.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/HealthBarTemplate.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/HealthBarTemplate.h"
#include "content/demo/UnitsDemoScene.h"
#include "content/ui_demo/UiDemoScene.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
    RegisterArt();
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("UiDemo", BuildUiDemoScene);
    engine.RegisterScene("LevelCore", [](engine::Scene& s) { BuildLevelCoreScene(s, false); });
    engine.RegisterScene("LevelCoreLost", [](engine::Scene& s) { BuildLevelCoreScene(s, true); });
    engine.RegisterScene("BattlefieldDemo", BuildBattlefieldDemoScene);
    engine.RegisterScene("WallGallery", BuildWallGalleryScene);
    RegisterHealthBar(engine);
    RegisterFloatingText(engine);
    engine.RegisterScene("HudDemo", [](engine::Scene& s) { BuildHudDemoScene(s, false); });
    engine.RegisterScene("HudDemoLost", [](engine::Scene& s) { BuildHudDemoScene(s, true); });
    engine.RegisterScene("WallGallery", BuildWallGalleryScene);
    engine.RegisterScene("BattlefieldDemo", BuildBattlefieldDemoScene);
    engine.RegisterScene("UnitsDemo", BuildUnitsDemoScene);
}

}  // namespace content
