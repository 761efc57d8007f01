#pragma once
#include <vector>

#include "engine/Engine.h"
#include "game/archers/BuyCharacterBtn.h"

namespace game {

/// Places the archers that the buy buttons sell. A pressed button is remembered as the pick and
/// the level's spawn points are shown; a tap on one of them places the pick's archer there, books
/// it on the button (which takes its price) and hides the points again. There is no cancel:
/// pressing another button while the points are shown only changes the pick. One per level scene.
class CharacterManager : public engine::Component {
    FORTRESS_COMPONENT(CharacterManager)
  public:
    static CharacterManager* Instance() { return instance.Get(); }

    /// The spawn-point objects (each with a `CharacterSpawnPoint` and a collider for taps).
    std::vector<engine::Ref<engine::SceneObject>> spawnPoints;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("spawnPoints", spawnPoints); }
    void Awake() override { instance = this; }
    void Start() override { TurnListSpawn(false); }
    void OnDestroy() override;

    /// Remembers the button whose archer the next tap on a spawn point places, and shows the points.
    void SpawnCharacter(BuyCharacterBtn* pickedBtn);
    /// Shows or hides every spawn point.
    void TurnListSpawn(bool enable);
    /// Places the pick's archer at `pos` (keeping its template's own turn), books it, then hides
    /// the points and clears the pick. Without a pick nothing happens; a pick that the experience
    /// or its `max` no longer allows places nothing and is cleared the same way. True when an
    /// archer was placed.
    bool SpawnCharacterFromPoint(engine::Vec3 pos);

    BuyCharacterBtn* Picked() const { return currentBtnPicked.Get(); }

  private:
    engine::Ref<BuyCharacterBtn> currentBtnPicked;
    static inline engine::Ref<CharacterManager> instance;
};

}  // namespace game
