#include "content/menu/MenuScene.h"

#include <gtest/gtest.h>

#include <climits>

#include "content/enemies/EnemyTemplates.h"
#include "content/level/LevelData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/level/PlayerPrefsManager.h"
#include "engine/localization/Localization.h"

using namespace engine;
using content::MenuScene;
using game::GlobalValue;

namespace {

class MenuSceneTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        testutil::RegisterSoundsOnce();
        engine.RegisterResource("TestUnit", [](SceneObject&) {});
        // The menu reads the shipped campaign, which names the game's enemy kinds.
        content::EnemyTemplates::Register(engine);
        engine.RegisterScene("Menu", MenuScene::Build);
        engine.RegisterScene("Playing", [](Scene& s) { s.CreateObject("Level"); });
    }
    void OpenMenu() {
        engine.LoadScene("Menu", false);
        Frames(2);
        ASSERT_EQ(scene().Name(), "Menu");
    }
    NullAudioDevice& device = Audio::UseNull();
};

}  // namespace

TEST_F(MenuSceneTest, PlayOpensTheLevelAfterTheHighestWonUpToTheLast) {
    const std::string three = std::string(FORTRESS_TEST_DATA) + "/three_levels.json";
    content::BuildLevelData(scene(), three);
    struct Case {
        int passed;
        int level;
    };
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 3}, Case{9999, 3}, Case{INT_MAX, 3}}) {
        GlobalValue::SetLevelPass(c.passed);
        EXPECT_EQ(MenuScene::LevelToPlay(), c.level) << c.passed << " levels won";
    }
    Destroy(game::GameLevelSetup::Instance()->Object());
    Frames(1);
    GlobalValue::SetLevelPass(5);
    EXPECT_EQ(MenuScene::LevelToPlay(), 1) << "without level data the first level";
}

TEST_F(MenuSceneTest, ThePlayButtonClicksSetsTheLevelAndLoadsTheLevelScene) {
    GlobalValue::SetLevelPass(1);
    OpenMenu();
    auto* label = FindObject("Level")->GetComponent<Text>();
    EXPECT_EQ(label->text, "Level 2");
    device.ClearPlays();
    FindObject("Play Button")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
    ASSERT_FALSE(device.Plays().empty());
    EXPECT_EQ(device.Plays().front().clip, "Click");
    Frames(1);
    EXPECT_EQ(scene().Name(), "Playing");
}

TEST_F(MenuSceneTest, AFlagButtonSwitchesTheWholeMenuAndIsFramed) {
    OpenMenu();
    SceneObject* french = scene().Find("Language Button fr");
    SceneObject* english = scene().Find("Language Button en");
    ASSERT_TRUE(french && english);
    EXPECT_TRUE(scene().Find("Language Button vi")) << "every shipped language has its button";
    EXPECT_TRUE(english->GetTransform().Find("Chosen Frame")->Object().ActiveSelf());

    french->GetComponent<Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(scene().Find("Title")->GetComponent<Text>()->text, "Défense du fort");
    EXPECT_EQ(scene().Find("Level")->GetComponent<Text>()->text, "Niveau 1");
    EXPECT_TRUE(french->GetTransform().Find("Chosen Frame")->Object().ActiveSelf());
    EXPECT_FALSE(english->GetTransform().Find("Chosen Frame")->Object().ActiveSelf());
    EXPECT_EQ(game::PlayerPrefsManager::Language(), 1);
    engine::Localization::SelectLocale(0);
}
