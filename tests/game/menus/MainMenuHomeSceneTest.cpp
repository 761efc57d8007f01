/*
 * Runs the home screen in an engine and checks its visits, toggles, panels, Escape key, links,
 * loads and data reset. BuildHome adds panels, icons and a coin label to the menu that the base
 * fixture builds; the tests then call the home's handlers and step frames, since loads and map
 * switches finish only in later frames. GlobalValue carries the flags that outlast a scene load,
 * such as the one for the first visit.
 */
#include "game/menus/MainMenuHomeScene.h"

#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/render/ArtBook.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"
#include "game/menus/GameMode.h"

using namespace engine;
using game::GlobalValue;
using game::MainMenuHomeScene;
using game::SoundManager;

namespace {

/// The home screen with every panel, the toggles with their faces and a coin label, next to the map.
class MainMenuHomeSceneTest : public testutil::MapTest {
  protected:
    void SetUp() override {
        // The painters draw nothing, because the tests only compare which of the two sprites an
        // icon holds.
        on = &ArtBook::Add("test/on", 4, 4, [](Painter&) {});
        off = &ArtBook::Add("test/off", 4, 4, [](Painter&) {});
    }
    // Without panels the home's pointers to them stay unset, which is what the test of missing
    // panels needs.
    void BuildHome(bool withPanels = true) {
        engine.RegisterScene("Tutorial", [](Scene& s) { s.CreateObject("Tutorial Scene"); });
        Build({{1, 1}});
        if (!withPanels) return;
        SceneObject& canvas = *FindObject("Canvas");
        auto panel = [&](const char* name) {
            SceneObject& o = UiBuilder::CreateStretched(canvas, name).Object();
            // Panels begin hidden, so one that is found active was opened by the test.
            o.SetActive(false);
            return &o;
        };
        home->Settings = panel("Settings");
        home->ShopUI = panel("Shop");
        home->ResetConfirm = panel("Reset Confirm");
        sound = &UiBuilder::CreateImage(canvas, "Sound Icon", UiAnchor::TopLeft, {0, 0}, {10, 10}, nullptr, Rgba{});
        music = &UiBuilder::CreateImage(canvas, "Music Icon", UiAnchor::TopLeft, {0, 0}, {10, 10}, nullptr, Rgba{});
        home->soundImage.emplace_back(sound);
        home->musicImage.emplace_back(music);
        home->soundImageOn = home->musicImageOn = on;
        home->soundImageOff = home->musicImageOff = off;
        coins = &UiBuilder::CreateText(canvas, "Coins", UiAnchor::TopRight, {0, 0}, {10, 10}, "", 20,
                                       TextAnchor::MiddleCenter);
        home->coinTxt.emplace_back(coins);
    }
    float MusicVolume() const { return SoundManager::MusicVolume(); }
    const Sprite* on = nullptr;
    const Sprite* off = nullptr;
    Image* sound = nullptr;
    Image* music = nullptr;
    Text* coins = nullptr;
};

}  // namespace

TEST_F(MainMenuHomeSceneTest, TheOpeningJinglePlaysOnTheFirstVisitOfTheRunOnly) {
    BuildHome();
    EXPECT_TRUE(Played("MenuJingle"));
    EXPECT_FALSE(GlobalValue::isFirstOpenMainMenu);
    auto& jingle = SoundManager::Instance()->beginSoundInMainMenu;
    // Uses the clip's own length plus a tenth of a second, so the test holds for a jingle of any
    // length.
    engine.RunFor(jingle.Clip()->Seconds() + 0.1f);
    EXPECT_EQ(SoundManager::Instance()->MusicSource()->Clip().Name(), "MenuTheme");
    EXPECT_FALSE(SoundManager::Instance()->MusicSource()->Mute()) << "the music is back after the jingle";

    // Forgets the first visit's jingle; otherwise the check after the reload would find it again.
    device->ClearPlays();
    engine.LoadScene("Menu", false);  // back from a level
    Frames(2);
    EXPECT_FALSE(Played("MenuJingle"));
}

TEST_F(MainMenuHomeSceneTest, AMapOpenedDuringTheJingleKeepsItsMusicWhenTheJingleEnds) {
    BuildHome();
    OpenMap();
    // When the jingle ends, the home may only lift the mute. Starting the menu theme at that point
    // would replace the music of the open map.
    engine.RunFor(SoundManager::Instance()->beginSoundInMainMenu.Clip()->Seconds());
    EXPECT_EQ(SoundManager::Instance()->MusicSource()->Clip().Name(), "BattleTheme") << "the map's music";
    EXPECT_FALSE(SoundManager::Instance()->MusicSource()->Mute());
}

TEST_F(MainMenuHomeSceneTest, TheTogglesFlipTheirFlagFaceAndVolumeAndEveryFrameKeepsThemSo) {
    BuildHome();
    Frames(1);
    EXPECT_EQ(sound->sprite.sprite, on);
    device->ClearPlays();
    home->TurnSound();
    EXPECT_FALSE(GlobalValue::isSound);
    EXPECT_EQ(sound->sprite.sprite, off);
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
    EXPECT_TRUE(device->Plays().empty()) << "no click for the sound toggle";
    // Changes the volume without touching the flag, to show that each frame sets it again from the
    // flag.
    SoundManager::SetSoundVolume(1);
    Frames(1);
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f) << "the frame puts it back";

    home->TurnMusic();
    EXPECT_EQ(music->sprite.sprite, off);
    Frames(1);
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_TRUE(SoundManager::Instance()->MusicSource()->IsPlaying()) << "the music goes on, silent";
    // Switched on again, music returns to its own configured level and sound effects to 1.
    home->TurnMusic();
    home->TurnSound();
    EXPECT_FLOAT_EQ(MusicVolume(), SoundManager::Instance()->musicsGameVolume);
    EXPECT_EQ(SoundManager::SoundVolume(), 1.0f);
}

TEST_F(MainMenuHomeSceneTest, CoinLabelsFollowTheStoredBalance) {
    BuildHome();
    GlobalValue::SetSavedCoins(1234);
    // The label is refreshed by the frame, not by the change of the balance.
    Frames(1);
    EXPECT_EQ(coins->text, "1234");
}

TEST_F(MainMenuHomeSceneTest, EntryHidesEveryOverlayAndRunsAtTimeScaleOne) {
    engine::Time::timeScale = 0;  // left from a paused level
    BuildHome();
    engine.LoadScene("Menu", false);
    // Set once the load has been requested, so the new menu's own entry has to bring it back to 1.
    engine::Time::timeScale = 2;  // ... or a sped-up one
    Frames(2);
    // The reload makes a new home, so it is fetched again instead of using an older pointer.
    auto* fresh = MainMenuHomeScene::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_FALSE(fresh->Loading->ActiveSelf());
    EXPECT_FALSE(fresh->MapUI->ActiveSelf());
}

TEST_F(MainMenuHomeSceneTest, PanelsOpenAndCloseAndClosingTheSettingsClosesTheQuestion) {
    BuildHome();
    home->OpenShop(true);
    EXPECT_TRUE(home->ShopUI->ActiveSelf());
    home->OpenShop(false);
    EXPECT_FALSE(home->ShopUI->ActiveSelf());
    home->Setting(true);
    home->AskReset(true);
    EXPECT_TRUE(home->ResetConfirm->ActiveSelf());
    // The question belongs to the settings; left open, it would stand on the screen without them.
    home->Setting(false);
    EXPECT_FALSE(home->Settings->ActiveSelf());
    EXPECT_FALSE(home->ResetConfirm->ActiveSelf());
}

TEST_F(MainMenuHomeSceneTest, EscapeClosesTheTopPanelOneAtATime) {
    BuildHome();
    Frames(1);
    // Queues the release along with the press, so the next call counts as a new press and not as a
    // key held down.
    auto escape = [&] {
        Input::QueueKey(KeyCode::Escape, true);
        Input::QueueKey(KeyCode::Escape, false);
        Frames(3);  // the map closes behind a one-frame switch
    };
    // Builds a stack of map, settings and question. Each Escape must take off the topmost one
    // only, so the order of the checks is the reverse of the order of opening.
    home->OpenMap(true);
    Frames(2);
    home->Setting(true);
    home->AskReset(true);
    escape();
    EXPECT_FALSE(home->ResetConfirm->ActiveSelf());
    EXPECT_TRUE(home->Settings->ActiveSelf());
    escape();
    EXPECT_FALSE(home->Settings->ActiveSelf());
    EXPECT_TRUE(home->MapUI->ActiveSelf());
    escape();
    EXPECT_FALSE(home->MapUI->ActiveSelf());
    escape();  // the home screen: nothing left to close
    EXPECT_FALSE(home->IsLoading());
    EXPECT_EQ(scene().Name(), "Menu");
}

TEST_F(MainMenuHomeSceneTest, TwoFadesOnOneFrameLeaveTheMapSwitchClearAndClickable) {
    BuildHome();
    home->OpenMap(true);
    Frames(1);
    EXPECT_TRUE(mapPanel->ActiveSelf()) << "the panel switches at once";
    // Long enough for the fades to end; any alpha left on the black group would still darken the
    // map.
    engine.RunFor(0.3f);
    EXPECT_EQ(blackGroup->alpha, 0.0f) << "the later fade, to clear, wins";
    home->OpenMap(false);
    home->OpenMap(true);  // two switches on one frame
    engine.RunFor(0.3f);
    EXPECT_TRUE(mapPanel->ActiveSelf()) << "the later switch wins";
    EXPECT_EQ(blackGroup->alpha, 0.0f);
}

TEST_F(MainMenuHomeSceneTest, TheTutorialButtonShowsWhenThereIsATutorialAndLoadsIt) {
    BuildHome();
    home->TutorialButton = &scene().CreateObject("Tutorial Button");
    // The menu started before the button was assigned, so Start is called again by hand to decide
    // whether it shows.
    home->Start();
    EXPECT_TRUE(home->TutorialButton->ActiveSelf());
    home->Tutorial();
    // A second press on the same frame must not disturb the load that the first one began.
    home->Tutorial();
    Frames(1);
    EXPECT_EQ(scene().Name(), "Tutorial");
}

TEST(MainMenuHomeSceneTutorialTest, WithoutATutorialSceneItsButtonIsHidden) {
    // Has its own engine and store instead of the fixture, because BuildHome always registers a
    // tutorial scene.
    engine::Engine engine;
    testing_support::FreshStore store;
    SceneObject* button = nullptr;
    engine.RegisterScene("Menu", [&](Scene& s) {
        auto& h = s.CreateObject("Home").AddComponent<MainMenuHomeScene>();
        button = &s.CreateObject("Tutorial Button");
        h.TutorialButton = button;
    });
    engine.LoadScene("Menu", false);
    engine.RunFrames(2);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->ActiveSelf());
}

TEST_F(MainMenuHomeSceneTest, LinksOpenOnlyWebAddressesAndAnEmptyOneOpensNothing) {
    BuildHome();
    // The log tells what happened: a refused link gives an error, an opened one an info line with
    // its address. An empty link has a message of its own, apart from the one for other schemes.
    struct Case {
        std::string link;
        const char* logged;
        LogLevel level;
    } cases[] = {{"", "no address", LogLevel::Error},
                 {"file:///etc/passwd", "only http and https", LogLevel::Error},
                 {"javascript:alert(1)", "only http and https", LogLevel::Error},
                 {"https://example.org/our-page", "open address: https://example.org/our-page", LogLevel::Info}};
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier link cannot satisfy a later
        // check.
        LogCapture log;
        home->facebookLink = c.link;
        home->twitterLink = c.link;
        home->Facebook();
        home->Twitter();
        EXPECT_TRUE(log.Contains(c.logged, c.level)) << "\"" << c.link << "\"";
    }
}

TEST_F(MainMenuHomeSceneTest, AMissingPanelOrClipLogsAndDoesNothing) {
    BuildHome(false);
    SoundManager::Instance()->beginSoundInMainMenu = {};
    LogCapture log;
    home->OpenShop(true);
    home->Setting(true);
    home->AskReset(true);
    // Takes away the one panel that the base fixture does provide, so the fourth call fails like
    // the three before it.
    home->MapUI = nullptr;
    home->OpenMap(true);
    Frames(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 4) << "one line each";
    EXPECT_EQ(scene().Name(), "Menu");

    // Makes the next entry count as a first visit, as only that one plays the jingle.
    GlobalValue::isFirstOpenMainMenu = true;
    engine.LoadScene("Menu", false);
    Frames(1);
    // Emptied after the new menu's first frame, and the log is cleared with it, so the error must
    // come from the two frames that follow.
    SoundManager::Instance()->beginSoundInMainMenu = {};
    log.Clear();
    Frames(2);
    EXPECT_TRUE(log.Contains("jingle", LogLevel::Error));
    EXPECT_EQ(scene().Name(), "Menu");
}

TEST_F(MainMenuHomeSceneTest, ResetWithoutRunSettingsDoesNothingAndWithThemWipesAndStartsOver) {
    // Registered ahead of the scenes of BuildHome to take build index 0; starting over then shows
    // as leaving the menu.
    engine.RegisterScene("Splash", [](Scene& s) { s.CreateObject("Splash Marker"); });
    BuildHome();
    GlobalValue::SetLevelPass(7);
    // There is no GameMode in the scene yet, so the stored 7 and the scene must both stay as they
    // are.
    home->ResetData();
    Frames(2);
    EXPECT_EQ(GlobalValue::LevelPass(), 7);
    EXPECT_EQ(scene().Name(), "Menu");

    scene().CreateObject("GameMode").AddComponent<game::GameMode>();
    // Gives the new component a frame to start before the reset looks for it.
    Frames(1);
    home->ResetData();
    Frames(2);
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
    EXPECT_EQ(scene().BuildIndex(), 0) << "the first scene of the build";
}

TEST_F(MainMenuHomeSceneTest, ALoadThatFailsClosesTheLoadingPanelAndAllowsAnother) {
    BuildHome();
    LogCapture log;
    // No scene has this name. After the failure the loading state must be cleared, or the home
    // would go on ignoring loads.
    home->LoadScene("Nowhere");
    Frames(3);
    EXPECT_TRUE(log.Contains("Nowhere", LogLevel::Error));
    EXPECT_FALSE(home->Loading->ActiveSelf());
    EXPECT_FALSE(home->IsLoading());
    // Without a name it loads "Playing", the scene of the levels.
    home->LoadScene();
    Frames(3);
    EXPECT_EQ(scene().Name(), "Playing");
}
