/*
 * Drives the level's menus by clicks, keys and direct calls, and judges them by the panels shown,
 * the time scale, the controller's state, the scenes built and the sounds played. Tests that pause
 * or end a level first run past the start banner, since pausing is refused until then. A second
 * fixture puts the same HUD into a scene that cannot be loaded again, to show what a failed load
 * leaves behind.
 */
#include "game/level/MenuManager.h"

#include <vector>

#include "game/level/GlobalValue.h"
#include "game/level/LevelMenuFixture.h"
#include "game/level/SoundManager.h"

using namespace engine;
using game::GameState;
using game::GlobalValue;
using game::MenuManager;

namespace {

class MenuManagerTest : public testutil::LevelMenuTest {
  protected:
    // Gives -1 when the theme is not playing at all, so an expected 0 means that it plays on but
    // is muted.
    float MusicVolumeHeard() {
        for (const auto& p : Device().NowPlaying())
            if (p.clip == "BattleTheme") return p.volume;
        return -1;
    }
    /// Wins with a full wall and runs until the victory panel's buttons are up.
    void WinAndShowButtons() {
        Menu().UpdateHealthbar(1200, 1200);
        Gm().Victory();
        // The panel itself opens 1.5 s after the end and its buttons follow later; with 0.1 s of
        // slack this comes to 3.9 s.
        engine.RunFor(1.5f + 3 * 0.6f + 0.5f + 0.1f);
        ASSERT_TRUE(Shown("Next Button"));
    }
};

/// Reads the loading screen every frame, until its scene goes.
class LoadingWatcher : public Component {
    FORTRESS_COMPONENT(LoadingWatcher)
  public:
    // Has to be set before the watcher's first frame, as it is used without a check, and the
    // vector must outlive the scene the watcher lives in.
    std::vector<std::string>* seen = nullptr;
    void LateUpdate() override {
        MenuManager* m = MenuManager::Instance();
        // The slider's value is cut to four characters, so an entry reads like "100% 1.00". The
        // menus are looked up anew and tested, as they may be gone.
        if (m && m->LoadingUI && m->LoadingUI->ActiveInHierarchy())
            seen->push_back(m->progressText->text + " " + std::to_string(m->slider->Value()).substr(0, 4));
    }
};

}  // namespace

TEST_F(MenuManagerTest, TheStartBannerStaysOneScaledSecondThenTheHudComesAndTheLevelStarts) {
    Frames(1);  // the level's first frame
    EXPECT_TRUE(Shown("Start Banner"));
    EXPECT_FALSE(Shown("HUD"));
    for (const char* panel :
         {"Pause Panel", "Victory Panel", "Failure Panel", "Help Panel", "Loading Screen"})
        EXPECT_FALSE(Shown(panel)) << panel;
    // One scaled second now takes two real ones, and RunFor counts real time: after 1.9 s the
    // banner is still up, after 2.05 s it is gone.
    Time::timeScale = 0.5f;  // the banner runs on scaled time
    engine.RunFor(1.9f);
    EXPECT_TRUE(Shown("Start Banner"));
    EXPECT_EQ(Gm().State, GameState::Menu);
    engine.RunFor(0.15f);
    EXPECT_FALSE(Shown("Start Banner"));
    EXPECT_TRUE(Shown("HUD"));
    EXPECT_EQ(Gm().State, GameState::Playing);
    bool listening = false;
    for (const auto& l : Gm().listeners) listening |= l.Get() == static_cast<game::IListener*>(&Menu());
    EXPECT_TRUE(listening) << "the menus hear the level's events";
}

TEST_F(MenuManagerTest, PauseStopsScaledTimeAndResumeRestoresTheSpeedItFound) {
    StartLevel();
    // The second speed matters: a resume that simply set the time scale to 1 would pass the first
    // round and fail this one.
    for (float speed : {1.0f, 2.0f}) {
        Time::timeScale = speed;
        // Cleared in each round, so the two blips expected at its end are one for the pause and
        // one for the resume.
        Device().ClearPlays();
        Click("Pause Button");
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_TRUE(Shown("Pause Panel"));
        EXPECT_FALSE(Shown("HUD"));
        EXPECT_EQ(Gm().State, GameState::Playing) << "a pause of the menus is not the controller's pause";
        float before = Time::time;
        engine.RunFor(0.5f);
        EXPECT_EQ(Time::time, before);
        EXPECT_EQ(MusicVolumeHeard(), 0.0f) << "muted while paused";

        Click("Resume Button");
        EXPECT_EQ(Time::timeScale, speed);
        EXPECT_FALSE(Shown("Pause Panel"));
        EXPECT_TRUE(Shown("HUD"));
        engine.RunFor(0.1f);
        EXPECT_GT(MusicVolumeHeard(), 0.0f);
        EXPECT_EQ(PlaysOf("PauseBlip"), 2) << speed;
    }
}

TEST_F(MenuManagerTest, PauseActsOnlyWhileTheLevelIsPlayed) {
    // Called directly, because the HUD with its pause button is still hidden during the banner.
    Menu().Pause();  // during the start banner
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("Pause Panel"));
    StartLevel();
    EXPECT_TRUE(Shown("HUD"));

    Gm().GameOver();
    Menu().Pause();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("Pause Panel"));
    // Nothing was cleared in this test, so the count covers both refused calls: a refusal makes no
    // sound either.
    EXPECT_EQ(PlaysOf("PauseBlip"), 0);
}

TEST_F(MenuManagerTest, HelpPausesWhileOpenAndHelpOpenedBeforeTheStartNeverPauses) {
    StartLevel();
    Click("Help Button");
    EXPECT_TRUE(Shown("Help Panel"));
    EXPECT_EQ(Time::timeScale, 0.0f);
    Click("Close Help Button");
    EXPECT_FALSE(Shown("Help Panel"));
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown("HUD"));

    // Opened during the banner: pausing refuses then, and closing must not pause the running level.
    Menu().RestarLevel();
    Frames(3);
    ASSERT_TRUE(Shown("Start Banner"));
    Menu().OpenHelper(true);
    EXPECT_EQ(Time::timeScale, 1.0f);
    // The banner runs out under the open help, so the level starts while the panel is still
    // showing.
    engine.RunFor(1.1f);
    ASSERT_EQ(Gm().State, GameState::Playing);
    Menu().OpenHelper(false);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(Shown("Help Panel"));
}

TEST_F(MenuManagerTest, VictoryAndFailurePanelsOpenOneAndAHalfSecondsAfterTheLevelEnds) {
    struct Case {
        // A pointer to the controller's method lets one loop end the level both ways and check
        // that the other panel stays hidden.
        void (game::GameManager::*end)();
        const char* panel;
        const char* other;
    };
    for (const Case& c : {Case{&game::GameManager::Victory, "Victory Panel", "Failure Panel"},
                          Case{&game::GameManager::GameOver, "Failure Panel", "Victory Panel"}}) {
        StartLevel();
        // At double speed a delay of 1.5 scaled seconds would be over after 0.75 real ones. The
        // panel still being hidden at 1.45 s shows that the speed does not shorten it.
        Time::timeScale = 2;
        (Gm().*c.end)();
        EXPECT_FALSE(Shown("HUD")) << c.panel;
        engine.RunFor(1.45f);
        EXPECT_FALSE(Shown(c.panel));
        engine.RunFor(0.1f);
        EXPECT_TRUE(Shown(c.panel));
        EXPECT_FALSE(Shown(c.other));
        // An ended level cannot end again the other way, so the next case needs a fresh one; three
        // frames carry the load through.
        Menu().RestarLevel();
        Frames(3);
    }
}

TEST_F(MenuManagerTest, PanelButtonsLoadTheirScenesBehindTheLoadingScreen) {
    struct Case {
        const char* button;
        const char* scene;
        int levelChange;
    };
    const Case cases[] = {{"Pause Restart Button", "Playing", 0},
                          {"Next Button", "Playing", 1},
                          {"Victory Restart Button", "Playing", 0},
                          {"Pause Menu Button", "Menu", 0},
                          {"Failure Menu Button", "Menu", 0}};
    for (const Case& c : cases) {
        // Each case begins with a new level, as the one before may have left the test in the
        // "Menu" scene.
        engine.LoadScene("Playing", false);
        Frames(1);
        // Level 2 of the fixture's three, so that the next button has a level 3 to go to.
        GlobalValue::levelPlaying = 2;
        StartLevel();
        std::string button = c.button;
        // The start of the button's name tells which panel must be opened first; "Next" and
        // "Victory" both need a won level.
        if (button.starts_with("Pause")) {
            Click("Pause Button");
        } else if (button.starts_with("Failure")) {
            Gm().GameOver();
            engine.RunFor(1.6f);
        } else {
            WinAndShowButtons();
        }
        std::vector<std::string> seen;
        scene().CreateObject("watcher").AddComponent<LoadingWatcher>().seen = &seen;
        // Taken after the load at the top of the loop, so that the differences below count what
        // the button alone caused.
        int builds = playingBuilds, menus = menuBuilds;
        Device().ClearPlays();
        Click(c.button);
        EXPECT_TRUE(Shown("Loading Screen")) << c.button;
        Click(c.button);  // impatient taps while the load is under way
        Frames(1);
        // Tapped again only while the scene's name differs from the target: once "Menu" is in,
        // there is no such button to find. When the target is "Playing" the names match from the
        // start, so this tap is left out.
        if (scene().Name() != c.scene) Click(c.button);
        Frames(2);
        EXPECT_EQ(scene().Name(), c.scene) << c.button;
        EXPECT_EQ(GlobalValue::levelPlaying, 2 + c.levelChange) << c.button;
        // Builds of both scenes are added up, so a second load would show even if it went to the
        // wrong scene.
        EXPECT_EQ(playingBuilds - builds + menuBuilds - menus, 1) << c.button;
        EXPECT_EQ(PlaysOf("Click"), 1) << c.button;
        // The screen is seen in exactly two frames, one at the start of the load and one with the
        // bar full.
        EXPECT_EQ(seen, (std::vector<std::string>{"0% 0.00", "100% 1.00"})) << c.button;
        EXPECT_EQ(Time::timeScale, 1.0f) << c.button << ": the next scene never starts paused";
    }
}

TEST_F(MenuManagerTest, LoadingProgressFillsTheBarByTheTimeTheLoadReportsNineTenths) {
    struct Case {
        float progress;
        float fraction;
        const char* text;
    };
    // The fraction is the progress divided by 0.9 and held between 0 and 1, with NaN giving 0. The
    // percentage drops its decimals: 0.41 / 0.9 is 0.4556, shown as 45%.
    const Case cases[] = {{0, 0, "0%"},
                          {0.41f, 0.41f / 0.9f, "45%"},
                          {0.45f, 0.5f, "50%"},
                          {0.9f, 1, "100%"},
                          {1, 1, "100%"},
                          {-0.2f, 0, "0%"},
                          {std::nanf(""), 0, "0%"}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MenuManager::LoadingFraction(c.progress), c.fraction) << c.progress;
        EXPECT_EQ(MenuManager::PercentText(MenuManager::LoadingFraction(c.progress)), c.text) << c.progress;
    }
    // Rounding to the nearest would give 46%.
    EXPECT_EQ(MenuManager::PercentText(0.456f), "45%");
}

TEST_F(MenuManagerTest, SoundAndMusicTogglesSwitchTheSettingsIconsAndVolumes) {
    StartLevel();
    Image* soundIcon = Menu().soundImage.Get();
    Image* musicIcon = Menu().musicImage.Get();
    ASSERT_TRUE(soundIcon && musicIcon);
    EXPECT_EQ(soundIcon->Object().Parent(), &Find("Sound Button"));
    EXPECT_EQ(soundIcon->sprite, Menu().soundImageOn);
    Menu().TurnSound();
    EXPECT_FALSE(GlobalValue::isSound);
    EXPECT_EQ(soundIcon->sprite, Menu().soundImageOff);
    EXPECT_EQ(game::SoundManager::SoundVolume(), 0.0f);
    Menu().TurnSound();
    EXPECT_TRUE(GlobalValue::isSound);
    EXPECT_EQ(soundIcon->sprite, Menu().soundImageOn);
    EXPECT_EQ(game::SoundManager::SoundVolume(), 1.0f);

    // Set to half, so that the volume after switching back on can be told from a plain 1.
    game::SoundManager::Instance()->musicsGameVolume = 0.5f;
    Menu().TurnMusic();
    EXPECT_FALSE(GlobalValue::isMusic);
    EXPECT_EQ(musicIcon->sprite, Menu().musicImageOff);
    EXPECT_EQ(game::SoundManager::MusicVolume(), 0.0f);
    Menu().TurnMusic();
    EXPECT_TRUE(GlobalValue::isMusic);
    EXPECT_EQ(musicIcon->sprite, Menu().musicImageOn);
    EXPECT_EQ(game::SoundManager::MusicVolume(), 0.5f) << "the game's music volume, not full";

    // The choices last for the run: the next level starts with them.
    Menu().TurnSound();
    Menu().TurnMusic();
    Menu().RestarLevel();
    Frames(4);
    // Asked of the menus anew: the icon pointers taken above belong to the scene that has been
    // replaced.
    EXPECT_EQ(Menu().soundImage->sprite, Menu().soundImageOff);
    EXPECT_EQ(Menu().musicImage->sprite, Menu().musicImageOff);
    EXPECT_EQ(game::SoundManager::SoundVolume(), 0.0f);
    EXPECT_EQ(game::SoundManager::MusicVolume(), 0.0f);
}

TEST_F(MenuManagerTest, ReportsReachTheHud) {
    // The level is still in its start banner with the HUD hidden, and the reports have to arrive
    // all the same. The targets are read, not the bars, so no frames need to pass: 600 / 1200 =
    // 0.5 and 3 / 12 = 0.25.
    Menu().UpdateHealthbar(600, 1200);
    Menu().UpdateEnemyWavePercent(3, 12);
    ASSERT_NE(Menu().Hud(), nullptr);
    EXPECT_FLOAT_EQ(Menu().Hud()->HealthTarget(), 0.5f);
    EXPECT_FLOAT_EQ(Menu().Hud()->WaveTarget(), 0.25f);
    EXPECT_EQ(Find("Health Text").GetComponent<Text>()->text, "600/1200");
}

namespace {

/// The menus in a scene the engine cannot load again, with no "Menu" scene either.
class MenuManagerInAnUnknownScene : public testutil::GameTest {
  protected:
    // Registers no scene at all, so neither a restart nor the way to the menu finds anything to
    // load.
    void SetUp() override {
        Audio::UseNull();
        testutil::RegisterSoundsOnce();
        content::RegisterArt();
        content::RegisterFloatingText(engine);
        auto& gmObject = scene().CreateObject("GameManager");
        gmObject.AddComponent<game::GameManager>();
        content::BuildLevelHud(scene());
        // Past the one-second banner, so the level is being played; the pause at the end of the
        // test would be refused otherwise.
        engine.RunFor(1.1f);
    }
};

}  // namespace

TEST_F(MenuManagerInAnUnknownScene, AFailedLoadClosesTheLoadingScreenWithAnErrorAndKeepsTheLevel) {
    auto& menu = *MenuManager::Instance();
    GlobalValue::levelPlaying = 4;
    // The three loads run one after another on the same menus, so each also shows that the failure
    // before it did not leave them stuck. LoadNextLevel is the one that could move levelPlaying on
    // from 4.
    for (void (MenuManager::*load)() :
         {&MenuManager::LoadHomeMenuScene, &MenuManager::RestarLevel, &MenuManager::LoadNextLevel}) {
        LogCapture log;
        (menu.*load)();
        Frames(2);
        EXPECT_TRUE(log.Contains("could not be loaded; the loading screen closes", LogLevel::Error));
        EXPECT_FALSE(menu.LoadingUI->ActiveInHierarchy());
        EXPECT_FALSE(menu.IsLoading());
        EXPECT_EQ(GlobalValue::levelPlaying, 4) << "no level was skipped for a load that never happened";
    }
    // A pause is refused unless the level is being played, so this shows that the failed loads
    // left its state alone too.
    menu.Pause();
    EXPECT_EQ(Time::timeScale, 0.0f) << "the menus work again";
}

TEST_F(MenuManagerTest, EscapeAndPPauseAndCloseTheTopPanelAndEscapeLeavesAnEndedLevel) {
    // Press and release are queued together, so the key is not still held when the next press of
    // it is queued.
    auto press = [&](KeyCode key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        Frames(2);
    };
    StartLevel();
    press(KeyCode::Escape);
    EXPECT_TRUE(Shown("Pause Panel"));
    EXPECT_EQ(Time::timeScale, 0.0f);
    press(KeyCode::Escape);
    EXPECT_FALSE(Shown("Pause Panel"));
    EXPECT_EQ(Time::timeScale, 1.0f);

    press(KeyCode::P);
    EXPECT_TRUE(Shown("Pause Panel"));
    press(KeyCode::P);
    EXPECT_FALSE(Shown("Pause Panel"));
    EXPECT_TRUE(Shown("HUD"));

    // Help is the top panel: Escape or P close it, and the level runs on.
    for (KeyCode key : {KeyCode::Escape, KeyCode::P}) {
        // Opening the help stops time, so the scale of 1 expected after the key shows that closing
        // it also resumed the level.
        Click("Help Button");
        press(key);
        EXPECT_FALSE(Shown("Help Panel")) << Input::KeyName(key);
        EXPECT_FALSE(Shown("Pause Panel")) << Input::KeyName(key);
        EXPECT_EQ(Time::timeScale, 1.0f) << Input::KeyName(key);
    }

    WinAndShowButtons();
    press(KeyCode::P);
    EXPECT_FALSE(Shown("Pause Panel")) << "an ended level does not pause";
    press(KeyCode::Escape);
    engine.RunFor(0.5f);
    // The fixture itself does not load "Menu", so the single build comes from Escape. The earlier
    // presses closed panels and led nowhere.
    EXPECT_EQ(menuBuilds, 1) << "back to the menu";
}

TEST_F(MenuManagerTest, ALevelThatCannotBePlayedShowsWhatIsMissingAndLeadsBackToTheMenu) {
    EXPECT_FALSE(Shown("Fault Panel"));
    StartLevel();
    Menu().ShowLevelFault("Level 12 is not in the campaign.");
    EXPECT_TRUE(Shown("Fault Panel"));
    EXPECT_FALSE(Shown("HUD"));
    // Looks through the texts under the panel for the message, so the test does not depend on
    // which of them shows it.
    bool told = false;
    for (Text* t : Find("Fault Panel").GetComponentsInChildren<Text>(true))
        told |= t->text == "Level 12 is not in the campaign.";
    EXPECT_TRUE(told);
    Click("Fault Menu Button");
    engine.RunFor(0.5f);
    EXPECT_EQ(menuBuilds, 1);
}
