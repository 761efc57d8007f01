#include "game/menus/GameMode.h"

#include <string>

#include "engine/ui/DebugText.h"
#include "game/GameFixture.h"
#include "game/core/DeveloperMode.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GameMode;
using game::GlobalValue;

namespace {

/// A run with a first scene that holds the run settings and a level scene with its controller.
class GameModeTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        game::DeveloperMode::enabled = true;
        engine.RegisterScene("First", [this](Scene& s) {
            ++firstBuilds;
            s.CreateObject("GameMode").AddComponent<GameMode>();
        });
        engine.RegisterScene(
            "Level", [](Scene& s) { s.CreateObject("GameManager").AddComponent<game::GameManager>(); });
        engine.LoadScene("First", false);
        Frames(1);
    }
    void TearDown() override {
        game::DeveloperMode::enabled = false;
        Screen::width = 1280;
        Screen::height = 720;
    }
    void Keys(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) Input::QueueKey(k, true);
        Frames(1);
        for (KeyCode k : keys) Input::QueueKey(k, false);
        Frames(2);  // any load switches at the end of the frame that asked for it
    }
    std::string ActiveScene() { return engine.ActiveScene().Name(); }
    int firstBuilds = 0;
};

}  // namespace

TEST_F(GameModeTest, DeveloperKeysOutsideALevel) {
    GlobalValue::SetSavedCoins(200);
    Keys({KeyCode::LeftControl, KeyCode::G});
    EXPECT_EQ(GlobalValue::SavedCoins(), 1000199);
    Keys({KeyCode::LeftControl, KeyCode::A});
    EXPECT_EQ(GlobalValue::LevelPass(), 999999);

    engine.LoadScene("Level", false);
    Frames(1);
    Destroy(*FindObject("GameManager"));  // a menu-like scene: no level controller
    Frames(1);
    ASSERT_EQ(game::GameManager::Instance(), nullptr);
    Keys({KeyCode::LeftControl, KeyCode::U});
    EXPECT_EQ(GlobalValue::LevelPass(), 999);
    EXPECT_EQ(ActiveScene(), "First") << "back to the first scene";

    GlobalValue::SetSavedCoins(5);
    engine.LoadScene("Level", false);
    Frames(1);
    Destroy(*FindObject("GameManager"));
    Frames(1);
    Keys({KeyCode::LeftControl, KeyCode::R});
    EXPECT_EQ(GlobalValue::SavedCoins(), 200) << "wiped";
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_EQ(ActiveScene(), "First");
}

TEST_F(GameModeTest, KeysNeedCtrlAndDeveloperMode) {
    GlobalValue::SetSavedCoins(200);
    Keys({KeyCode::G});
    Keys({KeyCode::RightControl, KeyCode::G});
    game::DeveloperMode::enabled = false;
    Keys({KeyCode::LeftControl, KeyCode::G});
    Keys({KeyCode::LeftControl, KeyCode::R});
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);
    EXPECT_EQ(firstBuilds, 1);
}

TEST_F(GameModeTest, InALevelTheControllersOwnUAndRActOnce) {
    engine.LoadScene("Level", false);
    Frames(1);
    GlobalValue::SetRemoveAds(true);
    Keys({KeyCode::LeftControl, KeyCode::U});
    EXPECT_EQ(GlobalValue::LevelPass(), 9999) << "the level controller's: every level open";
    EXPECT_TRUE(GlobalValue::RemoveAds()) << "and the ad-free flag kept";
    EXPECT_EQ(ActiveScene(), "First");
    EXPECT_EQ(firstBuilds, 2) << "one load";

    engine.LoadScene("Level", false);
    Frames(1);
    GlobalValue::SetSavedCoins(5);
    Keys({KeyCode::LeftControl, KeyCode::R});
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);
    EXPECT_EQ(ActiveScene(), "Level")
        << "the level reloaded itself; the run settings sent nobody to the first scene";
    EXPECT_EQ(firstBuilds, 2);

    Keys({KeyCode::LeftControl, KeyCode::G});
    EXPECT_EQ(GlobalValue::SavedCoins(), 200 + 999999) << "G is the run settings' everywhere";
}

TEST_F(GameModeTest, OneCopyLivesAcrossLoadsAndLaterCopiesRemoveThemselves) {
    GameMode* first = GameMode::Instance();
    ASSERT_NE(first, nullptr);
    for (int i = 0; i < 3; ++i) {
        engine.LoadScene("First", false);
        Frames(2);
    }
    EXPECT_EQ(firstBuilds, 4);
    EXPECT_EQ(GameMode::Instance(), first);
    EXPECT_EQ(FindObjectsOfType<GameMode>().size(), 1u);
    GlobalValue::SetSavedCoins(0);
    Keys({KeyCode::LeftControl, KeyCode::G});
    EXPECT_EQ(GlobalValue::SavedCoins(), 999999) << "one copy, one answer";
    Frames(1);
    EXPECT_EQ(DebugText::Items().size(), 2u) << "one overlay";
}

TEST_F(GameModeTest, ResetDataWipesAndGoesToTheFirstScene) {
    engine.LoadScene("Level", false);
    Frames(1);
    GlobalValue::SetSavedCoins(12345);
    GlobalValue::SetRemoveAds(true);
    GameMode::Instance()->ResetDATA();
    Frames(1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 200);
    EXPECT_FALSE(GlobalValue::RemoveAds());
    EXPECT_EQ(ActiveScene(), "First");
}

TEST_F(GameModeTest, StartSetsTheTargetFrameRate) {
    engine.RegisterScene("Thirty",
                         [](Scene& s) { s.CreateObject("GameMode").AddComponent<GameMode>().setFPS = 30; });
    Destroy(GameMode::Instance()->Object());
    Frames(1);
    Time::targetFrameRate = 60;
    engine.LoadScene("Thirty", false);
    Frames(2);
    EXPECT_EQ(Time::targetFrameRate, 30);
}

TEST_F(GameModeTest, OverlayShowsFrameTimeAndScreenSize) {
    Screen::width = 1280;
    Screen::height = 720;
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
    const auto& items = DebugText::Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(items[1].text, "1280x720");
    EXPECT_EQ(items[0].size, 14);
    EXPECT_FLOAT_EQ(items[0].x, 0);
    EXPECT_FLOAT_EQ(items[0].y, 0);
    EXPECT_FLOAT_EQ(items[1].x, 250);
    EXPECT_FLOAT_EQ(items[0].width, 1280);
    EXPECT_EQ(items[0].colour, (Rgba{0, 0, 0.5f, 1}));

    GameMode::Instance()->showInfor = false;
    Frames(1);
    EXPECT_TRUE(DebugText::Items().empty());
}

TEST_F(GameModeTest, OverlayFontIsTwoPercentOfTheScreenHeight) {
    struct Case {
        int height, size;
    } cases[] = {{1080, 21}, {720, 14}, {1280, 25}, {49, 0}, {0, 0}};
    for (const Case& c : cases) EXPECT_EQ(GameMode::OverlayFontSize(c.height), c.size) << c.height;

    Screen::width = 1920;
    Screen::height = 1080;
    Frames(1);
    ASSERT_EQ(DebugText::Items().size(), 2u);
    EXPECT_EQ(DebugText::Items()[1].size, 21);
    EXPECT_EQ(DebugText::Items()[1].text, "1920x1080");
    Screen::height = 0;  // minimised: nothing to draw on
    Frames(1);
    EXPECT_TRUE(DebugText::Items().empty());
}

TEST_F(GameModeTest, TheFrameTimeIsSaneFromTheFirstFrameOn) {
    struct Case {
        const char* name;
        float average, frame, expected;
    } cases[] = {
        {"the first timed frame seeds the average", 0, 1.0f / 60, 1.0f / 60},
        {"a frame that took no time changes nothing", 0.02f, 0, 0.02f},
        {"nor does a broken clock", 0.02f, std::nanf(""), 0.02f},
        {"a tenth of the way to each new frame", 0.02f, 0.03f, 0.021f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GameMode::SmoothFrameTime(c.average, c.frame), c.expected, 1e-7f) << c.name;
    EXPECT_EQ(GameMode::FrameTimeText(0), "-- ms (-- fps)");
    EXPECT_EQ(GameMode::FrameTimeText(0.1f), "100.0 ms (10 fps)");

    // A fresh copy: its first frame is timed 0 (the loop's first frame), then real frames follow.
    Destroy(GameMode::Instance()->Object());
    Frames(1);
    scene().CreateObject("Fresh").AddComponent<GameMode>();
    engine.Frame(0);
    EXPECT_EQ(DebugText::Items()[0].text, "-- ms (-- fps)");
    engine.Frame(1.0f / 30);
    EXPECT_EQ(DebugText::Items()[0].text, "33.3 ms (30 fps)") << "not 300 fps";
    engine.Frame(0);
    EXPECT_EQ(DebugText::Items()[0].text, "33.3 ms (30 fps)");
}
