/*
 * Makes an effect object switch itself off once its clip has had time to play. Every enabling
 * restarts the timer and draws a new random scale and sprite, so an object that is reused looks
 * different each time.
 */
#include "game/view/AnimDisableAuto.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/AnimationHelper.h"

namespace game {

void AnimDisableAuto::Awake() {
    oriSize = GetTransform().LocalScale();
}

void AnimDisableAuto::VisitFields(engine::FieldVisitor& v) {
    v.Field("clipName", clipName);
    v.Field("minScale", minScale);
    v.Field("maxScale", maxScale);
    v.Field("RandomSprite", RandomSprite);
    v.Field("SpriteRandom", SpriteRandom);
}

void AnimDisableAuto::DeclareOperations(engine::Operations& ops) {
    ops.Add("Disable", &AnimDisableAuto::Disable);
}

void AnimDisableAuto::OnEnable() {
    if (!anim) anim = GetComponent<engine::Animator>();
    // Drops a Disable left over from an earlier showing, which would otherwise cut this one short.
    CancelInvoke();
    float length = AnimationHelper::getAnimationLength(anim.Get(), clipName);
    if (length <= 0 && !warned) {
        warned = true;
        engine::Log::Warning("AnimDisableAuto on " + Object().name + ": no clip \"" + clipName +
                             "\" to wait for; the effect goes at once");
    }
    Invoke("Disable", length);

    using engine::Random;
    // Width and height are drawn independently, so proportions can vary; only z keeps the value
    // saved in Awake.
    GetTransform().SetLocalScale(
        {Random::Range(minScale.x, maxScale.x), Random::Range(minScale.y, maxScale.y), oriSize.z});
    if (engine::SpriteRenderer* renderer = SpriteRandom.Get(); renderer && !RandomSprite.empty())
        renderer->sprite =
            RandomSprite[static_cast<size_t>(Random::Range(0, static_cast<int>(RandomSprite.size())))];
}

void AnimDisableAuto::Disable() {
    Object().SetActive(false);
}

}  // namespace game
