#include "content/Content.h"

#include "content/demo/DemoScene.h"

namespace content {

void RegisterAll(engine::Engine& engine) { engine.RegisterScene("Demo", BuildDemoScene); }

}  // namespace content
