/*
 * Scrolls three background layers by writing the x texture offset of their materials. `Start`
 * notes the main camera and its x as the zero point; afterwards `FixedUpdate` or `Update`,
 * whichever `timeBase` selects, calls `Step`, which works out the offsets in `shift` and hands
 * each to `Place`.
 */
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
    const float speeds[3] = {speedBG, speedMG, speedFG};
    if (autoScrolling) {
        const float moved = dt * autoScrollingSpeed;
        // Adds to the previous offset, so a speed change causes no jump: at the default speeds a
        // `dt` of 0.02 moves the first layer by 0.002.
        for (int i = 0; i < 3; ++i) shift[i] = std::fmod(shift[i] + moved * speeds[i], 1.0f);
    } else if (const engine::Camera* camera = target.Get()) {
        const float moved = camera->GetTransform().Position().x - startPosX;
        // Computed from the whole move, not accumulated: 12 units right at speed 0.1 gives 1.2,
        // wrapped to 0.2.
        for (int i = 0; i < 3; ++i) shift[i] = std::fmod(moved * speeds[i], 1.0f);
    }
    Place(Background.Get(), shift[0]);
    Place(Midground.Get(), shift[1]);
    Place(Forceground.Get(), shift[2]);
}

void BackGroundControllerX::Place(engine::SpriteRenderer* layer, float offset) {
    // An unset layer is skipped, and a NaN or infinite offset never reaches the material.
    if (layer && std::isfinite(offset)) layer->GetMaterial().mainTextureOffset.x = offset;
}

}  // namespace game
