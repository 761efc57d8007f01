#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// 16-bit PCM WAV files, so that people can listen to synthesised clips outside the game. The game itself
/// never loads audio files.
class WavFile {
  public:
    /// Writes the clip; samples beyond full scale are clamped. False, with an error line, when the file
    /// cannot be written completely.
    static bool Write(const std::filesystem::path& path, const AudioClip& clip);
    /// Reads a 16-bit PCM mono or stereo file at the game's rate; nothing (and a warning) otherwise.
    static std::optional<AudioClip> Read(const std::filesystem::path& path);
};

}  // namespace engine
