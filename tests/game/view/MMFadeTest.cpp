/*
 * Runs MMFade's fades as tasks of a Fader component and reads the target's alpha or colour as
 * frames of 1/60 s go by. A fade takes its first step as soon as it is started, then follows the
 * SmoothStep curve in scaled time and finishes on the exact final value. The later tests cover
 * what can cut a fade short: its target going away, a newer fade on the same target, or its owner
 * being switched off.
 */
#include "game/view/MMFade.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/EngineFixture.h"

using engine::Rgba;
using game::MMFade;

namespace {

/// Starts fades on itself, as the game's components do.
class Fader : public engine::Component {
    FORTRESS_COMPONENT(Fader)
  public:
    // The task belongs to this component, so deactivating the Fader's object stops it. Its first
    // step has run by the time this returns, which the tests rely on when they read a value
    // straight away.
    void Run(engine::TimedTask t) { StartTask(std::move(t)); }
};

}  // namespace

class MMFadeTest : public testutil::EngineTest {
  protected:
    // These initialisers run while the fixture is being constructed, before SetUp, so the base
    // class must have its scene ready by the end of its own constructor.
    Fader& fader = scene().CreateObject("Fader").AddComponent<Fader>();
    engine::CanvasGroup& group = scene().CreateObject("Group").AddComponent<engine::CanvasGroup>();
};

TEST(MMFadeCurve, EasesInAndOutAndStaysWithinItsEnds) {
    EXPECT_FLOAT_EQ(MMFade::SmoothStep(0), 0);
    EXPECT_FLOAT_EQ(MMFade::SmoothStep(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(MMFade::SmoothStep(1), 1);
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(MMFade::SmoothStep(0.25f), 0.15625f, 1e-6);
    // The input is clamped to 0..1 first; the bare polynomial would give 81 for -3 and -539 for 7.
    EXPECT_FLOAT_EQ(MMFade::SmoothStep(-3), 0);
    EXPECT_FLOAT_EQ(MMFade::SmoothStep(7), 1);
}

TEST_F(MMFadeTest, HalfASecondFadeFollowsTheCurveAndEndsOnTheFirstFrameAfterHalfASecond) {
    group.alpha = 1;
    fader.Run(MMFade::FadeCanvasGroup(&group, 0.5f, 0));
    EXPECT_FLOAT_EQ(group.alpha, 1);  // the first step sets the start value
    Frames(15);                       // a quarter second: halfway along the curve
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4);
    Frames(14);
    // At 29 of 30 frames the curve stands at about 0.997, so some 0.003 of alpha is left.
    EXPECT_GT(group.alpha, 0);
    Frames(1);  // 30 frames of 1/60 s
    // An exact comparison: the last step has to write the final value itself, not a curve result
    // close to it.
    EXPECT_EQ(group.alpha, 0);
}

TEST_F(MMFadeTest, APauseHoldsTheFadeWhereItIs) {
    fader.Run(MMFade::FadeCanvasGroup(&group, 0.5f, 0));
    Frames(10);
    float held = group.alpha;
    engine::Time::timeScale = 0;
    Frames(120);
    EXPECT_EQ(group.alpha, held);
    engine::Time::timeScale = 1;
    // Of the 30 frames the fade needs, 20 remain; the extra one allows for rounding in the summed
    // frame times.
    Frames(21);
    EXPECT_EQ(group.alpha, 0);
}

TEST_F(MMFadeTest, ADurationOfZeroOrLessSetsTheFinalValueAtOnceEvenWhilePaused) {
    engine::Time::timeScale = 0;
    // NaN fails every comparison, so a test for "d <= 0" would let it through into the timed path,
    // where no time passes during the pause.
    for (float d : {0.0f, -1.0f, std::nanf("")}) {
        group.alpha = 0.3f;
        fader.Run(MMFade::FadeCanvasGroup(&group, d, 0.8f));
        EXPECT_EQ(group.alpha, 0.8f) << d;
        Frames(1);
        EXPECT_EQ(group.alpha, 0.8f) << d;
    }
}

TEST_F(MMFadeTest, ColourFadesTakeTheTargetColourAtOnceAndFadeOnlyTheAlpha) {
    auto& sprite = scene().CreateObject("S").AddComponent<engine::SpriteRenderer>();
    auto& image = scene().CreateObject("I").AddComponent<engine::Image>();
    auto& text = scene().CreateObject("T").AddComponent<engine::Text>();
    // FadeSprite changes the material's colour, so it gets a renderer of its own and the check on
    // the first sprite's material at the end stays meaningful.
    auto& spriteForMaterial = scene().CreateObject("M").AddComponent<engine::SpriteRenderer>();
    auto material = std::make_shared<engine::Material>();
    const Rgba goal{0.2f, 0.4f, 0.6f, 0};
    struct Case {
        const char* name;
        // A function rather than a ready task, so each fade is made only when its turn comes.
        std::function<engine::TimedTask()> start;
        std::function<Rgba()> read;
    };
    const Case cases[] = {
        {"FadeSpriteRenderer", [&] { return MMFade::FadeSpriteRenderer(&sprite, 1, goal); },
         [&] { return sprite.color; }},
        {"FadeImage", [&] { return MMFade::FadeImage(&image, 1, goal); }, [&] { return image.color; }},
        {"FadeText", [&] { return MMFade::FadeText(&text, 1, goal); }, [&] { return text.color; }},
        {"FadeSprite", [&] { return MMFade::FadeSprite(&spriteForMaterial, 1, goal); },
         [&] { return spriteForMaterial.GetMaterial().color; }},
        {"FadeTexture", [&] { return MMFade::FadeTexture(material, 1, goal); },
         [&] { return material->color; }},
    };
    for (const Case& c : cases) {
        fader.Run(c.start());
        Rgba first = c.read();
        EXPECT_EQ(first, (Rgba{0.2f, 0.4f, 0.6f, 1})) << c.name;  // colour at once, alpha from where it was
        // 30 of 60 frames is the middle of the curve, where alpha has gone from 1 to 0.5.
        Frames(30);
        EXPECT_NEAR(c.read().a, 0.5f, 1e-3) << c.name;
        Frames(30);
        EXPECT_EQ(c.read(), goal) << c.name;
    }
    EXPECT_EQ(sprite.GetMaterial().color, (Rgba{1, 1, 1, 1}));  // the renderer fade leaves the material alone
}

TEST_F(MMFadeTest, AFadeWhoseTargetGoesEndsQuietly) {
    auto& doomed = scene().CreateObject("Doomed").AddComponent<engine::Image>();
    fader.Run(MMFade::FadeImage(&doomed, 1, {0, 0, 0, 0}));
    auto material = std::make_shared<engine::Material>();
    fader.Run(MMFade::FadeTexture(material, 1, {0, 0, 0, 0}));
    auto& scheduler = engine.GetScheduler();
    EXPECT_EQ(scheduler.RunningCount(), 2u);
    Frames(5);
    engine::Destroy(doomed.Object());
    // This drops the test's only reference. The fade must not keep the material alive, or it would
    // still be running after the three frames below, with most of its second to go.
    material.reset();
    engine::LogCapture log;
    Frames(3);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    fader.Run(MMFade::FadeImage(nullptr, 1, {0, 0, 0, 0}));  // nothing to fade at all
    // No frame has run since the start, so a fade without a target has to finish in its first
    // step.
    EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(MMFadeTest, TheLastFadeStartedOnATargetWinsSoShowThenHideInOneFrameEndsClear) {
    // A black screen asked to show and then to hide in the same frame (a panel switch).
    group.alpha = 0;
    fader.Run(MMFade::FadeCanvasGroup(&group, 0.4f, 1));
    group.alpha = 1;
    // The first fade lasts 0.4 s and this one 0.2 s. If both kept running, the longer would have
    // the last word and leave the screen at 1.
    fader.Run(MMFade::FadeCanvasGroup(&group, 0.2f, 0));
    Frames(60);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(engine.GetScheduler().RunningCount(), 0u);

    // The other way round, with the longer fade asked for last.
    fader.Run(MMFade::FadeCanvasGroup(&group, 0.1f, 1));
    fader.Run(MMFade::FadeCanvasGroup(&group, 0.3f, 0.25f));
    Frames(60);
    EXPECT_EQ(group.alpha, 0.25f);
}

TEST_F(MMFadeTest, FadesOnDifferentTargetsDoNotDisturbEachOther) {
    auto& other = scene().CreateObject("Other").AddComponent<engine::CanvasGroup>();
    fader.Run(MMFade::FadeCanvasGroup(&group, 0.5f, 0));
    fader.Run(MMFade::FadeCanvasGroup(&other, 0.5f, 0.5f));
    // Both fades have the same owner and length, so the newest-fade rule must go by target, not by
    // the component that started them.
    Frames(31);
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(other.alpha, 0.5f);
}

TEST_F(MMFadeTest, AFadeStoppedWithItsOwnerLeavesTheTargetFreeForTheNext) {
    fader.Run(MMFade::FadeCanvasGroup(&group, 1, 0));
    Frames(10);
    // The fade is cut off partway and never reaches its end, so whatever marks it as the target's
    // current fade must not block the next one.
    fader.Object().SetActive(false);  // stops its tasks
    float held = group.alpha;
    Frames(10);
    EXPECT_EQ(group.alpha, held);
    auto& second = scene().CreateObject("Second").AddComponent<Fader>();
    second.Run(MMFade::FadeCanvasGroup(&group, 0.2f, 1));
    // 0.2 s is 12 frames, so 15 leave a small margin.
    Frames(15);
    EXPECT_EQ(group.alpha, 1);
}
