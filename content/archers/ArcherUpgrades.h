#pragma once
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/archers/UpgradedCharacterParameter.h"

namespace content {

/// The archer types' tuning files (`assets/archers/*.json`, one type per file): ID, experience
/// price, base critical chance, arrow count, weapon and upgrade steps. A file is checked whole and
/// refused with the file, the field and the reason; nothing of a refused file is used.
class ArcherUpgrades {
  public:
    /// The shipped folder.
    static std::string Folder();
    /// One type from one file.
    static bool Read(const std::string& path, game::UpgradedCharacterData& type, std::string& error);
    /// Every `.json` file of `folder`, in file-name order. Refused whole when any file is refused,
    /// when two files share an ID (they would share their stored upgrades) or when there is none.
    static bool ReadFolder(const std::string& folder, std::vector<game::UpgradedCharacterData>& types,
                           std::string& error);
    /// The type of this ID in `types`, or null.
    static const game::UpgradedCharacterData* Find(const std::vector<game::UpgradedCharacterData>& types,
                                                   const std::string& id);
    /// Puts an upgrade record of `type` on `object` (archer templates, shop rows).
    static game::UpgradedCharacterParameter& Attach(engine::SceneObject& object,
                                                    const game::UpgradedCharacterData& type);
};

}  // namespace content
