#pragma once

namespace engine {
class SceneObject;
}

namespace game {

/// Something that can be set on fire. Declared with the combat units; no class implements it, the units carry
/// their own `Burning`.
class ICanBurn {
  public:
    virtual ~ICanBurn() = default;
    virtual void Burning(float damage, engine::SceneObject* instigator) = 0;
};

}  // namespace game
