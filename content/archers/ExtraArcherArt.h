#pragma once
#include <string>

#include "game/archers/UpgradedCharacterParameter.h"

namespace content {

/// Pictures of the extra archers: the wooden platform of a wall slot ("archers/slot-platform",
/// pivot at its walking surface), the slot's add mark ("archers/slot-add", a plus on a blue disc)
/// and upgrade mark ("archers/slot-upgrade", an up arrow on a gold disc), the spawn point's marker
/// ("archers/spawn-point", a ring on the ground under two chevrons, pivot at the ring), the buy
/// buttons' white cool-down plate ("archers/cool-down") and padlock ("archers/lock"), and a portrait
/// per archer type for the buy buttons (`PortraitName`). Added once.
class ExtraArcherArt {
  public:
    static void Register();
    /// `Register` and the portrait of every shipped archer type, for the start-up drawing (a data
    /// folder that cannot be read adds no portrait; the archer templates report it).
    static void RegisterWithPortraits();
    /// "archers/portrait-" + the type's ID: head, hat and bow in the colours of the type's figure.
    static std::string PortraitName(const game::UpgradedCharacterData& type);
    /// Adds the portrait of `type` when it is not there yet.
    static void AddPortrait(const game::UpgradedCharacterData& type);
};

}  // namespace content
