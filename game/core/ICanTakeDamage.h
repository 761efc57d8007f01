#pragma once
#include "engine/core/Vec.h"
#include "game/core/GameEnums.h"

namespace engine {
class SceneObject;
}

namespace game {

struct WeaponEffect;

/// Anything that can be hurt: combat units, the wall, arrows and enemy projectiles.
/// `weaponEffect` may be null (a hit without a weapon record).
class ICanTakeDamage {
  public:
    virtual ~ICanTakeDamage() = default;
    virtual void TakeDamage(float damage, engine::Vec2 force, engine::Vec2 hitPoint,
                            engine::SceneObject* instigator, BODYPART bodyPart,
                            const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) = 0;
};

/// A body part that forwards hits to its unit with push-back, knock-down and shock chances.
class ICanTakeDamageBodyPart {
  public:
    virtual ~ICanTakeDamageBodyPart() = default;
    virtual void TakeDamage(float damage, engine::Vec2 force, engine::Vec2 hitPosition,
                            engine::SceneObject* instigator, const WeaponEffect* weaponEffect,
                            float pushBackPercent, float knockDownRagdollPercent, float shockPercent) = 0;
};

/// Something on the battlefield that reacts to being tapped.
class IGetTouchEvent {
  public:
    virtual ~IGetTouchEvent() = default;
    virtual void TouchEvent() = 0;
};

}  // namespace game
