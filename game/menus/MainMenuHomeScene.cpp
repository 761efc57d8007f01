/*
 * Runs the menu screen: it switches the overlay panels, copies the saved coins and the sound and
 * music settings into the scene each frame, and starts scene loads. Buttons reach it through
 * operations registered by name and Escape through `Update`; for the panels both end in the same
 * open and close methods. Work that spans frames (the opening jingle, the map switch, a load
 * behind the loading panel) runs as tasks. The `loading` flag ties the load paths together: it is
 * set before a load or a reset begins, and while it is set further loads, resets and the Escape
 * key are ignored.
 */
#include "game/menus/MainMenuHomeScene.h"

#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "game/level/BlackScreenUI.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"
#include "game/menus/GameMode.h"
#include "game/menus/LoadProgress.h"

namespace game {

using engine::Log;

void MainMenuHomeScene::VisitFields(engine::FieldVisitor& v) {
    v.Field("MapUI", MapUI);
    v.Field("ShopUI", ShopUI);
    v.Field("Loading", Loading);
    v.Field("Settings", Settings);
    v.Field("ResetConfirm", ResetConfirm);
    v.Field("TutorialButton", TutorialButton);
    v.Field("facebookLink", facebookLink);
    v.Field("twitterLink", twitterLink);
    v.Field("coinTxt", coinTxt);
    v.Field("soundImage", soundImage);
    v.Field("musicImage", musicImage);
    v.Field("soundImageOn", soundImageOn);
    v.Field("soundImageOff", soundImageOff);
    v.Field("musicImageOn", musicImageOn);
    v.Field("musicImageOff", musicImageOff);
    v.Field("slider", slider);
    v.Field("progressText", progressText);
}

// The names on the left are not always the method names: "LoadScene" runs `LoadPlaying`, and the
// panel operations go through small wrappers that fix the bool, because a named operation cannot
// pass an argument.
void MainMenuHomeScene::DeclareOperations(engine::Operations& ops) {
    ops.Add("LoadScene", &MainMenuHomeScene::LoadPlaying);
    ops.Add("OpenMap", &MainMenuHomeScene::OpenMapPanel);
    ops.Add("CloseMap", &MainMenuHomeScene::CloseMapPanel);
    ops.Add("OpenShop", &MainMenuHomeScene::OpenShopPanel);
    ops.Add("CloseShop", &MainMenuHomeScene::CloseShopPanel);
    ops.Add("OpenSettings", &MainMenuHomeScene::OpenSettings);
    ops.Add("CloseSettings", &MainMenuHomeScene::CloseSettings);
    ops.Add("AskReset", &MainMenuHomeScene::OpenResetConfirm);
    ops.Add("CancelReset", &MainMenuHomeScene::CloseResetConfirm);
    ops.Add("Facebook", &MainMenuHomeScene::Facebook);
    ops.Add("Twitter", &MainMenuHomeScene::Twitter);
    ops.Add("ExitGame", &MainMenuHomeScene::ExitGame);
    ops.Add("TurnSound", &MainMenuHomeScene::TurnSound);
    ops.Add("TurnMusic", &MainMenuHomeScene::TurnMusic);
    ops.Add("Tutorial", &MainMenuHomeScene::Tutorial);
    ops.Add("ResetData", &MainMenuHomeScene::ResetData);
    ops.Add("CheckSoundMusic", &MainMenuHomeScene::CheckSoundMusic);
}

void MainMenuHomeScene::Awake() {
    instance = this;
    // A level left paused or sped up hands over its time scale; the menu's fades and jingle need 1.
    engine::Time::timeScale = 1;
    // Panels may have been left visible in the scene's layout, so each one that exists is hidden
    // here before `Start` runs. An empty reference is skipped without an error; the error comes
    // when its button is used.
    for (const auto* panel : {&Loading, &MapUI, &Settings, &ShopUI, &ResetConfirm})
        if (auto* o = panel->Get()) o->SetActive(false);
}

void MainMenuHomeScene::OnDestroy() {
    // Another menu's `Awake` may already have put itself in `instance`; clearing it without this
    // check would drop that newer one.
    if (instance.Get() == this) instance = nullptr;
}

void MainMenuHomeScene::Start() {
    if (auto* button = TutorialButton.Get()) {
        bool has = false;
        const engine::Engine& e = engine::Engine::Current();
        // The result is accumulated with "or", so one match anywhere in the scene list is enough
        // and a later name cannot undo it.
        for (int i = 0; i < e.SceneCount(); ++i) has = has || e.SceneName(i) == "Tutorial";
        button->SetActive(has);
    }
    StartTask(HomeStart());
}

// Settings and coins are polled rather than announced, so a purchase or a toggle made elsewhere
// shows up by the next frame without a call to this class.
void MainMenuHomeScene::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) CloseTopPanel();
    CheckSoundMusic();
    const std::string coins = std::to_string(GlobalValue::SavedCoins());
    for (auto& label : coinTxt)
        if (auto* t = label.Get()) t->text = coins;
}

// Brings the toggles up to date on every visit, then plays the jingle and starts the menu music on
// the first one only. The order is: pause the music, play the jingle, wait for its length, resume,
// and choose the track.
engine::TimedTask MainMenuHomeScene::HomeStart() {
    CheckSoundMusic();
    if (!GlobalValue::isFirstOpenMainMenu) co_return;
    // Cleared before the sound checks, so a missing service or clip uses up the first visit too
    // and the error is logged once rather than on every return to the menu.
    GlobalValue::isFirstOpenMainMenu = false;
    SoundManager* sound = SoundManager::Instance();
    if (!sound) {
        Log::Error("MainMenuHomeScene: the menu has no sound service; no jingle, no music");
        co_return;
    }
    const auto& jingle = sound->beginSoundInMainMenu;
    if (!jingle) {
        Log::Error("MainMenuHomeScene: the opening jingle \"" + jingle.Name() + "\" is missing");
        co_return;
    }
    sound->PauseMusic(true);
    SoundManager::PlaySfx(jingle);
    co_await engine::WaitSeconds(jingle.Clip()->Seconds());
    // The service is fetched again because it may have gone during the wait; `sound` and the
    // `jingle` reference into it are not used past that point.
    if (SoundManager* s = SoundManager::Instance()) {
        s->PauseMusic(false);
        // A map opened during the jingle has started its own music; it keeps it.
        const engine::SceneObject* map = MapUI.Get();
        // If the map is open now, nothing is lost by skipping this: `MapControllerUI::OnDisable`
        // starts the same menu track when the map closes.
        if (!map || !map->ActiveInHierarchy()) SoundManager::PlayMusic(s->musicsGame);
    }
}

// Makes icons and volumes follow the two flags in `GlobalValue`. It is safe to repeat, since it
// only derives state from the flags, and the icons are updated even without a sound service.
// Switching off sets a volume to 0 and does not stop the track, so music that is switched on again
// needs no restart.
void MainMenuHomeScene::CheckSoundMusic() {
    for (auto& image : soundImage)
        if (auto* i = image.Get()) i->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
    for (auto& image : musicImage)
        if (auto* i = image.Get()) i->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
    SoundManager* s = SoundManager::Instance();
    if (!s) return;
    SoundManager::SetSoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
    // Music returns to the service's own `musicsGameVolume`, whereas sound effects return to full
    // volume.
    SoundManager::SetMusicVolume(GlobalValue::isMusic ? s->musicsGameVolume : 0.0f);
}

void MainMenuHomeScene::TurnSound() {
    GlobalValue::isSound = !GlobalValue::isSound;
    CheckSoundMusic();
}

void MainMenuHomeScene::TurnMusic() {
    GlobalValue::isMusic = !GlobalValue::isMusic;
    CheckSoundMusic();
}

void MainMenuHomeScene::Show(const engine::Ref<engine::SceneObject>& panel, const char* name, bool shown) {
    if (auto* o = panel.Get())
        o->SetActive(shown);
    else
        Log::Error(std::string("MainMenuHomeScene: the menu has no ") + name + " panel");
}

// Closes at most one panel per call, so leaving the reset question takes one Escape and leaving
// the settings under it another.
void MainMenuHomeScene::CloseTopPanel() {
    if (loading) return;
    auto open = [](const engine::Ref<engine::SceneObject>& panel) { return panel && panel->ActiveSelf(); };
    // Top first: the question over the settings, then the overlays over the home screen.
    if (open(ResetConfirm))
        AskReset(false);
    else if (open(Settings))
        Setting(false);
    else if (open(ShopUI))
        OpenShop(false);
    else if (open(MapUI))
        OpenMap(false);
}

void MainMenuHomeScene::OpenMap(bool open) {
    SoundManager::Click();
    // With no map there is nothing to switch, so `Show` is called only for its error line and the
    // screen does not darken.
    if (!MapUI) {
        Show(MapUI, "map", open);
        return;
    }
    StartTask(MapSwitch(open));
}

engine::TimedTask MainMenuHomeScene::MapSwitch(bool open) {
    co_await engine::NextFrame();
    // Both fades start on this frame; the later one (clearing) wins, so the switch shows as a brief
    // darkening and the screen never stays black.
    BlackScreenUI* black = BlackScreenUI::Instance();
    if (black) black->Show(0.2f);
    Show(MapUI, "map", open);
    if (black) black->Hide(0.2f);
}

void MainMenuHomeScene::OpenShop(bool open) {
    SoundManager::Click();
    Show(ShopUI, "shop", open);
}

void MainMenuHomeScene::Setting(bool open) {
    SoundManager::Click();
    Show(Settings, "settings", open);
    // The question belongs to the settings and must not outlive them. It is hidden directly, not
    // through `Show`, so a menu without that panel can close its settings without an error.
    if (!open && ResetConfirm) ResetConfirm->SetActive(false);
}

void MainMenuHomeScene::AskReset(bool open) {
    SoundManager::Click();
    Show(ResetConfirm, "reset confirmation", open);
}

void MainMenuHomeScene::OpenLink(const std::string& address, const char* name) {
    SoundManager::Click();
    if (address.empty()) {
        Log::Error(std::string("MainMenuHomeScene: no address is set for the ") + name + " button");
        return;
    }
    engine::Application::OpenURL(address);  // refuses, with an error line, all but http and https
}

void MainMenuHomeScene::Facebook() {
    OpenLink(facebookLink, "first social");
}

void MainMenuHomeScene::Twitter() {
    OpenLink(twitterLink, "second social");
}

void MainMenuHomeScene::ExitGame() {
    SoundManager::Click();
    engine::Application::Quit();
}

void MainMenuHomeScene::Tutorial() {
    if (loading) return;
    SoundManager::Click();
    // Set before the call so that nothing else can start a load meanwhile; only a failed load
    // gives the menu back to the player.
    loading = true;
    auto op = engine::Engine::Current().LoadScene("Tutorial", false);
    if (op->failed) loading = false;  // the engine has said why
}

void MainMenuHomeScene::ResetData() {
    if (loading) return;
    GameMode* mode = GameMode::Instance();
    if (!mode) {
        Log::Warning("MainMenuHomeScene: no run settings (GameMode) here; nothing is reset");
        return;
    }
    // Set only once a `GameMode` is found, because nothing here clears it again after the reset;
    // setting it earlier would leave the menu blocked when there is nothing to reset with.
    loading = true;
    mode->ResetDATA();
}

void MainMenuHomeScene::LoadScene() {
    LoadScene("Playing");
}

void MainMenuHomeScene::LoadScene(const std::string& sceneName) {
    if (loading) return;
    loading = true;
    StartTask(LoadAsynchronously(sceneName));
}

// Takes the name by value on purpose: the task outlives the call that started it, and a reference
// to the caller's string could dangle after the first `co_await`.
engine::TimedTask MainMenuHomeScene::LoadAsynchronously(std::string sceneName) {
    if (auto* panel = Loading.Get()) panel->SetActive(true);
    LoadProgress::Show(slider.Get(), progressText.Get(), 0);
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName);
    // The switch at the end of a frame replaces this scene and ends the task with it.
    while (!op->isDone && !op->failed) {
        LoadProgress::Show(slider.Get(), progressText.Get(), LoadProgress::Fraction(op->progress));
        co_await engine::NextFrame();
    }
    // On success `loading` stays true and the panel stays up, so no second load can slip in before
    // the scene is replaced. Only the failure path below restores the menu.
    if (op->isDone) co_return;
    Log::Error("MainMenuHomeScene: the scene \"" + sceneName + "\" could not be loaded; the loading panel closes");
    if (auto* panel = Loading.Get()) panel->SetActive(false);
    loading = false;
}

}  // namespace game
