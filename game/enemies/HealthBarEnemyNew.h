#pragma once
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

/// The world-space health bar over a combat unit. It follows the unit without being its child, is
/// invisible until the unit's health first changes, then shows fully for `showTime` seconds after
/// each change and fades out over `hideSpeed` seconds. At zero health it switches itself off for
/// good.
///
/// Units make theirs from the "HealthBar" resource before their first frame:
///     healthBar = HealthBarEnemyNew::Create(Object(), {healthBarOffset.x, healthBarOffset.y, 0});
///     ...
///     if (healthBar) healthBar->UpdateValue(currentHealth, health);
class HealthBarEnemyNew : public engine::Component {
    FORTRESS_COMPONENT(HealthBarEnemyNew)
    // What LateUpdate reads every frame comes first, beside what the frame's walk reads of every
    // component: a crowd's frame is bound by memory.
    engine::Ref<engine::SceneObject> target;
    engine::Vec3 offset{};
    /// Game time of the pending HideBar, -1 for none.
    double hideAt = -1;
    bool fading = false;

  public:
    /// The fill; its horizontal scale is the health fraction.
    engine::Ref<engine::SceneObject> healthBar;
    float showTime = 1;
    float hideSpeed = 0.5f;
    engine::Ref<engine::SpriteRenderer> backgroundImage;
    engine::Ref<engine::SpriteRenderer> barImage;

    /// Copies the "HealthBar" resource into the scene above `unit` and points it at the unit; null
    /// (with an error line) when the resource is missing or has no HealthBarEnemyNew.
    static HealthBarEnemyNew* Create(engine::SceneObject& unit, engine::Vec3 offset);

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Awake() override;
    void LateUpdate() override;

    void Init(engine::SceneObject* _target, engine::Vec3 _offset);
    /// Shows `value` (current ÷ maximum health): fully visible, fill at max(value, 0); at 0 (or not a
    /// finite number) the bar is switched off.
    void UpdateValue(float value);
    /// The same from the two healths; a maximum of 0 or less shows an empty bar.
    void UpdateValue(float currentHealth, float maxHealth);
    /// Starts the fade-out (after `showTime`; also callable by name).
    void HideBar();

    engine::SceneObject* Target() const { return target.Get(); }
    engine::Vec3 Offset() const { return offset; }

  private:
    void SetFill(float v);

    engine::Rgba oriBGImage{};
    engine::Rgba oriBarImage{};
};

}  // namespace game
