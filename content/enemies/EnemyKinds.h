#pragma once
#include <string>
#include <vector>

#include "content/enemies/EnemyTuning.h"

namespace content {

/// The enemy kinds' tuning files (`assets/enemies/*.json`, one kind per file). A file is checked whole
/// (known figure and behaviours, positive health and reach, rates and damages not negative, ranges in
/// order, percentages in 0..100) and refused with the file, the field and the reason.
class EnemyKinds {
  public:
    /// The shipped folder.
    static std::string Folder();
    static bool Read(const std::string& path, EnemyTuning& kind, std::string& error);
    /// Every `.json` file of `folder` in file-name order; refused whole when any file is, when two
    /// share an ID or when there is none.
    static bool ReadFolder(const std::string& folder, std::vector<EnemyTuning>& kinds, std::string& error);
    /// The checks the field types cannot make; `path` names the field at fault.
    static bool Check(const EnemyTuning& kind, std::string& path, std::string& reason);
    static const EnemyTuning* Find(const std::vector<EnemyTuning>& kinds, const std::string& id);
};

}  // namespace content
