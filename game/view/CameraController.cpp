#include "game/view/CameraController.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/level/GameManager.h"

namespace game {

using engine::Input;
using engine::Vec3;

void CameraController::VisitFields(engine::FieldVisitor& v) {
    v.Field("limitLeft", limitLeft);
    v.Field("limitRight", limitRight);
    v.Field("moveSpeed", moveSpeed);
    v.Field("distanceScale", distanceScale);
}

engine::Camera* CameraController::ViewCamera() const {
    if (engine::Camera* main = engine::Camera::main.Get()) return main;
    return GetComponent<engine::Camera>();
}

float CameraController::CameraHalfWidth() const {
    const engine::Camera* camera = ViewCamera();
    if (!camera || engine::Screen::width <= 0 || engine::Screen::height <= 0) return lastHalfWidth;
    float half = camera->orthographicSize *
                 (static_cast<float>(engine::Screen::width) / static_cast<float>(engine::Screen::height));
    if (std::isfinite(half)) lastHalfWidth = half;
    return lastHalfWidth;
}

float CameraController::UnitsPerPixel() const {
    const engine::Camera* camera = ViewCamera();
    if (camera && engine::Screen::height > 0) {
        float perPixel = 2 * camera->orthographicSize / static_cast<float>(engine::Screen::height);
        if (std::isfinite(perPixel)) lastUnitsPerPixel = perPixel;
    }
    return lastUnitsPerPixel;
}

float CameraController::ClampX(float x) const {
    float lo = MinCameraX(), hi = MaxCameraX();
    if (x < lo || lo > hi) return lo;
    if (x > hi) return hi;
    return x;
}

void CameraController::Start() {
    StartTask(BeginWorking());
}

engine::TimedTask CameraController::BeginWorking() {
    // One frame, so that the scene and the screen fitting's camera size are in place.
    co_await engine::NextFrame();
    Vec3 at = GetTransform().Position();
    beginCamreaPosX = at.x;
    target = at;
    target.x = ClampX(at.x);
    allowWorking = true;
}

bool CameraController::DragAllowed() {
    // The menus pause by stopping the clock, with the level still Playing behind the pause panel.
    if (engine::Time::timeScale == 0) return false;
    const GameManager* level = GameManager::Instance();
    return !level || level->State == GameState::Playing;
}

void CameraController::Update() {
    if (!allowWorking) return;

    // The easing steps by the physics step length, not the frame time, so pausing does not stop it.
    float t = moveSpeed * engine::Time::fixedDeltaTime;
    t = std::isfinite(t) ? engine::math::Clamp01(t) : 0.0f;
    engine::Transform& tr = GetTransform();
    Vec3 at = tr.Position();
    tr.SetPosition(at + (target - at) * t);

    // Outside play a drag is frozen, not cancelled: holding on through a pause carries on after it.
    if (!DragAllowed()) return;

    const float pointerX = Input::MousePosition().x;
    if (isDragging) {
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
            isDragging = false;
            return;
        }
        Vec3 camera = tr.Position();
        float x = beginCamreaPosX + distanceScale * (beginX - pointerX) * UnitsPerPixel();
        if (!std::isfinite(x)) return;
        target = {ClampX(x), camera.y, camera.z};
    } else if (Input::GetMouseButtonDown(0) && Input::GetMouseButton(0) &&
               !engine::EventSystem::IsPointerOverUI()) {
        // A press released in the same frame is a tap and starts no drag; one on a button or a
        // panel belongs to it.
        isDragging = true;
        beginX = pointerX;
        beginCamreaPosX = tr.Position().x;
    }
}

}  // namespace game
