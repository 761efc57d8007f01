#pragma once
#include <string>

namespace engine {

/// Finds the game's font files on this machine: a short list of the usual places, then fontconfig's
/// `fc-match`, started directly (no shell).
class FontFiles {
  public:
    /// A path to a regular or bold sans-serif font, or "" when there is none.
    static std::string Find(bool bold);
};

}  // namespace engine
