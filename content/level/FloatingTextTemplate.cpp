/*
 * Builds the floating text template, its animation and the manager that uses it.
 * RegisterFloatingText ties the builder to the resource name and has to run before
 * AddFloatingTextManager, which loads the template by that name. The clip drives the root's canvas
 * group and the child called "Label", so the object names and the curve paths must change
 * together.
 */
#include "content/level/FloatingTextTemplate.h"

#include <memory>

#include "content/art/Palette.h"
#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/enemies/FloatingText.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;

// The controller is made on first use and then shared by every template built, which is why it is
// handed out as const.
std::shared_ptr<const engine::AnimatorController> Controller() {
    static std::shared_ptr<const engine::AnimatorController> made = [] {
        AnimationClip clip("FloatingText", 1.0f, false);
        // Every text rises at one steady speed, so texts spread apart when they land stay apart; the
        // pop of the scale is what catches the eye.
        clip.Curve("Label", "anchoredPosition.y", AnimationCurve::Linear({{0, 0}, {1.0f, 70}}));
        // The scale grows to 1.3 in 0.08 s and is back at 1 by 0.2 s. Both axes use the same keys,
        // so the letters keep their proportions.
        clip.Curve("Label", "scale.x", AnimationCurve::Linear({{0, 1}, {0.08f, 1.3f}, {0.2f, 1}}));
        clip.Curve("Label", "scale.y", AnimationCurve::Linear({{0, 1}, {0.08f, 1.3f}, {0.2f, 1}}));
        clip.Curve("", "alpha", AnimationCurve::Linear({{0, 1}, {0.55f, 1}, {1.0f, 0}}), "CanvasGroup");
        // The event sits at the very end of the clip, when alpha has reached 0, so the copy does
        // not vanish while still visible.
        clip.Event(1.0f, "Disable");
        auto c = std::make_shared<engine::AnimatorController>(kFloatingTextResource);
        c->AddClip(std::move(clip));
        c->AddState("Rise", "FloatingText");
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return made;
}

}  // namespace

void BuildFloatingText(engine::SceneObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.Pin({0.5f, 0.5f}, {0, 0}, {240, 60});
    // The texts are display only and must not catch taps meant for widgets below them.
    root.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;

    engine::SceneObject& labelObject = root.CreateChild("Label");
    labelObject.AddComponent<engine::RectTransform>().Pin({0.5f, 0.5f}, {0, 0}, {240, 60});
    auto& label = labelObject.AddComponent<engine::Text>();
    label.bold = true;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.wrap = false;
    label.outlineWidth = 2;
    label.outlineColor = palette::textOutline.WithAlpha(0.95f);

    auto& text = root.AddComponent<game::FloatingText>();
    text.floatingText = &label;
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(Controller());
}

void RegisterFloatingText(engine::Engine& engine) {
    engine.RegisterResource(kFloatingTextResource, BuildFloatingText);
}

game::FloatingTextManager& AddFloatingTextManager(engine::SceneObject& host, game::SpawnSystemHelper& pool,
                                                  int copies) {
    auto& manager = host.AddComponent<game::FloatingTextManager>();
    engine::SceneObject* source = engine::Resources::Load(kFloatingTextResource);
    manager.FloatingText = source;
    // Without a template the manager is still returned, with a null `FloatingText` and nothing
    // queued for preloading.
    if (source) {
        // The two lists are parallel, the count at an index belonging to the object at that index,
        // so both must grow together.
        pool.objectsToPreload.emplace_back(source);
        pool.objectsToPreloadTimes.push_back(copies);
    }
    return manager;
}

}  // namespace content
