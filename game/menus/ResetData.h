#pragma once
#include "engine/Engine.h"

namespace game {

class SoundManager;

/// The two reset buttons of a settings panel. `Reset` locks the levels again and keeps everything
/// else; `ResetGame` wipes the stored progress and reloads the scene, keeping a bought no-ads
/// setting unless `ResetRemoveAd` says to clear that too.
class ResetData : public engine::Component {
    FORTRESS_COMPONENT(ResetData)
  public:
    bool ResetRemoveAd = false;

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;

    /// Every level but the first locked again; coins, upgrades and items stay.
    void Reset();
    /// Every stored key deleted (the no-ads setting kept unless `ResetRemoveAd`), then the active
    /// scene reloaded asynchronously.
    void ResetGame();

  private:
    void Click() const;
    engine::Ref<SoundManager> soundManager;
};

}  // namespace game
