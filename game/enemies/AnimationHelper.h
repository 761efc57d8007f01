#pragma once
#include <string_view>

#include "engine/animation/Animator.h"

namespace game {

/// Looks up clip lengths for the units and effects that time things by their animation (the body of
/// a dead unit stays for the "Die" clip, an effect disables itself when its clip ends).
class AnimationHelper {
  public:
    /// Seconds of the first clip of the animator's controller named exactly `animName`; 0 when there is
    /// no such clip, no animator, or the animator is not initialised (no controller, inactive object).
    static float getAnimationLength(engine::Animator* animator, std::string_view animName);
};

}  // namespace game
