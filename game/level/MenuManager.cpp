/*
 * Runs the level scene's panels from the opening banner to the next scene load. Awake hides the
 * panels and finds the HUD, Start launches the banner task that hands over to GameManager, and
 * from then on buttons and keys act through the same public methods. Two pieces of state tie these
 * together: the global time scale, which is what being paused means here, and the loading flag,
 * which blocks input from the moment a load begins until it fails or the scene is replaced. Waits
 * and loads run as timed tasks, so their arguments must outlive the call that started them.
 */
#include "game/level/MenuManager.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"
#include "game/level/UI_UI.h"
#include "game/menus/LoadProgress.h"

namespace game {

using engine::Log;

void MenuManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("StartUI", StartUI);
    v.Field("UI", UI);
    v.Field("VictotyUI", VictotyUI);
    v.Field("FailUI", FailUI);
    v.Field("PauseUI", PauseUI);
    v.Field("LoadingUI", LoadingUI);
    v.Field("HelperUI", HelperUI);
    v.Field("FaultUI", FaultUI);
    v.Field("faultText", faultText);
    v.Field("Shoot", Shoot);
    v.Field("soundImage", soundImage);
    v.Field("musicImage", musicImage);
    v.Field("soundImageOn", soundImageOn);
    v.Field("soundImageOff", soundImageOff);
    v.Field("musicImageOn", musicImageOn);
    v.Field("musicImageOff", musicImageOff);
    v.Field("slider", slider);
    v.Field("progressText", progressText);
}

// The strings are the names that scene buttons bind to. "OpenHelper" and "CloseHelper" go to the
// parameterless OpenHelp and CloseHelp, which supply the bool that OpenHelper needs.
void MenuManager::DeclareOperations(engine::Operations& ops) {
    ops.Add("Pause", &MenuManager::Pause);
    ops.Add("TurnSound", &MenuManager::TurnSound);
    ops.Add("TurnMusic", &MenuManager::TurnMusic);
    ops.Add("LoadHomeMenuScene", &MenuManager::LoadHomeMenuScene);
    ops.Add("RestarLevel", &MenuManager::RestarLevel);
    ops.Add("LoadNextLevel", &MenuManager::LoadNextLevel);
    ops.Add("OpenHelper", &MenuManager::OpenHelp);
    ops.Add("CloseHelper", &MenuManager::CloseHelp);
}

// A reference that yields no object is passed over, so a scene may leave a panel unset.
void MenuManager::SetShown(const engine::Ref<engine::SceneObject>& o, bool shown) {
    if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

// UI is not in the list: it keeps the state the scene gives it until StartLevel shows it.
void MenuManager::Awake() {
    instance = this;
    for (const auto* panel : {&StartUI, &VictotyUI, &FailUI, &PauseUI, &LoadingUI, &HelperUI, &FaultUI})
        SetShown(*panel, false);
    uiControl = GetComponentInChildren<UI_UI>(true);
}

void MenuManager::OnDestroy() {
    // Another manager may already have registered itself in its own Awake; clearing without this
    // test would drop that one.
    if (instance.Get() == this) instance = nullptr;
}

void MenuManager::OnDisable() {
    // The level is being left: whatever comes next must not start paused.
    engine::Time::timeScale = 1;
}

void MenuManager::Start() {
    StartTask(StartLevel());
}

void MenuManager::ShowIcons() {
    if (auto* img = soundImage.Get()) img->sprite = GlobalValue::isSound ? soundImageOn : soundImageOff;
    if (auto* img = musicImage.Get()) img->sprite = GlobalValue::isMusic ? musicImageOn : musicImageOff;
}

// The sources are only ever lowered here: with sound or music on, they keep the volume they
// already have.
engine::TimedTask MenuManager::StartLevel() {
    ShowIcons();
    if (!GlobalValue::isSound) SoundManager::SetSoundVolume(0);
    if (!GlobalValue::isMusic) SoundManager::SetMusicVolume(0);
    SetShown(StartUI, true);
    co_await engine::WaitSeconds(1);
    SetShown(StartUI, false);
    // The HUD comes up before StartGame, so a fault reported from within that call can still hide
    // it through ShowLevelFault. In the reverse order the HUD would reappear beside the fault
    // panel.
    SetShown(UI, true);
    if (GameManager* gm = GameManager::Instance())
        gm->StartGame();
    else
        Log::Error("MenuManager: there is no GameManager in this scene; the level cannot start");
}

void MenuManager::UpdateHealthbar(float currentHealth, float maxHealth) {
    if (UI_UI* hud = uiControl.Get()) hud->UpdateHealthbar(currentHealth, maxHealth);
}

void MenuManager::UpdateEnemyWavePercent(float currentSpawn, float maxValue) {
    if (UI_UI* hud = uiControl.Get()) hud->UpdateEnemyWavePercent(currentSpawn, maxValue);
}

// Read from the time scale, not from a flag, so a scale of 0 set by other code counts as paused
// too. The exact comparison works because Pause assigns a plain 0.
bool MenuManager::IsPaused() const {
    return engine::Time::timeScale == 0;
}

// Toggles. Pausing leaves the game state at Playing, so the guard below lets the resuming call
// through as well.
void MenuManager::Pause() {
    GameManager* gm = GameManager::Instance();
    if (loading || !gm || gm->State != GameState::Playing) return;
    if (SoundManager* s = SoundManager::Instance()) SoundManager::PlaySfx(s->soundPause);
    if (IsPaused()) {
        engine::Time::timeScale = currentTimeScale;
        SetShown(UI, true);
        SetShown(PauseUI, false);
        SoundManager::SetMusicPaused(false);
    } else {
        // Remembers the running speed so that resuming restores it: a level at scale 2 goes to 0
        // and back to 2, not to 1.
        currentTimeScale = engine::Time::timeScale;
        engine::Time::timeScale = 0;
        SetShown(UI, false);
        SetShown(PauseUI, true);
        SoundManager::SetMusicPaused(true);
    }
}

void MenuManager::Update() {
    HandleKeys();
}

void MenuManager::HandleKeys() {
    using engine::Input;
    using engine::KeyCode;
    if (loading) return;
    auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o && o->ActiveSelf(); };
    if (Input::GetKeyDown(KeyCode::P)) {
        // Help is itself a pause: P closes it rather than resuming under it.
        if (shown(HelperUI))
            OpenHelper(false);
        else
            Pause();
        // P wins when both keys go down in one frame; Escape is then not looked at.
        return;
    }
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    // Help is tested first because it can lie over the pause panel. The end and fault panels come
    // next, since there Escape leaves the level instead of toggling the pause.
    if (shown(HelperUI)) {
        OpenHelper(false);
    } else if (shown(VictotyUI) || shown(FailUI) || shown(FaultUI)) {
        LoadHomeMenuScene();
    } else {
        Pause();  // opens the pause panel, or closes it
    }
}

void MenuManager::ShowLevelFault(const std::string& message) {
    SetShown(UI, false);
    SetShown(PauseUI, false);
    if (engine::Text* t = faultText.Get()) t->text = message;
    SetShown(FaultUI, true);
}

void MenuManager::TurnSound() {
    GlobalValue::isSound = !GlobalValue::isSound;
    ShowIcons();
    // Switching on sets full volume, whatever the effects source had before.
    SoundManager::SetSoundVolume(GlobalValue::isSound ? 1.0f : 0.0f);
}

void MenuManager::TurnMusic() {
    GlobalValue::isMusic = !GlobalValue::isMusic;
    ShowIcons();
    SoundManager* s = SoundManager::Instance();
    // Reads as (isMusic && s) ? volume : 0, so s is used only when it exists. Music returns to the
    // scene's configured level, not to 1.
    SoundManager::SetMusicVolume(GlobalValue::isMusic && s ? s->musicsGameVolume : 0.0f);
}

// Opening in a running level finds true != false and pauses; closing finds false != true and
// resumes. Opening over an existing pause finds both true and toggles nothing, yet closing still
// resumes. Since the pausing is done by Pause, the pause panel is switched along with the help.
void MenuManager::OpenHelper(bool open) {
    if (loading) return;
    SoundManager::Click();
    SetShown(HelperUI, open);
    // Brought in line rather than toggled, so help opened before the level started (when pause
    // refuses) does not pause the game as it closes.
    if (open != IsPaused()) Pause();
}

void MenuManager::LoadHomeMenuScene() {
    if (loading) return;
    SoundManager::Click();
    BeginLoad("Menu", GlobalValue::levelPlaying);
}

void MenuManager::RestarLevel() {
    if (loading) return;
    SoundManager::Click();
    BeginLoad(engine::SceneManager::GetActiveScene().Name(), GlobalValue::levelPlaying);
}

// Loads the active scene again with levelPlaying raised by one. The old number travels with the
// load so that Loading can put it back on failure; the other two loads pass the unchanged number,
// which makes that step harmless for them.
void MenuManager::LoadNextLevel() {
    if (loading) return;
    SoundManager::Click();
    const int before = GlobalValue::levelPlaying;
    GlobalValue::levelPlaying = GlobalValue::SaturatingAdd(before, 1);
    BeginLoad(engine::SceneManager::GetActiveScene().Name(), before);
}

void MenuManager::BeginLoad(const std::string& sceneName, int levelBefore) {
    // Set before the task starts, so a second press in the same frame is already refused.
    loading = true;
    StartTask(Loading(sceneName, levelBefore));
}

float MenuManager::LoadingFraction(float progress) {
    return LoadProgress::Fraction(progress);
}

std::string MenuManager::PercentText(float fraction) {
    return LoadProgress::PercentText(fraction);
}

void MenuManager::ShowLoadProgress(float progress) {
    float p = LoadingFraction(progress);
    if (auto* s = slider.Get()) s->SetValue(p);
    if (auto* t = progressText.Get()) t->text = PercentText(p);
}

// The name is taken by value because the task outlives its caller: a reference to the caller's
// string would dangle after the first co_await.
engine::TimedTask MenuManager::Loading(std::string sceneName, int levelBefore) {
    SetShown(LoadingUI, true);
    ShowLoadProgress(0);
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName);
    // The switch at the end of a frame replaces this scene and ends the task with it.
    while (!op->isDone && !op->failed) {
        ShowLoadProgress(op->progress);
        co_await engine::NextFrame();
    }
    // On success loading stays true and the loading screen stays up, which keeps buttons and keys
    // blocked until the scene is gone.
    if (op->isDone) co_return;
    Log::Error("MenuManager: the scene \"" + sceneName + "\" could not be loaded; the loading screen closes");
    // Next raised the level for a scene that never came: the player is still on the old one.
    GlobalValue::levelPlaying = levelBefore;
    SetShown(LoadingUI, false);
    // Released only on this failure path. The time scale is not touched, so a load begun from the
    // pause panel returns to a level that is still paused.
    loading = false;
}

// Hides the HUD at once and shows the panel after the wait. The reference is a copy, so it remains
// valid across the wait.
engine::TimedTask MenuManager::ShowAfterLevelEnd(engine::Ref<engine::SceneObject> panel) {
    SetShown(UI, false);
    co_await engine::WaitSeconds(1.5f);
    SetShown(panel, true);
}

void MenuManager::ISuccess() {
    StartTask(ShowAfterLevelEnd(VictotyUI));
}

void MenuManager::IGameOver() {
    StartTask(ShowAfterLevelEnd(FailUI));
}

}  // namespace game
