#include "game/view/FixedCamera.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/menus/GameMode.h"

namespace game {

void FixedCamera::VisitFields(engine::FieldVisitor& v) {
    v.Field("fixedWidth", fixedWidth);
    v.Field("orthographicSize", orthographicSize);
}

void FixedCamera::Start() {
    Fit();
}

void FixedCamera::Update() {
    if (engine::Screen::width != fittedWidth || engine::Screen::height != fittedHeight) Fit();
}

bool FixedCamera::Fit() {
    // Tried once per screen size: a failed fit is not retried (nor warned about) every frame.
    fittedWidth = engine::Screen::width;
    fittedHeight = engine::Screen::height;
    const GameMode* mode = GameMode::Instance();
    if (!mode) return false;
    engine::Camera* camera = engine::Camera::main.Get();
    if (!camera) return false;
    engine::Vec2 reference = mode->resolution;
    float width = orthographicSize * (reference.x / reference.y);
    if (!(reference.x > 0 && reference.y > 0) || !std::isfinite(width) || !(width > 0)) {
        engine::Log::Warning("FixedCamera: the reference resolution " + std::to_string(reference.x) + "x" +
                             std::to_string(reference.y) + " cannot fit the camera; it keeps its size");
        return false;
    }
    fixedWidth = width;
    // A minimised window has no shape to fit; the camera keeps the size it has.
    if (engine::Screen::width <= 0 || engine::Screen::height <= 0) return false;
    camera->orthographicSize = fixedWidth / camera->Aspect();
    return true;
}

}  // namespace game
