#pragma once
#include <string>

#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/Enemy.h"

namespace game {

/// The boss's name and health bar under the level title. Hidden until the spawner lets a boss out,
/// which `arrivalSound` announces; the bar follows the boss's health and the whole panel goes away
/// when the boss dies or is gone.
/// One per level scene.
class BossBar : public engine::Component {
    FORTRESS_COMPONENT(BossBar)
  public:
    static BossBar* Instance() { return instance.Get(); }

    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Slider> healthSlider;
    engine::SoundClip arrivalSound;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("panel", panel);
        v.Field("nameTxt", nameTxt);
        v.Field("healthSlider", healthSlider);
        v.Field("arrivalSound", arrivalSound);
    }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Shows the name under `nameKey` of the string tables (in the chosen language) and follows
    /// `boss`'s health from now on (a later boss replaces an earlier one).
    void Track(Enemy& boss, const std::string& nameKey);
    /// The boss's health as a fraction of its maximum, 0 when no boss is followed.
    float Fraction() const;
    bool Showing() const;

  private:
    engine::Ref<Enemy> boss;
    static inline engine::Ref<BossBar> instance;
};

}  // namespace game
