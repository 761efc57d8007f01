#include "content/menu/SplashScene.h"

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/Startup.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ArtBook.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"

using namespace engine;

namespace {

/// Notes the splash's percentage at the end of every frame, after the frame's work and before a
/// finished load replaces the scene, so the last value the screen showed is seen too.
class PercentWatcher : public Component {
    FORTRESS_COMPONENT(PercentWatcher)
  public:
    std::vector<std::string>* seen = nullptr;
    void LateUpdate() override {
        SceneObject* o = FindObject("Loading Text");
        if (o && seen) seen->push_back(o->GetComponent<Text>()->text);
    }
};

class SplashSceneTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        Audio::UseNull();
        PhysicsWorld::Install(engine);
        content::RegisterAll(engine);
    }
};
}  // namespace

// The splash does the start-up work: afterwards neither the menu nor a level has a picture left to
// draw or a sound to make on its first frame.
TEST_F(SplashSceneTest, TheGameStartsHereAndItsBarCoversTheStartUpWorkBeforeTheMenu) {
    ASSERT_EQ(engine.SceneName(0), "Splash");
    LogCapture log;
    const bool landsDrawnBefore = ArtBook::Picture("background/meadow") != nullptr;  // by an earlier test
    engine.LoadScene(0, false);
    Frames(1);
    Text* percent = FindObject("Loading Text") ? FindObject("Loading Text")->GetComponent<Text>() : nullptr;
    EXPECT_EQ(percent, nullptr) << "the bar is hidden while the title shows alone";
    if (!landsDrawnBefore) {
        EXPECT_EQ(ArtBook::Picture("background/meadow"), nullptr)
            << "the lands' large pictures are start-up work, not the first picture's";
        EXPECT_EQ(ArtBook::Picture("world/hills-desert"), nullptr);
    }
    std::vector<std::string> seen;
    scene().CreateObject("Watcher").AddComponent<PercentWatcher>().seen = &seen;
    for (int frame = 0; frame < 600 && scene().Name() == "Splash"; ++frame) Frames(1);
    ASSERT_EQ(scene().Name(), "Menu");
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "0%");
    EXPECT_EQ(seen.back(), "100%");
    EXPECT_GE(seen.size(), 5u) << "a frame per start-up step, so the bar moves between them";
    const std::string steps = std::to_string(content::Startup::Steps().size());
    for (size_t step = 1; step <= content::Startup::Steps().size(); ++step)
        EXPECT_TRUE(log.Contains("start-up step " + std::to_string(step) + "/" + steps)) << step;
    EXPECT_TRUE(AudioLibrary::Main().Find("MenuTheme")) << "the sounds are made";

    EXPECT_FALSE(ArtBook::NeedsBake()) << "the menu found every picture drawn";
    engine.LoadScene("Playing", false);
    Frames(2);
    ASSERT_EQ(scene().Name(), "Playing");
    EXPECT_FALSE(ArtBook::NeedsBake()) << "so did the level";
    for (const std::string& name : ArtBook::Names())
        EXPECT_NE(ArtBook::Picture(name), nullptr) << name << " is left for the level's first frame";
}
