/*
 * Drives the demo screen through references that the scene builder fills in. Start begins the fade
 * from black and the coin's pulse, Update redraws what changes every frame, and the remaining
 * public methods answer widgets that call them by name. Speed and pause share the global time
 * scale, with the chosen speed remembered apart from it.
 */
#include "content/ui_demo/UiDemoController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/art/Palette.h"
#include "engine/platform/Application.h"
#include "engine/ui/DebugText.h"
#include "game/view/MMFade.h"

namespace content {

void UiDemoController::VisitFields(engine::FieldVisitor& v) {
    v.Field("blackScreen", blackScreen);
    v.Field("cooldownFill", cooldownFill);
    v.Field("cooldownText", cooldownText);
    v.Field("hillsFar", hillsFar);
    v.Field("hills", hills);
    v.Field("hillsNear", hillsNear);
    v.Field("pulsingCoin", pulsingCoin);
    v.Field("fountain", fountain);
    v.Field("speedLabel", speedLabel);
    v.Field("volume", volume);
    v.Field("volumeLabel", volumeLabel);
    v.Field("boostPanel", boostPanel);
    v.Field("cooldown", cooldown);
    v.Field("scrollSpeed", scrollSpeed);
}

// These strings are the names the scene builder gives to its buttons and slider, so a rename has
// to be made in both places.
void UiDemoController::DeclareOperations(engine::Operations& ops) {
    ops.Add("Quit", &UiDemoController::Quit);
    ops.Add("Burst", &UiDemoController::Burst);
    ops.Add("ToggleSpeed", &UiDemoController::ToggleSpeed);
    ops.Add("TogglePause", &UiDemoController::TogglePause);
    ops.Add("ToggleBoost", &UiDemoController::ToggleBoost);
    ops.Add("ShowVolume", &UiDemoController::ShowVolume);
}

void UiDemoController::Start() {
    if (blackScreen) {
        blackScreen->alpha = 1;
        StartTask(game::MMFade::FadeCanvasGroup(blackScreen, 0.6f, 0));
    }
    StartTask(Pulse());
    ShowVolume();
}

engine::TimedTask UiDemoController::Pulse() {
    // Each fade takes the coin over from the one before, so the loop needs no bookkeeping.
    while (pulsingCoin) {
        StartTask(game::MMFade::FadeSpriteRenderer(pulsingCoin, 0.8f, palette::white.WithAlpha(0.25f)));
        co_await engine::WaitSeconds(0.8f);
        StartTask(game::MMFade::FadeSpriteRenderer(pulsingCoin, 0.8f, palette::white));
        co_await engine::WaitSeconds(0.8f);
    }
}

void UiDemoController::Update() {
    // Counts down over and over. With a cooldown of 4 and the clock at 9, t is 1, the shade is
    // 0.75 full and the text reads 3.0. The cooldown must not be zero, since it is a divisor.
    float t = std::fmod(engine::Time::time, cooldown);
    if (cooldownFill) cooldownFill->fillAmount = 1 - t / cooldown;
    if (cooldownText) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(cooldown - t));
        cooldownText->text = buf;
    }
    scroll += engine::Time::deltaTime * scrollSpeed;
    float k = 1;
    for (auto* layer : {hillsFar.Get(), hills.Get(), hillsNear.Get()}) {
        // Nearer layers move faster: k is 1, 2 and 3, so a scroll of 0.2 shifts them by 0.2, 0.4
        // and 0.6. Dropping whole repeats doesn't show, because the picture tiles.
        if (layer) layer->GetMaterial().mainTextureOffset.x = std::fmod(scroll * k, 1.0f);
        k += 1;
    }
    // Moves a tenth of the way to the newest frame time, so one slow frame barely shakes the
    // number: from 16 ms, a 36 ms frame gives 18. Unscaled time keeps it running during a pause.
    smoothedFrame += (engine::Time::unscaledDeltaTime - smoothedFrame) * 0.1f;
    char line[64];
    std::snprintf(line, sizeof line, "%.1f ms  %dx%d", static_cast<double>(smoothedFrame * 1000),
                  engine::Screen::width, engine::Screen::height);
    // Centred under the title, clear of the corner widgets on any screen shape.
    float scale = std::min(engine::Screen::width / 1280.0f, engine::Screen::height / 720.0f);
    engine::DebugText::Draw(0, 76 * scale, static_cast<float>(engine::Screen::width), line, 14,
                            palette::mortar, engine::DebugText::Align::Center);
}

void UiDemoController::Quit() {
    engine::Log::Info("ui demo: quit button clicked");
    engine::Application::Quit();
}

void UiDemoController::Burst() {
    engine::Log::Info("ui demo: burst button clicked");
    if (fountain) fountain->Emit(40);
}

void UiDemoController::ToggleSpeed() {
    speed = speed == 1 ? 2.0f : 1.0f;
    // While paused only the choice is stored; TogglePause applies it on resuming.
    if (engine::Time::timeScale > 0) engine::Time::timeScale = speed;
    if (speedLabel) speedLabel->text = speed == 1 ? "Speed x1" : "Speed x2";
    engine::Log::Info(std::string("ui demo: ") + (speed == 1 ? "Speed x1" : "Speed x2"));
}

void UiDemoController::TogglePause() {
    engine::Time::timeScale = engine::Time::timeScale > 0 ? 0 : speed;
    engine::Log::Info(engine::Time::timeScale > 0 ? "ui demo: resumed" : "ui demo: paused");
}

void UiDemoController::ToggleBoost() {
    if (engine::SceneObject* p = boostPanel.Get()) p->SetActive(!p->ActiveSelf());
}

void UiDemoController::ShowVolume() {
    // Rounds to the nearest percent, since a plain cast would show a value just under 60 as 59.
    if (volume && volumeLabel)
        volumeLabel->text =
            "Volume " + std::to_string(static_cast<int>(std::lround(volume->Value() * 100))) + "%";
}

}  // namespace content
