/*
 * Guards the animator's clip lookup, so callers may pass a null animator.
 */
#include "game/enemies/AnimationHelper.h"

namespace game {

float AnimationHelper::getAnimationLength(engine::Animator* animator, std::string_view animName) {
    if (!animator || !animator->IsInitialised()) return 0;
    return animator->ClipLength(animName);
}

}  // namespace game
