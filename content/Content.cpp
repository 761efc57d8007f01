#include "content/Content.h"

#include "content/demo/DemoScene.h"
#include "content/demo/LevelCoreScene.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
    engine.RegisterScene("Demo", BuildDemoScene);
    engine.RegisterScene("LevelCore", [](engine::Scene& s) { BuildLevelCoreScene(s, false); });
    engine.RegisterScene("LevelCoreLost", [](engine::Scene& s) { BuildLevelCoreScene(s, true); });
}

}  // namespace content
