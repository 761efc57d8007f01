/*
 * Switches the global time scale between normal and fast and keeps the label, the blinking
 * indicator and the hint in step with it. ChangeSpeed picks its direction from the current time
 * scale, not from `fast`; that flag only tells OnEnable whether blinking has to resume. `blinking`
 * holds the handle of the running task and must be emptied whenever the task is stopped, since
 * OnEnable starts a new one only when it is empty.
 */
#include "game/menus/IncreaseGameSpeed.h"

#include <charconv>

#include "engine/core/Time.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"

namespace game {

void IncreaseGameSpeed::VisitFields(engine::FieldVisitor& v) {
    v.Field("timeSpeedUp", timeSpeedUp);
    v.Field("blinkingObj", blinkingObj);
    v.Field("speedTxt", speedTxt);
    v.Field("helperObj", helperObj);
}

void IncreaseGameSpeed::DeclareOperations(engine::Operations& ops) {
    ops.Add("ChangeSpeed", &IncreaseGameSpeed::ChangeSpeed);
    ops.Add("ShowHelper", &IncreaseGameSpeed::ShowHelper);
}

void IncreaseGameSpeed::Start() {
    ShowLabel(false);
    if (auto* hint = helperObj.Get()) hint->SetActive(false);
    Invoke("ShowHelper", 10);
}

void IncreaseGameSpeed::OnEnable() {
    // The task does not survive deactivation but `fast` does, so a button hidden while the game
    // ran fast starts blinking again here.
    if (fast && !blinking) blinking = StartTask(BlinkingCo());
}

void IncreaseGameSpeed::OnDisable() {
    blinking = {};  // deactivation has stopped it
}

void IncreaseGameSpeed::ShowHelper() {
    // The stored flag is read when the delay ends, not in Start, so a press during the first ten
    // seconds already keeps the hint away.
    if (GlobalValue::IncreaseGameSpeedDontShowAgain() == 0)
        if (auto* hint = helperObj.Get()) hint->SetActive(true);
}

void IncreaseGameSpeed::ChangeSpeed() {
    if (engine::Time::timeScale == 0) return;  // paused: the pause panel owns the time scale
    if (auto* gm = GameManager::Instance(); gm && gm->State == GameState::Pause) return;
    SoundManager* sound = SoundManager::Instance();
    if (engine::Time::timeScale != 1) {
        // The task may be stopped during its hidden 0.2 seconds; showing the indicator first keeps
        // it from staying invisible at normal speed.
        SetBlinkVisible(true);
        engine::Time::timeScale = 1;
        StopAllTasks();
        blinking = {};
        fast = false;
        ShowLabel(false);
        if (sound) SoundManager::PlaySfx(sound->soundTimeDown);
    } else {
        engine::Time::timeScale = timeSpeedUp;
        // With `timeSpeedUp` at 1 the scale stays 1 and every press lands in this branch, so the
        // earlier task has to go before a new one starts.
        if (blinking) StopTask(blinking);
        blinking = StartTask(BlinkingCo());
        fast = true;
        ShowLabel(true);
        if (sound) SoundManager::PlaySfx(sound->soundTimeUp);
    }
    // A press in either direction counts as having used the button.
    GlobalValue::SetIncreaseGameSpeedDontShowAgain(1);
    if (auto* hint = helperObj.Get()) hint->SetActive(false);
}

engine::TimedTask IncreaseGameSpeed::BlinkingCo() {
    for (;;) {
        SetBlinkVisible(true);
        co_await engine::WaitSeconds(0.8f);
        SetBlinkVisible(false);
        co_await engine::WaitSeconds(0.2f);
    }
}

void IncreaseGameSpeed::SetBlinkVisible(bool visible) {
    if (auto* indicator = blinkingObj.Get()) indicator->SetActive(visible);
}

void IncreaseGameSpeed::ShowLabel(bool fastLabel) {
    engine::Text* label = speedTxt.Get();
    if (!label) return;
    if (fastLabel)
        engine::LocalizeStringEvent::Bind(*label, "speed.fast", {ShortestDecimal(timeSpeedUp)});
    else
        engine::LocalizeStringEvent::Bind(*label, "speed.normal");
}

std::string IncreaseGameSpeed::ShortestDecimal(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    // `to_chars` writes no terminating zero, so the string is built from the range up to `end`.
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

}  // namespace game
