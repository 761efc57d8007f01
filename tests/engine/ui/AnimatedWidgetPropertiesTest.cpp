// Clips reach widgets and sprites through Component::AnimatableFloat; one clip here drives each kind.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;

TEST(AnimatedWidgetProperties, AClipDrivesTextImageGroupRectAndSpriteProperties) {
    Engine engine;
    SceneObject& root = engine.ActiveScene().CreateObject("root");
    auto& group = root.AddComponent<CanvasGroup>();
    auto& rect = root.AddComponent<RectTransform>();
    auto& text = root.CreateChild("text").AddComponent<Text>();
    auto& image = root.CreateChild("image").AddComponent<Image>();
    auto& sprite = root.CreateChild("sprite").AddComponent<SpriteRenderer>();

    // The clip lasts 1 s and the run below 1.2 s, so every property is checked at rest on its last
    // key, not partway up the ramp.
    AnimationClip clip("all", 1, false);
    auto ramp = [](float to) { return AnimationCurve::Linear({{0, 0}, {1, to}}); };
    // An empty path means the object holding the Animator; the others name its children. Within
    // one component the end values differ, so a mix-up such as x for y or red for alpha would fail
    // a check.
    clip.Curve("", "alpha", ramp(1));
    clip.Curve("", "anchoredPosition.x", ramp(10));
    clip.Curve("", "anchoredPosition.y", ramp(20));
    clip.Curve("", "sizeDelta.x", ramp(30));
    clip.Curve("", "sizeDelta.y", ramp(40));
    clip.Curve("text", "color.a", ramp(0.5f));
    clip.Curve("text", "color.r", ramp(0.25f));
    clip.Curve("image", "color.g", ramp(0.75f));
    clip.Curve("image", "color.b", ramp(0.125f));
    clip.Curve("sprite", "color.a", ramp(0.5f));
    auto controller = std::make_shared<AnimatorController>("widgets-test");
    // The clip is moved away here, so all curves must be added before this.
    controller->AddClip(std::move(clip));
    controller->AddState("All", "all");
    root.AddComponent<Animator>().SetController(controller);

    // Capturing starts before the first frame, so a warning about a property that was not found
    // during the run would be counted.
    LogCapture log;
    engine.RunFor(1.2f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "every property found";
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 10);
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, 20);
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, 30);
    EXPECT_FLOAT_EQ(rect.sizeDelta.y, 40);
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    EXPECT_FLOAT_EQ(text.color.r, 0.25f);
    EXPECT_FLOAT_EQ(image.color.g, 0.75f);
    EXPECT_FLOAT_EQ(image.color.b, 0.125f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.5f);
    EXPECT_FLOAT_EQ(sprite.GetMaterial().color.a, 1) << "the renderer's colour, not its material's";
    // Names must match exactly: another spelling, or a field not offered for animation such as the
    // pivot, yields null.
    EXPECT_EQ(text.AnimatableFloat("colour.a"), nullptr);
    EXPECT_EQ(rect.AnimatableFloat("pivot.x"), nullptr);
}
