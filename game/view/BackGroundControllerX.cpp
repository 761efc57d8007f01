#include "game/view/BackGroundControllerX.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void BackGroundControllerX::VisitFields(engine::FieldVisitor& v) {
    v.Field("autoScrolling", autoScrolling);
    v.Field("autoScrollingSpeed", autoScrollingSpeed);
    v.Field("timeBase", timeBase);
    v.Field("Background", Background);
    v.Field("Midground", Midground);
    v.Field("Forceground", Forceground);
    v.Field("speedBG", speedBG);
    v.Field("speedMG", speedMG);
    v.Field("speedFG", speedFG);
}

void BackGroundControllerX::Start() {
    target = engine::Camera::main.Get();
    if (const engine::Camera* camera = target.Get()) startPosX = camera->GetTransform().Position().x;
}

void BackGroundControllerX::FixedUpdate() {
    if (timeBase == Follow::FixedStep) Step(engine::Time::fixedDeltaTime);
}

void BackGroundControllerX::Update() {
    if (timeBase == Follow::FrameStep) Step(engine::Time::deltaTime);
}

void BackGroundControllerX::Step(float dt) {
    if (autoScrolling) {
        x += dt * autoScrollingSpeed;
    } else if (const engine::Camera* camera = target.Get()) {
        x = camera->GetTransform().Position().x - startPosX;
    }
    Place(Background.Get(), speedBG);
    Place(Midground.Get(), speedMG);
    Place(Forceground.Get(), speedFG);
}

void BackGroundControllerX::Place(engine::SpriteRenderer* layer, float speed) const {
    if (!layer) return;
    engine::Vec2& offset = layer->GetMaterial().mainTextureOffset;
    float shifted = std::fmod(x * speed, 1.0f);
    if (std::isfinite(shifted)) offset.x = shifted;
}

}  // namespace game
