#pragma once
#include <optional>

#include "engine/Engine.h"

namespace game {

/// The victory panel's star reveal. When the panel is first shown it plays the victory sound, then
/// shows the level's stars (`GameManager::levelStarGot`, counted and stored at the moment of
/// victory) 0.6 scaled seconds apart, and 0.5 s later shows Menu, Restart and, when a next level
/// exists, Next.
///
/// The stars come from the wall's health: one per threshold it is above (more than 0, half, 80 %).
/// That health is the last one the wall reported to the HUD (MenuManager::UpdateHealthbar), which it
/// does at the start and after every hit; a level without a report has no wall and earns no stars.
class Menu_Victory : public engine::Component {
    FORTRESS_COMPONENT(Menu_Victory)
  public:
    engine::Ref<engine::SceneObject> Menu;
    engine::Ref<engine::SceneObject> Restart;
    engine::Ref<engine::SceneObject> Next;
    engine::Ref<engine::SceneObject> Star1;
    engine::Ref<engine::SceneObject> Star2;
    engine::Ref<engine::SceneObject> Star3;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    /// Stars for a wall at health fraction f: 1 above 0, 2 above 0.5, 3 above 0.8 (all strict).
    static int StarsFor(float fraction);
    /// The wall's current ÷ maximum health, or nothing when no wall has reported.
    static std::optional<float> WallHealthFraction();
    /// The stars the wall's health earns now, or nothing when no wall has reported.
    static std::optional<int> StarsEarned();

  private:
    engine::TimedTask Reveal();
    void SetShown(engine::Ref<engine::SceneObject>& o, bool shown);
};

}  // namespace game
