/*
 * Runs the state of one level and tells the registered listeners about each change. Every game
 * event sets the state first and then broadcasts, so listeners already see the new state when they
 * are called. The two endings also restore the time scale, pause the music, save the progress and
 * offer an ad; a win records the level and its stars before that save. The experience pool is
 * filled from the level data once the first frame ends.
 */
#include "game/level/GameManager.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "game/ads/AdsManager.h"
#include "game/core/DeveloperMode.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/level/Menu_Victory.h"
#include "game/level/SoundManager.h"

namespace game {

using engine::Input;
using engine::KeyCode;

void GameManager::Awake() {
    instance = this;
    State = GameState::Menu;
    listeners.clear();
}

void GameManager::OnDestroy() {
    // Another manager may have registered itself in the meantime; only the current one may clear
    // the pointer.
    if (instance.Get() == this) instance = nullptr;
}

void GameManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("levelStarGot", levelStarGot);
    v.Field("layerGround", layerGround);
    v.Field("layerEnemy", layerEnemy);
    v.Field("layerPlayer", layerPlayer);
}

void GameManager::Start() {
    StartTask(TakeLevelExperience());
}

engine::TimedTask GameManager::TakeLevelExperience() {
    // Until the frame ends, currentExp keeps its initial value, and without a GameLevelSetup it
    // keeps it for good. Experience added or spent before this point is overwritten.
    co_await engine::EndOfFrame();
    if (GameLevelSetup* setup = GameLevelSetup::Instance()) currentExp = setup->GetCurrentLevelExp();
}

void GameManager::AddListener(IListener* listener) {
    if (!listener) return;
    // A listener already in the list is not added again, since a second entry would make it
    // receive each event twice.
    for (const auto& l : listeners)
        if (l.Get() == listener) return;
    listeners.emplace_back(listener);
}

void GameManager::RemoveListener(IListener* listener) {
    // Removes the first matching entry; a listener that is not in the list is ignored.
    auto it =
        std::find_if(listeners.begin(), listeners.end(), [&](const auto& l) { return l.Get() == listener; });
    if (it != listeners.end()) listeners.erase(it);
}

void GameManager::AddExp(int amount, engine::Transform*) {
    currentExp = GlobalValue::SaturatingAdd(currentExp, amount);
}

bool GameManager::SpendExp(int amount) {
    // A negative amount is refused because subtracting it would add experience. With 50 in the
    // pool, 60 is refused and 50 succeeds, leaving 0.
    if (amount < 0 || currentExp < amount) return false;
    currentExp -= amount;
    return true;
}

void GameManager::Broadcast(void (IListener::*event)()) {
    // A snapshot: listeners that add or remove listeners (an enemy dying in ISuccess) change the list
    // for the next broadcast, not this one. Listeners destroyed since they registered are skipped.
    std::vector<engine::Ref<IListener>> snapshot = listeners;
    for (const auto& l : snapshot)
        if (IListener* target = l.Get()) (target->*event)();
}

void GameManager::StartGame() {
    State = GameState::Playing;
    // Picks up the listeners that exist at this moment, before IPlay goes out; those created later
    // have to add themselves.
    for (IListener* l : engine::FindObjectsOfType<IListener>()) listeners.emplace_back(l);
    Broadcast(&IListener::IPlay);
}

void GameManager::Gamepause() {
    // Only the state and the event change here; the time scale is left to others.
    State = GameState::Pause;
    Broadcast(&IListener::IPause);
}

void GameManager::UnPause() {
    State = GameState::Playing;
    Broadcast(&IListener::IUnPause);
}

void GameManager::StopMusic() {
    // A scene without a sound service still ends its level normally.
    SoundManager::SetMusicPaused(true);
}

void GameManager::Victory() {
    // The state is set before the broadcast below, so a listener that calls Victory() or
    // GameOver() during ISuccess returns early and cannot start a second ending.
    if (LevelEnded()) return;
    engine::Time::timeScale = 1;
    StopMusic();
    State = GameState::Success;
    Broadcast(&IListener::ISuccess);
    // Only ever raises the record: with 5 stored, winning level 3 leaves 5, and winning level 6
    // stores 6.
    if (GlobalValue::levelPlaying > GlobalValue::LevelPass())
        GlobalValue::SetLevelPass(GlobalValue::levelPlaying);
    // State is public and the listeners have just run, so it is read again: stars are counted only
    // if the win still stands.
    if (State == GameState::Success) StoreStars();
    // Comes after the level and star writes so that this one wait puts both on the disk.
    GlobalValue::Save();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowNormalAd(GameState::Success);
}

void GameManager::StoreStars() {
    // Counted from the wall as it stands now and stored at once: a shot still in the air cannot take
    // stars away afterwards, and leaving during the reveal keeps them.
    if (std::optional<int> stars = Menu_Victory::StarsEarned()) {
        levelStarGot = *stars;
        GlobalValue::LevelStar(GlobalValue::levelPlaying, levelStarGot);
        return;
    }
    // Only the in-memory count drops to 0. The stored stars are not written, so an earlier result
    // survives.
    levelStarGot = 0;
    engine::Log::Warning("GameManager: no wall reported its health; level " +
                         std::to_string(GlobalValue::levelPlaying) + " keeps the stars it had");
}

void GameManager::GameOver() {
    if (State == GameState::Success) return;
    engine::Time::timeScale = 1;
    StopMusic();
    // Checked after the time scale and music, so a repeated loss sets those again but does not
    // broadcast, save or show an ad a second time.
    if (State == GameState::GameOver) return;
    State = GameState::GameOver;
    Broadcast(&IListener::IGameOver);
    GlobalValue::Save();
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowNormalAd(GameState::GameOver);
}

void GameManager::RigisterEnemy(engine::SceneObject* enemy) {
    enemyAlives.emplace_back(enemy);
}

void GameManager::RemoveEnemy(engine::SceneObject* enemy) {
    // Takes out one entry per call. The count in EnemyAlive() is the list's size, so an enemy that
    // is destroyed without this call stays counted.
    auto it =
        std::find_if(enemyAlives.begin(), enemyAlives.end(), [&](const auto& e) { return e.Get() == enemy; });
    if (it != enemyAlives.end()) enemyAlives.erase(it);
}

void GameManager::Update() {
    if (DeveloperMode::enabled) DeveloperKeys();
}

void GameManager::DeveloperKeys() {
    bool ctrl = Input::GetKey(KeyCode::LeftControl);
    int sceneIndex = Object().GetScene().BuildIndex();
    if (Input::GetKeyDown(KeyCode::R)) {
        // R reloads; Ctrl+R wipes the progress first. Either way the scene reloads once.
        if (ctrl) GlobalValue::DeleteAll();
        engine::SceneManager::LoadScene(sceneIndex);
        return;
    }
    if (ctrl && Input::GetKeyDown(KeyCode::U)) {
        // Read before the wipe, because DeleteAll() removes this key too; it is then written back
        // into the empty store.
        bool removeAds = GlobalValue::RemoveAds();
        GlobalValue::DeleteAll();
        GlobalValue::SetRemoveAds(removeAds);
        // Victory() only raises this value, so wins on levels up to 9999 leave it alone.
        GlobalValue::SetLevelPass(9999);
        engine::SceneManager::LoadScene(0);
    }
}

}  // namespace game
