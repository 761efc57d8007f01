#pragma once
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/tasks/TimedTask.h"
#include "game/core/ICanTakeDamage.h"
#include "game/level/FortrestLevel.h"

namespace game {

/// The wall the player defends; one per level scene. Its level (base health and pictures) follows the
/// wall upgrades bought in the shop, plus the stored extra fraction of health. Each hit shows its
/// damage, moves the HUD's health bar, shakes the wall and swaps its picture for a more damaged one as
/// health falls; at zero the level is lost.
///
/// Damage that is not a finite number of zero or more is refused, so the wall is never healed; a
/// base health that is not a finite positive number counts as 0 (with an error line), and a wall of
/// no health reads as empty (`HealthFraction` 0) rather than dividing by zero. A scene without a menu
/// manager or level controller, or a wall level without pictures, is a set-up fault: the wall writes
/// an error line and plays on.
class TheFortrest : public engine::Component, public ICanTakeDamage {
    FORTRESS_COMPONENT(TheFortrest)
  public:
    /// Index = number of wall upgrades bought; the last level serves every higher count.
    std::vector<FortrestLevel> fortrestLevels;
    /// Full health for this level: base plus extra.
    float maxHealth = 0;
    /// The health added by the stored extra fraction; kept for display.
    float extraHealth = 0;
    float currentHealth = 0;
    engine::Ref<engine::SpriteRenderer> fortrestSprite;
    /// Angular speed of the shake, radians per second of game time.
    float speed = 30;
    /// Shake amplitude in world units.
    float amount = 0.5f;
    float shakeTime = 0.3f;
    bool shakeX = false;
    bool shakeY = false;
    // Carried with the scene for its designers; the wall itself reads neither.
    int fortrestLevel = 1;
    std::vector<int> enemyFortrestHealth;

    void VisitFields(engine::FieldVisitor& v) override;
    /// Picks the level from the stored upgrades and shows its first picture.
    void Awake() override;
    /// Adds the stored extra health and reports full health to the HUD.
    void Start() override;

    /// Only `damage` counts.
    void TakeDamage(float damage, engine::Vec2 force, engine::Vec2 hitPoint, engine::SceneObject* instigator,
                    BODYPART bodyPart, const WeaponEffect* weaponEffect, WEAPON_EFFECT forceEffect) override;

    /// Remaining health over full health, in 0..1; 0 for a wall of no health at all.
    float HealthFraction() const;
    /// Index of the picture shown now in the level's pictures, -1 when the level has none.
    int ShownPicture() const { return shownPicture; }
    /// The wall level in use (index into `fortrestLevels`), -1 when there is none.
    int Level() const { return level; }
    engine::Vec2 StartingPos() const { return startingPos; }
    bool IsShaking() const;

  private:
    engine::TimedTask Shake(float time);
    void ShowPicture(int index);
    void UpdatePicture();
    void ReportHealth(float current, float full);
    void ShowDamageNumber(int damage);

    std::vector<engine::SpriteRef> stateFortrestSprites;
    engine::Vec2 startingPos{};
    engine::TaskHandle ShakeCoDo;
    int level = -1;
    int shownPicture = -1;
    bool toldNoMenu = false;
};

}  // namespace game
