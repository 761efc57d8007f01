#include "game/menus/FlashScene.h"

#include <gtest/gtest.h>

#include "engine/ui/UiBuilder.h"
#include "game/GameFixture.h"

using namespace engine;
using game::FlashScene;

namespace {

/// Notes the label at the end of each frame while the loading panel shows: after the frame's work
/// and before a finished load replaces the scene, so the frame that switches is seen too.
class LabelWatcher : public Component {
    FORTRESS_COMPONENT(LabelWatcher)
  public:
    Ref<SceneObject> panel;
    Ref<Text> label;
    std::vector<std::string>* seen = nullptr;
    void LateUpdate() override {
        if (panel && panel->ActiveSelf() && label && seen) seen->push_back(label->text);
    }
};

class FlashSceneTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        engine.RegisterScene("Splash", [this](Scene& s) {
            SceneObject& canvas = UiBuilder::CreateCanvas(s, "Canvas").Object();
            loading = &UiBuilder::CreateWidget(canvas, "Loading", UiAnchor::Center, {0, 0}, {100, 100}).Object();
            bar = &UiBuilder::CreateSlider(*loading, "Bar", UiAnchor::Center, {0, 0}, {100, 20}, nullptr,
                                           Rgba{}, nullptr, Rgba{});
            text = &UiBuilder::CreateText(*loading, "Text", UiAnchor::Center, {0, 0}, {100, 20}, "", 20,
                                          TextAnchor::MiddleCenter);
            flash = &s.CreateObject("Flash").AddComponent<FlashScene>();
            flash->sceneLoad = target;
            flash->delay = 0.5f;
            flash->LoadingObj = loading;
            flash->slider = bar;
            flash->progressText = text;
            for (int i = 0; i < steps; ++i)
                flash->startupSteps.push_back([this, i] { ran.push_back(i); });
            auto& watcher = s.CreateObject("Watcher").AddComponent<LabelWatcher>();
            watcher.panel = loading;
            watcher.label = text;
            watcher.seen = &labels;
        });
        engine.RegisterScene("Menu", [](Scene& s) { s.CreateObject("Menu Marker"); });
    }
    void Open() {
        engine.LoadScene("Splash", false);
        Frames(1);
        ASSERT_EQ(scene().Name(), "Splash");
    }
    std::string target = "Menu";
    int steps = 2;
    std::vector<int> ran;
    std::vector<std::string> labels;
    SceneObject* loading = nullptr;
    Slider* bar = nullptr;
    Text* text = nullptr;
    FlashScene* flash = nullptr;
};

}  // namespace

TEST_F(FlashSceneTest, TheBarCountsEachStartUpStepAsMuchAsTheSceneLoad) {
    struct Case {
        int done, steps;
        float load, fraction;
    } cases[] = {{0, 2, 0, 0},       {1, 2, 0, 1.0f / 3}, {2, 2, 0, 2.0f / 3}, {2, 2, 0.45f, 2.5f / 3},
                 {2, 2, 0.9f, 1},    {0, 0, 0.45f, 0.5f}, {0, 0, 0.9f, 1},     {5, 2, 0, 2.0f / 3},
                 {-3, 2, 0, 0},      {0, -1, 0.9f, 1}};
    for (const Case& c : cases)
        EXPECT_NEAR(FlashScene::Progress(c.done, c.steps, c.load), c.fraction, 1e-6f)
            << c.done << "/" << c.steps << " at " << c.load;
}

TEST_F(FlashSceneTest, WaitsWithTheBarHiddenThenRunsAStepAFrameAndSwitchesToTheMenu) {
    Open();
    engine.RunFor(0.4f);
    EXPECT_FALSE(loading->ActiveSelf()) << "the title alone during the wait";
    EXPECT_TRUE(ran.empty()) << "no start-up work before the bar is up";

    for (int frame = 0; frame < 30 && scene().Name() == "Splash"; ++frame) Frames(1);
    EXPECT_EQ(scene().Name(), "Menu");
    EXPECT_EQ(ran, (std::vector<int>{0, 1})) << "each step once, in order";
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "0%");
    // One step a frame, so the bar is drawn between them: 33% and 66% are seen before it fills.
    EXPECT_NE(std::find(labels.begin(), labels.end(), "33%"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "66%"), labels.end());
    EXPECT_EQ(labels.back(), "100%");
}

TEST_F(FlashSceneTest, AMenuThatCannotBeLoadedKeepsTheSplashAndSaysSo) {
    target = "No Such Scene";
    LogCapture log;
    Open();
    engine.RunFor(1.5f);
    EXPECT_EQ(scene().Name(), "Splash");
    EXPECT_TRUE(log.Contains("No Such Scene", LogLevel::Error));
}
