#pragma once
#include <memory>
#include <string>

#include "content/figures/FigureKind.h"
#include "engine/animation/AnimatorController.h"

namespace content {

/// The state machines of the stick figures, with the parameter names the units drive.
///
/// Enemies: floats "speed"; bools "isRunning", "isStunning", "isDead", "isFreezing", "isLighting",
/// "isPoisoning"; triggers "spawn", "shoot", "throw", "melee", "callMinion", "hit", "stun". States
/// Idle, Walk (paced by "speed"), Attack, Shoot, Throw, Cast, Hit, Stun, Frozen, Spawn and Die; Die
/// is entered from any state once "isDead" is set and is never left.
///
/// Archers: the same base parameters plus "isLoading", "victory" and the trigger "die2"; states Idle,
/// Walk, Shoot, Reload, Hit, Stun, Frozen, Spawn, Victory, Die and Die2. At death the trigger "die2"
/// picks Die2 over Die; neither is ever left.
class FigureControllers {
  public:
    static std::shared_ptr<engine::AnimatorController> Build(FigureKind kind);
    static std::string Name(FigureKind kind);
};

}  // namespace content
