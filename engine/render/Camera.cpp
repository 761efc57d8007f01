/*
 * Keeps one camera in the shared `main` as cameras are enabled and disabled, and converts between
 * screen pixels and world units. The conversions centre the view on the camera's position and
 * ignore its rotation.
 */
#include "engine/render/Camera.h"

#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Camera::OnEnable() {
    bool tagged = Object().CompareTag("MainCamera");
    // The first camera enabled becomes main; a later one replaces it only if it is tagged and the
    // current one is not.
    if (!main || (tagged && !main->Object().CompareTag("MainCamera"))) main = this;
}

void Camera::OnDisable() {
    if (main == this) ChooseMain();
}

void Camera::ChooseMain() {
    main = nullptr;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->Object().CompareTag("MainCamera")) {
            main = c;
            return;
        }
        // Remembers the first untagged camera, but keeps looking for a tagged one.
        if (!main) main = c;
    }
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("orthographicSize", orthographicSize);
    v.Field("backgroundColor", backgroundColor);
}

int Camera::PixelWidth() const {
    return Screen::width;
}
int Camera::PixelHeight() const {
    return Screen::height;
}

float Camera::Aspect() const {
    return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

float Camera::PixelsPerUnit() const {
    // A height of 1080 and an `orthographicSize` of 5 give 1080 / 10 = 108 pixels per unit; the
    // fallback of 1 keeps `ScreenToWorldPoint` from dividing by zero.
    return orthographicSize > 0 ? static_cast<float>(Screen::height) / (2.0f * orthographicSize) : 1.0f;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = GetTransform().Position();
    float ppu = PixelsPerUnit();
    return {eye.x + (screen.x - Screen::width * 0.5f) / ppu, eye.y + (screen.y - Screen::height * 0.5f) / ppu,
            screen.z + eye.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = GetTransform().Position();
    float ppu = PixelsPerUnit();
    return {(world.x - eye.x) * ppu + Screen::width * 0.5f, (world.y - eye.y) * ppu + Screen::height * 0.5f,
            world.z - eye.z};
}

Rect Camera::ViewRect() const {
    Vec3 eye = GetTransform().Position();
    float h = orthographicSize * 2, w = h * Aspect();
    return {eye.x - w * 0.5f, eye.y - h * 0.5f, w, h};
}

}  // namespace engine
