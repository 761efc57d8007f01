#pragma once
#include <memory>

#include "engine/Engine.h"
#include "engine/store/KeyValueStore.h"

namespace game {

/// Lets a scene play on a fresh store in memory and gives the player's own back when the scene
/// goes: whatever it earns or spends (coins, stars, levels, boost charges, hint dismissals) is
/// forgotten, and the level to play is what it was. The tutorial plays this way, so it stores no progress and starts the same for everyone.
class ScratchProgress : public engine::Component {
    FORTRESS_COMPONENT(ScratchProgress)
  public:
    /// Swaps the store now; call it while building the scene, before anything reads the store.
    void Begin();
    void OnDestroy() override;

  private:
    std::unique_ptr<engine::KeyValueStore> playerStore;
    int levelPlaying = 1;
};

}  // namespace game
