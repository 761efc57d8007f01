#pragma once
#include <vector>

#include "engine/Engine.h"
#include "game/archers/AddAndUpgradePlayer.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/archers/CharacterSpawnPoint.h"

namespace game {

/// How the simulator's player spends experience: one archer whenever the experience pays for one
/// and there is a place for it, through the same operations a click and a tap run. In order: add
/// an archer to an empty wall slot; else press the dearest buy button that can be used and tap a
/// spawn point where no archer of the buttons stands (one archer a point, spread over them); else
/// upgrade a wall slot. One action a frame: the press and the tap that follows it are two frames.
class ExtraArcherAutopilot {
  public:
    /// One decision for this frame; true when an archer was placed (a slot added or upgraded, or a
    /// bought archer set down).
    bool TryPlace();

    /// Where no archer bought through `buttons` stands (within half a unit), or null when every
    /// point holds one. Hidden points count too: they are where the next archer can go.
    static CharacterSpawnPoint* FreePoint(const std::vector<CharacterSpawnPoint*>& points,
                                          const std::vector<BuyCharacterBtn*>& buttons);

  private:
    void Search();
    bool TapFreePoint();
    bool TouchSlot(bool empty);
    /// True when a button was pressed.
    bool PressButton();

    std::vector<engine::Ref<BuyCharacterBtn>> buttons;
    std::vector<engine::Ref<CharacterSpawnPoint>> points;
    std::vector<engine::Ref<AddAndUpgradePlayer>> slots;
    std::vector<BuyCharacterBtn*> liveButtons;
    std::vector<CharacterSpawnPoint*> livePoints;
    std::vector<AddAndUpgradePlayer*> liveSlots;
    bool searched = false;
};

}  // namespace game
