/*
 * Checks the level's state machine, the events it broadcasts and the progress it stores when a
 * level ends. The tests drive a GameManager directly, while listeners made by AddEar write what
 * they hear into one shared journal, so both the order and the number of events can be compared.
 * StartGame collects the enabled listeners of the scene, so an ear must exist before that call or
 * be added by hand. Level number and progress go through GlobalValue and have to be set before the
 * call that uses them.
 */
#include "game/level/GameManager.h"

#include "content/level/SoundService.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/GameFixture.h"
#include "game/core/DeveloperMode.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GameManager;
using game::GameState;
using game::GlobalValue;

namespace {

/// Records the events it hears; may add or remove listeners while it hears them.
class Ear : public Component, public game::IListener {
    FORTRESS_COMPONENT(Ear)
  public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    std::function<void()> onEvent;
    void IPlay() override { Note("IPlay"); }
    void ISuccess() override { Note("ISuccess"); }
    void IPause() override { Note("IPause"); }
    void IUnPause() override { Note("IUnPause"); }
    void IGameOver() override { Note("IGameOver"); }
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}
    // The entry, such as "a:IPause", is written before the hook runs, so the journal keeps the
    // order of delivery even when the hook changes the listener list.
    void Note(const char* e) {
        if (journal) journal->push_back(label + ":" + e);
        if (onEvent) onEvent();
    }
};

class GameManagerTest : public testutil::GameTest {
  protected:
    // No frame is run here, so a test can still set up level data and GlobalValue before the
    // manager's first frame reads them.
    void SetUp() override {
        // The null device can be asked what it is playing, which the music test relies on.
        Audio::UseNull();
        SceneObject& o = scene().CreateObject("GameManager");
        gm = &o.AddComponent<GameManager>();
    }
    Ear& AddEar(const std::string& label) {
        auto& e = scene().CreateObject(label).AddComponent<Ear>();
        e.journal = &journal;
        e.label = label;
        return e;
    }
    GameManager* gm = nullptr;
};

}  // namespace

TEST_F(GameManagerTest, StateMachineFollowsItsTableAndAnEndedLevelKeepsItsOutcome) {
    using Op = void (*)(GameManager&);
    // The state is compared after each step, so a wrong state in the middle of a case shows too.
    struct Step {
        Op op;
        GameState expect;
    };
    const Op play = [](GameManager& g) { g.StartGame(); };
    const Op pause = [](GameManager& g) { g.Gamepause(); };
    const Op resume = [](GameManager& g) { g.UnPause(); };
    const Op win = [](GameManager& g) { g.Victory(); };
    const Op lose = [](GameManager& g) { g.GameOver(); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The last two cases end the level straight from Menu, without StartGame: the first outcome
    // alone must block the second.
    const Case cases[] = {
        {"play", {{play, GameState::Playing}}},
        {"pause and resume", {{play, GameState::Playing}, {pause, GameState::Pause}, {resume, GameState::Playing}}},
        {"win", {{play, GameState::Playing}, {win, GameState::Success}}},
        {"win while paused", {{pause, GameState::Pause}, {win, GameState::Success}}},
        {"lose", {{play, GameState::Playing}, {lose, GameState::GameOver}}},
        {"no loss after a win", {{win, GameState::Success}, {lose, GameState::Success}}},
        {"no win after a loss", {{lose, GameState::GameOver}, {win, GameState::GameOver}}},
    };
    for (const Case& c : cases) {
        // The cases share one manager, so the previous outcome has to be cleared by hand.
        // Otherwise the last case would begin in Success, where its loss has no effect.
        gm->State = GameState::Menu;
        for (const Step& s : c.steps) {
            s.op(*gm);
            EXPECT_EQ(gm->State, s.expect) << c.name;
        }
    }
}

TEST_F(GameManagerTest, VictoryStoresLevelReachedOnlyUpwardsAndInventsNoStarsWithoutAWall) {
    // Level 3 is replayed with level 7 already reached: winning it must leave 7 in place. Winning
    // level 8 further down raises it to 8.
    GlobalValue::SetLevelPass(7);
    GlobalValue::levelPlaying = 3;
    GlobalValue::LevelStar(3, 3);
    Time::timeScale = 2;
    gm->StartGame();
    gm->Victory();
    EXPECT_EQ(GlobalValue::LevelPass(), 7);
    EXPECT_EQ(Time::timeScale, 1.0f);

    // Back to Playing by hand, because an ended level would ignore the second Victory.
    gm->State = GameState::Playing;
    GlobalValue::levelPlaying = 8;
    gm->levelStarGot = 2;  // as a scene may set it
    LogCapture log;
    gm->Victory();
    EXPECT_EQ(GlobalValue::LevelPass(), 8);
    // No wall reported its health: nothing to count stars from.
    EXPECT_EQ(GlobalValue::LevelStar(3), 3) << "kept";
    EXPECT_EQ(GlobalValue::LevelStar(8), 0) << "never written";
    EXPECT_EQ(gm->levelStarGot, 0);
    EXPECT_TRUE(log.Contains("no wall reported its health", LogLevel::Warning));
}

TEST_F(GameManagerTest, AnEndedLevelIgnoresTheOtherEndAndSendsNoSecondEvent) {
    AddEar("a");
    GlobalValue::levelPlaying = 4;
    gm->StartGame();
    gm->Victory();
    gm->GameOver();  // a shot in flight breaking the wall after the win
    gm->Victory();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:ISuccess"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:IGameOver"), 0);
    EXPECT_EQ(GlobalValue::LevelPass(), 4);

    journal.clear();
    gm->State = GameState::Playing;
    // Cleared from the 4 stored by the win above, so that a Victory slipping through after the
    // loss would show up as 4 again.
    GlobalValue::SetLevelPass(0);
    gm->GameOver();
    Time::timeScale = 3;
    gm->GameOver();  // the wall is hit again at zero
    EXPECT_EQ(Time::timeScale, 1.0f) << "every call resets the time scale";
    gm->Victory();  // the last enemy dies of poison after the wall fell
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:IGameOver"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:ISuccess"), 0);
    EXPECT_EQ(GlobalValue::LevelPass(), 0);
}

TEST_F(GameManagerTest, BroadcastReachesEveryListenerListedWhenItBeganEvenAsTheListChanges) {
    Ear& a = AddEar("a");
    Ear& b = AddEar("b");
    Ear& c = AddEar("c");
    Ear& late = AddEar("late");
    late.SetEnabled(false);  // not collected by StartGame
    gm->StartGame();
    // Drops the IPlay entries, leaving only the pause events to compare.
    journal.clear();
    // a removes b and c, and adds the late one, while hearing the event.
    a.onEvent = [&] {
        gm->RemoveListener(&b);
        gm->RemoveListener(&c);
        gm->AddListener(&late);
        a.onEvent = nullptr;
    };
    // The broadcast began with a, b and c, so b and c still hear it after a has removed them, and
    // the late one does not. The next event goes to the changed list: a, then late.
    gm->Gamepause();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:IPause", "b:IPause", "c:IPause"}));
    journal.clear();
    gm->UnPause();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:IUnPause", "late:IUnPause"}));
}

TEST_F(GameManagerTest, BroadcastSkipsDestroyedListenersAndAddListenerKeepsOneEntry) {
    Ear& a = AddEar("a");
    Ear& b = AddEar("b");
    gm->AddListener(&a);
    gm->AddListener(&a);
    EXPECT_EQ(gm->listeners.size(), 1u);
    gm->RemoveListener(&b);  // absent: nothing happens
    EXPECT_EQ(gm->listeners.size(), 1u);
    gm->StartGame();  // collects again without a duplicate check: a is listed twice
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:IPlay"), 2);
    Destroy(b.Object());
    Frames(1);
    journal.clear();
    // StartGame collected b as well, so its entry now refers to a destroyed object. It must be
    // passed over while both entries of a are still served.
    gm->Victory();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:ISuccess", "a:ISuccess"}));
}

TEST_F(GameManagerTest, ExperienceIsTakenFromTheLevelDataOneFrameAfterStart) {
    auto& setupObject = scene().CreateObject("setup");
    auto& setup = setupObject.AddComponent<game::GameLevelSetup>();
    auto& lw = setupObject.CreateChild("Level 1").AddComponent<game::LevelWave>();
    lw.level = 1;
    lw.defaultExp = 321;
    setup.levelWaves.emplace_back(&lw);
    // The data is found by level number: lw.level 1 matches levelPlaying 1, so its 321 replaces
    // the preset 9999 during the first frame and not at creation. AddExp then adds to that value,
    // giving 326.
    GlobalValue::levelPlaying = 1;
    EXPECT_EQ(gm->currentExp, 9999);
    Frames(1);
    EXPECT_EQ(gm->currentExp, 321);
    gm->AddExp(5);
    EXPECT_EQ(gm->currentExp, 326);
}

TEST_F(GameManagerTest, ALevelWithoutDataKeepsItsExperienceAndEndsWithoutASoundService) {
    // The scene has no level data for level 6, so the lookup finds nothing and the preset 9999
    // must survive.
    GlobalValue::levelPlaying = 6;
    Frames(2);
    EXPECT_EQ(gm->currentExp, 9999);
    gm->StartGame();
    gm->Victory();  // no SoundManager in this scene
    EXPECT_EQ(gm->State, GameState::Success);
}

TEST_F(GameManagerTest, VictoryAndGameOverMuteTheMusic) {
    testutil::RegisterSoundsOnce();
    content::AddSoundService(scene().CreateObject("sound"), "BattleTheme");
    Frames(2);
    auto* sound = game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // The cast to a reference throws if another device is active, so a wrong setup fails here
    // instead of reading volumes from the wrong place.
    auto& device = dynamic_cast<NullAudioDevice&>(Audio::Device());
    // Looks the clip up among the sounds now playing. A result of -1 means it is not playing at
    // all, so a volume of exactly 0 proves that the music is muted and has not been stopped.
    auto musicVolume = [&] {
        for (const auto& p : device.NowPlaying())
            if (p.clip == "BattleTheme") return p.volume;
        return -1.0f;
    };
    EXPECT_GT(musicVolume(), 0.0f) << "the game music starts before the first frame";
    gm->StartGame();
    gm->GameOver();
    EXPECT_EQ(musicVolume(), 0.0f) << "muted, still playing";
    EXPECT_GT(game::SoundManager::MusicVolume(), 0.0f) << "the source keeps its volume; only its mute is set";
}

TEST_F(GameManagerTest, DeveloperKeysActOnlyInDeveloperModeAndReloadOnce) {
    // The developer key reloads the scene, which needs a registered builder to create a new
    // manager.
    engine.RegisterScene("Playing",
                         [](Scene& s) { s.CreateObject("GameManager").AddComponent<GameManager>(); });
    SceneManager::LoadScene("Playing");
    Frames(1);
    GlobalValue::SetSavedCoins(555);
    GlobalValue::SetRemoveAds(true);

    game::DeveloperMode::enabled = false;
    Input::QueueKey(KeyCode::LeftControl, true);
    Input::QueueKey(KeyCode::R, true);
    Frames(2);
    EXPECT_EQ(GlobalValue::SavedCoins(), 555) << "no wipe outside developer mode";
    // Only R is released; left Ctrl stays down for the rest of the test, so each later key press
    // counts as a Ctrl combination.
    Input::QueueKey(KeyCode::R, false);

    game::DeveloperMode::enabled = true;
    // This reference turns false once the manager it points to is destroyed, which tells a real
    // reload from a mere wipe of the values. The wipe itself shows as 555 coins going back to the
    // fresh-install 200.
    Ref<GameManager> before(GameManager::Instance());
    Frames(1);
    Input::QueueKey(KeyCode::R, true);
    Frames(1);
    Frames(1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 200) << "Ctrl+R wiped the progress";
    EXPECT_FALSE(before) << "and reloaded the scene";
    Input::QueueKey(KeyCode::R, false);
    // Set again after the wipe, so the check below shows what Ctrl+U does to the flag and not what
    // Ctrl+R left of it.
    GlobalValue::SetRemoveAds(true);
    Frames(1);
    Input::QueueKey(KeyCode::U, true);
    Frames(2);
    EXPECT_TRUE(GlobalValue::RemoveAds()) << "Ctrl+U keeps the ad-free flag";
    EXPECT_EQ(GlobalValue::LevelPass(), 9999);
    // The switch is static and outlives this test, so it is turned off for the tests that follow
    // in the same process.
    game::DeveloperMode::enabled = false;
}
