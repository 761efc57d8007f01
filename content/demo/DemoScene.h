#pragma once
#include "engine/Engine.h"

namespace content {

/// A tiny scene that shows the frame loop at work: components log their lifecycle, a timed task
/// beats once a second and a delayed call fires after two seconds.
void BuildDemoScene(engine::Scene& scene);

}  // namespace content
