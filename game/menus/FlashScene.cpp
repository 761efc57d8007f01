/*
 * Runs the splash sequence as one task: a delay with the loading panel hidden, the start-up steps
 * one per frame, then the asynchronous scene load. All stages feed a single progress bar.
 */
#include "game/menus/FlashScene.h"

#include <algorithm>
#include <chrono>

#include "game/menus/LoadProgress.h"

namespace game {

void FlashScene::VisitFields(engine::FieldVisitor& v) {
    v.Field("sceneLoad", sceneLoad);
    v.Field("delay", delay);
    v.Field("LoadingObj", LoadingObj);
    v.Field("slider", slider);
    v.Field("progressText", progressText);
}

void FlashScene::Start() {
    StartTask(Loading());
}

float FlashScene::Progress(int stepsDone, int steps, float loadProgress) {
    steps = std::max(steps, 0);
    float done = static_cast<float>(std::clamp(stepsDone, 0, steps));
    // The scene load counts as one more step, which also keeps the divisor above zero. With 3
    // steps, one done and a load fraction of 0, the bar shows 1/4 = 0.25.
    return engine::math::Clamp01((done + LoadProgress::Fraction(loadProgress)) / static_cast<float>(steps + 1));
}

void FlashScene::ShowProgress(float fraction) {
    shown = fraction;
    LoadProgress::Show(slider.Get(), progressText.Get(), fraction);
}

engine::TimedTask FlashScene::Loading() {
    if (auto* panel = LoadingObj.Get()) panel->SetActive(false);
    co_await engine::WaitSeconds(delay);
    if (auto* panel = LoadingObj.Get()) panel->SetActive(true);
    const int steps = static_cast<int>(startupSteps.size());
    ShowProgress(0);
    // The bar is drawn between steps: each step runs at the start of a frame of its own.
    for (int i = 0; i < steps; ++i) {
        co_await engine::NextFrame();
        auto began = std::chrono::steady_clock::now();
        // An empty step is skipped but still takes its frame and its share of the bar.
        if (startupSteps[static_cast<size_t>(i)]) startupSteps[static_cast<size_t>(i)]();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
        engine::Log::Info("start-up step " + std::to_string(i + 1) + "/" + std::to_string(steps) + ": " +
                          std::to_string(static_cast<int>(ms)) + " ms");
        ShowProgress(Progress(i + 1, steps, 0));
    }
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneLoad);
    // Failure must end the loop too, or a load that never finishes would keep the task waiting
    // forever.
    while (!op->isDone && !op->failed) {
        ShowProgress(Progress(steps, steps, op->progress));
        co_await engine::NextFrame();
    }
    if (op->failed)
        engine::Log::Error("FlashScene: the scene \"" + sceneLoad + "\" could not be loaded; the game stays on the splash");
}

}  // namespace game
