#pragma once
#include <memory>

#include "engine/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// Timed fades of widgets, sprites and materials. Each returns a task for the caller to start on
/// one of its own components:  `StartTask(MMFade::FadeCanvasGroup(group, 0.2f, 1));`
///
/// The alpha eases from where it stands to the target along a smooth step over `duration` scaled
/// seconds (a pause holds it); colour fades set r, g and b to the target's at once. The final value
/// is set exactly at the end. A fade ends quietly when its target is destroyed, and a duration of 0
/// or less (or not a number) sets the final value at once, even while paused. Starting a fade on a
/// target stops the one already running on it, so the last fade asked for is the one that wins.
class MMFade {
  public:
    static engine::TimedTask FadeCanvasGroup(engine::Ref<engine::CanvasGroup> target, float duration,
                                             float targetAlpha);
    static engine::TimedTask FadeImage(engine::Ref<engine::Image> target, float duration, engine::Rgba color);
    static engine::TimedTask FadeText(engine::Ref<engine::Text> target, float duration, engine::Rgba color);
    /// The renderer's own colour.
    static engine::TimedTask FadeSpriteRenderer(engine::Ref<engine::SpriteRenderer> target, float duration,
                                                engine::Rgba color);
    /// The colour of the renderer's material.
    static engine::TimedTask FadeSprite(engine::Ref<engine::SpriteRenderer> target, float duration,
                                        engine::Rgba color);
    static engine::TimedTask FadeTexture(std::weak_ptr<engine::Material> target, float duration,
                                         engine::Rgba color);

    /// The eased fraction at t in 0..1: 3t² − 2t³.
    static float SmoothStep(float t);
};

}  // namespace game
