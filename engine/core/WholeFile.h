#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Writes `bytes` as the whole content of `path`: into "<path>.part" first, renamed over `path` only
/// once every byte is written and the file closed without error. On failure (a full disk, a folder
/// that cannot be written) nothing is left at either name, a file already at `path` stays as it was,
/// and `error` says why. What the game writes for people (screenshots, exported pictures and sounds)
/// goes through here, so that a half-written file never looks like a finished one.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace engine
