/*
 * Watches the main camera's x from a repeating check and shows a hint object once it has rested
 * long enough. Start takes the first position and time and schedules CheckingIdle, which either
 * restarts the idle clock on movement or compares it with the limit. A stored dismissal makes
 * Awake set `removed`, so Start schedules nothing.
 */
#include "game/menus/Helper_Swipe.h"

#include "engine/core/Time.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

namespace game {

void Helper_Swipe::VisitFields(engine::FieldVisitor& v) {
    v.Field("showHelperIfCameraIdle", showHelperIfCameraIdle);
    v.Field("helperObj", helperObj);
}

void Helper_Swipe::DeclareOperations(engine::Operations& ops) {
    ops.Add("CheckingIdle", &Helper_Swipe::CheckingIdle);
    ops.Add("DontShowAgain", &Helper_Swipe::DontShowAgain);
}

void Helper_Swipe::Awake() {
    if (GlobalValue::DontShowAgain() == 1) {
        Hide();
        removed = true;
        engine::Destroy(*this);
    }
}

void Helper_Swipe::Start() {
    if (removed) return;
    if (auto* camera = engine::Camera::main.Get()) {
        cameraMain = camera;
        cameraLastPos = camera->Object().GetTransform().Position().x;
    }
    lastMoveTime = engine::Time::time;
    Hide();
    // The first check comes after 5 seconds, then ten run per second, so the hint can appear up to
    // a tenth of a second after the limit is passed.
    InvokeRepeating("CheckingIdle", 5, 0.1f);
}

void Helper_Swipe::CheckingIdle() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->State != GameState::Playing) {
        Hide();
        return;
    }
    if (auto* camera = cameraMain.Get()) {
        float x = camera->Object().GetTransform().Position().x;
        if (x != cameraLastPos) {
            cameraLastPos = x;
            lastMoveTime = engine::Time::time;
            Hide();
            return;
        }
    }
    if (engine::Time::time - lastMoveTime > showHelperIfCameraIdle) {
        // `isShown` is never set back to false, not even when Hide runs, and that is what limits
        // the hint to one showing per scene.
        if (!isShown)
            if (auto* hint = helperObj.Get()) hint->SetActive(true);
        isShown = true;
    }
}

void Helper_Swipe::DontShowAgain() {
    GlobalValue::SetDontShowAgain(1);
    Hide();
    // Ends the repeating check, so it cannot run again between here and the removal.
    CancelInvoke();
    removed = true;
    engine::Destroy(*this);
}

void Helper_Swipe::Hide() {
    if (auto* hint = helperObj.Get()) hint->SetActive(false);
}

}  // namespace game
