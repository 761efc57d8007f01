#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

/// The main menu's home screen. The world map, the shop, the settings and the reset confirmation
/// are overlay panels it switches; it keeps the coin labels and the sound and music toggles up to
/// date, plays the opening jingle on the first visit of the run, and loads a level (or the tutorial)
/// behind its loading panel. One per menu scene, reached through `Instance()`.
///
/// The menu always runs at time scale 1, however the player came here (a paused level, a sped-up
/// one). One scene load per visit: while a load is under way every further load is ignored, and a
/// load that fails closes the loading panel with an error line. A panel, clip or link that the scene
/// lacks makes its button do nothing but log an error; only http and https addresses are opened.
class MainMenuHomeScene : public engine::Component {
    FORTRESS_COMPONENT(MainMenuHomeScene)
  public:
    static MainMenuHomeScene* Instance() { return instance.Get(); }

    engine::Ref<engine::SceneObject> MapUI;
    engine::Ref<engine::SceneObject> ShopUI;
    engine::Ref<engine::SceneObject> Loading;
    engine::Ref<engine::SceneObject> Settings;
    /// The "erase all progress?" question the settings' reset button opens.
    engine::Ref<engine::SceneObject> ResetConfirm;
    /// The Tutorial button, shown only when the build has a "Tutorial" scene.
    engine::Ref<engine::SceneObject> TutorialButton;
    /// Addresses of the two social buttons; empty opens nothing.
    std::string facebookLink;
    std::string twitterLink;
    std::vector<engine::Ref<engine::Text>> coinTxt;
    /// Every sound and every music toggle's icon (the home screen's and the settings').
    std::vector<engine::Ref<engine::Image>> soundImage;
    std::vector<engine::Ref<engine::Image>> musicImage;
    engine::SpriteRef soundImageOn, soundImageOff, musicImageOn, musicImageOff;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressText;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Loads "Playing" (the level in GlobalValue::levelPlaying) behind the loading panel.
    void LoadScene();
    void LoadScene(const std::string& sceneName);
    /// True from a load's start until its scene replaces this one (or it fails).
    bool IsLoading() const { return loading; }

    void OpenMap(bool open);
    void OpenShop(bool open);
    void Setting(bool open);
    /// Opens or closes the reset confirmation.
    void AskReset(bool open);
    void Facebook();
    void Twitter();
    void ExitGame();
    void TurnSound();
    void TurnMusic();
    void Tutorial();
    /// Wipes the progress through the run settings (GameMode) and starts again from the first scene;
    /// without a GameMode it does nothing.
    void ResetData();
    void CheckSoundMusic();
    /// Escape's "back": closes the top open panel (the reset question, the settings, the shop, the
    /// map); on the home screen itself it does nothing.
    void CloseTopPanel();

  private:
    engine::TimedTask HomeStart();
    engine::TimedTask MapSwitch(bool open);
    engine::TimedTask LoadAsynchronously(std::string sceneName);
    void Show(const engine::Ref<engine::SceneObject>& panel, const char* name, bool shown);
    void OpenLink(const std::string& address, const char* name);
    // The buttons' bindings (named operations take no arguments).
    void LoadPlaying() { LoadScene(); }
    void OpenMapPanel() { OpenMap(true); }
    void CloseMapPanel() { OpenMap(false); }
    void OpenShopPanel() { OpenShop(true); }
    void CloseShopPanel() { OpenShop(false); }
    void OpenSettings() { Setting(true); }
    void CloseSettings() { Setting(false); }
    void OpenResetConfirm() { AskReset(true); }
    void CloseResetConfirm() { AskReset(false); }

    bool loading = false;
    static inline engine::Ref<MainMenuHomeScene> instance;
};

}  // namespace game
