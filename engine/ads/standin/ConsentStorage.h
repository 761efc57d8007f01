#pragma once
#include <filesystem>

#include "engine/ads/AdTypes.h"

namespace engine {

/// Where the stand-in consent service remembers that the player answered its form: a small file of
/// its own beside the game's progress, as a real consent SDK keeps its own storage. Resetting the
/// game's progress does not forget it.
class ConsentStorage {
  public:
    /// An empty path keeps the answer in memory for this run only.
    explicit ConsentStorage(std::filesystem::path file);

    bool Answered() const;
    /// Remembers the answer; false (and a log line) when the file could not be written, in which
    /// case the answer still holds for this run.
    bool RememberAnswer();

  private:
    std::filesystem::path file;
    bool answeredThisRun = false;
};

}  // namespace engine
