#pragma once
#include "engine/Engine.h"

namespace content {

/// The archers at work: the battlefield with its wall and HUD, one archer of each type in the wall's
/// three slots (plain, double arrow, poison), and once the level has started a wave of every enemy
/// kind walking in from the spawn point, two of a kind, one kind after the other. The archers scan,
/// aim and shoot by themselves; kills show their damage numbers and pay coins and experience.
///
///     fortress --scene ArchersDemo --screenshot archers.png --size 1280x720 --at-time 9
void BuildArchersDemoScene(engine::Scene& scene);

}  // namespace content
