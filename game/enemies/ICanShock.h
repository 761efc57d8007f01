#pragma once

namespace engine {
class SceneObject;
}

namespace game {

/// Something that can be shocked. Declared with the combat units; no class implements it, the units carry
/// their own `Shoking`.
class ICanShock {
  public:
    virtual ~ICanShock() = default;
    virtual void Shoking(float damage, engine::SceneObject* instigator) = 0;
};

}  // namespace game
