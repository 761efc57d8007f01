#pragma once
#include <filesystem>
#include <string_view>

namespace engine {

/// Finds the file that holds the player's progress.
class StorePath {
  public:
    /// Environment variable that moves the store file elsewhere.
    static constexpr const char* environmentVariable = "FORTRESS_STORE";

    /// The user's data folder: $XDG_DATA_HOME/fortress/progress.db, else
    /// ~/.local/share/fortress/progress.db. Empty when neither variable gives an absolute folder.
    static std::filesystem::path Default();

    /// The file to open: the command-line option when given, else $FORTRESS_STORE when set, else
    /// Default().
    static std::filesystem::path Resolve(std::string_view commandLineOption);
};

}  // namespace engine
