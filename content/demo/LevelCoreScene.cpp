/*
 * Runs a level controller through one fixed script and logs what happens. The builder creates the
 * data, the sound service, the controller, a listener component and the script component. The
 * script's coroutine then calls the controller step by step, and five of the listener's hooks
 * write the event with the time and the state. Both reach the controller through its static
 * Instance, so it must exist before either does its work.
 */
#include "content/demo/LevelCoreScene.h"

#include "content/level/LevelData.h"
#include "content/level/SoundService.h"
#include "engine/Engine.h"
#include "game/core/IListener.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

namespace content {
namespace {

class ListenerLogger : public engine::Component, public game::IListener {
    FORTRESS_COMPONENT(ListenerLogger)
  public:
    void IPlay() override { Say("IPlay"); }
    void ISuccess() override { Say("ISuccess"); }
    void IPause() override { Say("IPause"); }
    void IUnPause() override { Say("IUnPause"); }
    void IGameOver() override { Say("IGameOver"); }
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

  private:
    void Say(const char* event) {
        engine::Log::Info(std::string("level: ") + event + " at " + std::to_string(engine::Time::time) +
                          " s, state " + game::ToString(game::GameManager::Instance()->State));
    }
};

class LevelScript : public engine::Component {
    FORTRESS_COMPONENT(LevelScript)
  public:
    bool lose = false;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("lose", lose); }
    void Start() override { StartTask(Run()); }

  private:
    engine::TimedTask Run() {
        // Fetched once and used after each wait, so the controller has to outlive the script.
        auto* gm = game::GameManager::Instance();
        engine::Log::Info("level: experience " + std::to_string(gm->currentExp) + " before the first frame");
        co_await engine::WaitSeconds(1);
        engine::Log::Info("level: experience " + std::to_string(gm->currentExp) + " when the level starts");
        gm->StartGame();
        co_await engine::WaitSeconds(1);
        gm->Gamepause();
        co_await engine::WaitSeconds(0.5f);
        gm->UnPause();
        // The last log line reads this again once the level has ended, and so tells whether the
        // ending changed it.
        engine::Time::timeScale = 2;
        co_await engine::WaitSeconds(1);
        if (lose)
            gm->GameOver();
        else
            gm->Victory();
        engine::Log::Info("level: time scale " + std::to_string(engine::Time::timeScale) +
                          ", level reached " + std::to_string(game::GlobalValue::LevelPass()));
    }
};

}  // namespace

void BuildLevelCoreScene(engine::Scene& scene, bool lose) {
    BuildLevelData(scene, CampaignPath());
    AddSoundService(scene.CreateObject("SoundManager"), "BattleTheme");
    scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    scene.CreateObject("Listener").AddComponent<ListenerLogger>();
    // Setting lose after AddComponent is early enough, since Run reads it only after its waits.
    scene.CreateObject("Script").AddComponent<LevelScript>().lose = lose;
}

}  // namespace content
