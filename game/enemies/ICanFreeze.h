#pragma once

namespace engine {
class SceneObject;
}

namespace game {

/// Something that can be frozen. Declared with the combat units; no class implements it, the units carry
/// their own `Freeze`.
class ICanFreeze {
  public:
    virtual ~ICanFreeze() = default;
    virtual void Freeze(engine::SceneObject* instigator) = 0;
};

}  // namespace game
