/*
 * Keeps one settings object alive across scene loads and runs its per-frame work. Awake decides
 * which copy stays: the first takes the static `instance`, and a later one sets `duplicate`, which
 * turns its Start, Update and LateUpdate into no-ops. On the kept copy, Update folds the frame's
 * real time into `deltaTime` and LateUpdate draws that average. The smoothing, text and font size
 * helpers are static and hold no state, so another component can draw the same overlay with an
 * average of its own.
 */
#include "game/menus/GameMode.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/DebugText.h"
#include "game/core/DeveloperMode.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

namespace game {

using engine::Input;
using engine::KeyCode;

namespace {
constexpr engine::Rgba kOverlayColour{0, 0, 0.5f, 1};
}

void GameMode::Awake() {
    if (instance && instance.Get() != this) {
        // The first scene loaded again: the run already has its settings.
        duplicate = true;
        // Disabling and the flag keep this copy quiet for as long as it still exists after the
        // Destroy call.
        SetEnabled(false);
        engine::Destroy(*this);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(Object());
}

void GameMode::Start() {
    if (duplicate) return;
    engine::DontDestroyOnLoad(Object());
    engine::Time::targetFrameRate = setFPS;
}

void GameMode::VisitFields(engine::FieldVisitor& v) {
    v.Field("upgradeFortressPrice", upgradeFortressPrice);
    v.Field("doubleArrowPrice", doubleArrowPrice);
    v.Field("poisonArrowPrice", poisonArrowPrice);
    v.Field("freezeArrowPrice", freezeArrowPrice);
    v.Field("showInfor", showInfor);
    v.Field("resolution", resolution);
    v.Field("setFPS", setFPS);
}

void GameMode::DeclareOperations(engine::Operations& ops) {
    ops.Add("ResetDATA", &GameMode::ResetDATA);
}

void GameMode::ResetDATA() {
    // The wipe comes before the load, so whatever the first scene reads while starting is already
    // cleared.
    GlobalValue::DeleteAll();
    engine::SceneManager::LoadScene(0);
}

void GameMode::Update() {
    if (duplicate) return;
    // Unscaled time keeps the reading about real frames when the game is sped up or paused.
    deltaTime = SmoothFrameTime(deltaTime, engine::Time::unscaledDeltaTime);
    if (DeveloperMode::enabled) DeveloperKeys();
}

void GameMode::DeveloperKeys() {
    if (!Input::GetKey(KeyCode::LeftControl)) return;
    // A level scene's controller answers U and R itself; both acting would wipe or load twice.
    const bool levelHasKeys = GameManager::Instance() != nullptr;
    if (!levelHasKeys && Input::GetKeyDown(KeyCode::U)) {
        GlobalValue::SetLevelPass(999);
        engine::SceneManager::LoadScene(0);
    }
    if (!levelHasKeys && Input::GetKeyDown(KeyCode::R)) ResetDATA();
    if (Input::GetKeyDown(KeyCode::G)) GlobalValue::AddCoins(999999);
    // Unlike U this loads no scene, so level buttons that have already run their Start keep their
    // old look until the map is loaded again.
    if (Input::GetKeyDown(KeyCode::A)) GlobalValue::SetLevelPass(999999);
}

void GameMode::LateUpdate() {
    if (!duplicate && showInfor) DrawOverlay(deltaTime);
}

float GameMode::SmoothFrameTime(float average, float frameTime) {
    // The frame is checked before the average: a bad frame must never become the seed. With an
    // average of 0.020 and a frame of 0.030 the result is 0.020 + 0.010 * 0.1 = 0.021.
    if (!std::isfinite(frameTime) || frameTime <= 0) return average;
    if (!std::isfinite(average) || average <= 0) return frameTime;
    return average + (frameTime - average) * 0.1f;
}

std::string GameMode::FrameTimeText(float average) {
    // This test also keeps the division below away from zero. An average of 0.02 gives "20.0 ms
    // (50 fps)".
    if (!std::isfinite(average) || average <= 0) return "-- ms (-- fps)";
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(average * 1000.0f),
                  static_cast<double>(1.0f / average));
    return text;
}

int GameMode::OverlayFontSize(int screenHeight) {
    // Integer division truncates: 720 gives 14, and a height below 50 gives 0, for which
    // DrawOverlay draws nothing.
    return screenHeight * 2 / 100;
}

void GameMode::DrawOverlay(float average) {
    const int size = OverlayFontSize(engine::Screen::height);
    if (size <= 0) return;
    const float width = static_cast<float>(engine::Screen::width);
    using engine::DebugText;
    DebugText::Draw(0, 0, width, FrameTimeText(average), size, kOverlayColour, DebugText::Align::Left);
    DebugText::Draw(250, 0, width,
                    std::to_string(engine::Screen::width) + "x" + std::to_string(engine::Screen::height),
                    size, kOverlayColour, DebugText::Align::Left);
}

}  // namespace game
