#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// An effect object that plays one animation clip and then deactivates itself, so the pool can
/// hand it out again. Each enabling draws a fresh size between `minScale` and `maxScale` (x and y
/// independently, z as built) and, when given, a random picture from `RandomSprite`.
class AnimDisableAuto : public engine::Component {
    FORTRESS_COMPONENT(AnimDisableAuto)
  public:
    std::string clipName = "clipTrigger";
    engine::Vec2 minScale{0.5f, 0.5f};
    engine::Vec2 maxScale{1, 1};
    std::vector<engine::SpriteRef> RandomSprite;
    engine::Ref<engine::SpriteRenderer> SpriteRandom;

    void Awake() override;
    void OnEnable() override;
    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;

    /// Deactivates the object.
    void Disable();

  private:
    engine::Ref<engine::Animator> anim;
    engine::Vec3 oriSize{1, 1, 1};
    bool warned = false;
};

}  // namespace game
