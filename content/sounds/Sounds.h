#pragma once
#include <filesystem>
#include <vector>

#include "content/sounds/SoundRecipe.h"
#include "engine/audio/AudioLibrary.h"

namespace content {

/// Every sound recipe of the game, effects first, music last.
std::vector<sounds::SoundRecipe> SoundRecipes();

/// Synthesises every clip into the library (the game's main one by default). Runs once at start-up.
void RegisterSounds(engine::AudioLibrary& library = engine::AudioLibrary::Main());

/// Writes every clip as "<name>.wav" (16-bit) into `dir`, creating it if needed, so that people can
/// listen to them. Returns the number written; a clip that cannot be written is logged, and the count
/// then falls short of SoundRecipes().size().
int ExportSounds(const std::filesystem::path& dir);

}  // namespace content
