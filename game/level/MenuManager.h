#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/IListener.h"
#include "game/level/UI_UI.h"

namespace game {

/// The level scene's menus: the start banner, the HUD, the pause, victory, failure, help and loading
/// panels. It starts the level one scaled second after the scene opens, pauses and resumes by the
/// time scale, switches sound and music, opens the victory or failure panel 1.5 s after the level
/// ends, and loads the next scene behind the loading screen. One per level scene; its object is
/// also where floating texts are shown, so it sits on (or under) the HUD's canvas.
///
/// The wall reports its health with `MenuManager::Instance()->UpdateHealthbar(current, max)` and the
/// spawner its progress with `UpdateEnemyWavePercent(spawned, total)`.
///
/// Pause acts only while the level is being played (not during the start banner, not after the
/// level has ended) and the game state stays Playing while paused. A load under way ignores every
/// further load or pause; a load that fails closes the loading screen with an error line and leaves
/// the player where they were.
///
/// A level that cannot be played (no level data, no spawn points) is told to the player on the
/// fault panel (`FaultUI`, its message in `faultText`), whose Menu button leads back to the menu.
///
/// Keys: Escape opens the pause panel while the level is played and closes the top panel (help,
/// then pause); once the level has ended or cannot be played, it goes back to the menu. P pauses and
/// resumes.
class MenuManager : public engine::Component, public IListener {
    FORTRESS_COMPONENT(MenuManager)
  public:
    static MenuManager* Instance() { return instance.Get(); }

    engine::Ref<engine::SceneObject> StartUI;
    engine::Ref<engine::SceneObject> UI;
    engine::Ref<engine::SceneObject> VictotyUI;
    engine::Ref<engine::SceneObject> FailUI;
    engine::Ref<engine::SceneObject> PauseUI;
    engine::Ref<engine::SceneObject> LoadingUI;
    engine::Ref<engine::SceneObject> HelperUI;
    engine::Ref<engine::SceneObject> FaultUI;
    engine::Ref<engine::Text> faultText;
    /// Kept for the scene's sake; nothing uses it.
    engine::Ref<engine::SceneObject> Shoot;
    engine::Ref<engine::Image> soundImage;
    engine::Ref<engine::Image> musicImage;
    engine::SpriteRef soundImageOn, soundImageOff, musicImageOn, musicImageOff;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressText;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void UpdateHealthbar(float currentHealth, float maxHealth);
    void UpdateEnemyWavePercent(float currentSpawn, float maxValue);

    // Button targets (named operations of the same names; "OpenHelper" opens, "CloseHelper" closes).
    void Pause();
    void TurnSound();
    void TurnMusic();
    void LoadHomeMenuScene();
    void RestarLevel();
    void LoadNextLevel();
    /// Shows or hides the help; opening pauses the game and closing resumes it.
    void OpenHelper(bool open);
    /// Tells the player the level cannot be played: hides the HUD and shows the fault panel with
    /// `message`.
    void ShowLevelFault(const std::string& message);

    void IPlay() override {}
    void ISuccess() override;
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

    UI_UI* Hud() const { return uiControl.Get(); }
    bool IsPaused() const;
    bool IsLoading() const { return loading; }
    /// The loading bar's fraction for a load progress (0.9 and above fill it).
    static float LoadingFraction(float progress);
    /// "45%" for 0.456.
    static std::string PercentText(float fraction);

  private:
    engine::TimedTask StartLevel();
    engine::TimedTask ShowAfterLevelEnd(engine::Ref<engine::SceneObject> panel);
    engine::TimedTask Loading(std::string sceneName, int levelBefore);
    void BeginLoad(const std::string& sceneName, int levelBefore);
    void ShowLoadProgress(float progress);
    void ShowIcons();
    void HandleKeys();
    static void SetShown(const engine::Ref<engine::SceneObject>& o, bool shown);
    void OpenHelp() { OpenHelper(true); }
    void CloseHelp() { OpenHelper(false); }

    engine::Ref<UI_UI> uiControl;
    float currentTimeScale = 1;
    bool loading = false;
    static inline engine::Ref<MenuManager> instance;
};

}  // namespace game
