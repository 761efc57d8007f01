#include "engine/store/StorePath.h"

#include <cstdlib>

namespace engine {
namespace {
// A relative XDG folder must be ignored (the base-directory rules say so): it would put the player's
// progress wherever the game happened to be started from.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}
}  // namespace

std::filesystem::path StorePath::Default() {
    std::filesystem::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (base.empty()) {
        std::filesystem::path home = AbsoluteFromEnvironment("HOME");
        if (home.empty()) return {};
        base = home / ".local" / "share";
    }
    return base / "fortress" / "progress.db";
}

std::filesystem::path StorePath::Resolve(std::string_view commandLineOption) {
    if (!commandLineOption.empty()) return std::filesystem::path(commandLineOption);
    const char* fromEnvironment = std::getenv(environmentVariable);
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return std::filesystem::path(fromEnvironment);
    return Default();
}

}  // namespace engine
