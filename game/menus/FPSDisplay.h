#pragma once
#include "engine/Engine.h"

namespace game {

/// The frame-time overlay on its own, for scenes that run without the run settings: the same
/// smoothing and labels as GameMode's, no developer keys. It marks itself to survive scene loads
/// and sets the target frame rate; a later copy removes itself, so reloading its scene does not
/// stack overlays.
///
/// `resolution` is the size the screen is meant to have. The engine leaves the window's size to the
/// player (and the off-screen pictures to their command line), so it is kept for the scene's data but
/// not forced.
class FPSDisplay : public engine::Component {
    FORTRESS_COMPONENT(FPSDisplay)
  public:
    bool showInfor = true;
    engine::Vec2 resolution{1280, 720};
    int setFPS = 60;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override;

    float DeltaTime() const { return deltaTime; }

  private:
    float deltaTime = 0;
    bool duplicate = false;
    static inline engine::Ref<FPSDisplay> instance;
};

}  // namespace game
