/*
 * Registers the first instance, then smooths the frame time in Update and draws it in LateUpdate.
 */
#include "game/menus/FPSDisplay.h"

#include "game/menus/GameMode.h"

namespace game {

void FPSDisplay::Awake() {
    if (instance && instance.Get() != this) {
        // Start, Update and LateUpdate test this flag, so a rejected copy neither changes the
        // frame rate nor draws, even if they still run.
        duplicate = true;
        SetEnabled(false);
        engine::Destroy(*this);
        return;
    }
    instance = this;
}

void FPSDisplay::Start() {
    if (duplicate) return;
    engine::DontDestroyOnLoad(Object());
    engine::Time::targetFrameRate = setFPS;
}

void FPSDisplay::VisitFields(engine::FieldVisitor& v) {
    v.Field("showInfor", showInfor);
    v.Field("resolution", resolution);
    v.Field("setFPS", setFPS);
}

void FPSDisplay::Update() {
    if (!duplicate) deltaTime = GameMode::SmoothFrameTime(deltaTime, engine::Time::unscaledDeltaTime);
}

void FPSDisplay::LateUpdate() {
    if (!duplicate && showInfor) GameMode::DrawOverlay(deltaTime);
}

}  // namespace game
