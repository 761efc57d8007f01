/*
 * Joins the four groups of sound recipes into one list, runs each recipe as its own task and
 * collects the finished clips. RegisterSounds moves them into the audio library and ExportSounds
 * writes them to disk as WAV files, so both see the same clips in the same order.
 */
#include "content/sounds/Sounds.h"

#include <future>
#include <system_error>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Threads.h"

namespace content {

std::vector<sounds::SoundRecipe> SoundRecipes() {
    std::vector<sounds::SoundRecipe> all;
    for (auto list :
         {sounds::CombatRecipes, sounds::PowerRecipes, sounds::InterfaceRecipes, sounds::MusicRecipes})
        for (const auto& recipe : list()) all.push_back(recipe);
    return all;
}

namespace {
// The recipes are independent and the music takes most of the time, so they run side by side.
std::vector<engine::AudioClip> Synthesise(const std::vector<sounds::SoundRecipe>& recipes) {
    std::vector<std::future<engine::AudioClip>> pending;
    pending.reserve(recipes.size());
    for (const auto& recipe : recipes) pending.push_back(std::async(engine::Threads::Background(), recipe.make));
    std::vector<engine::AudioClip> clips;
    clips.reserve(recipes.size());
    // Waits in the order of launching, so the clips keep the recipes' order whichever finishes
    // first; an exception thrown by a recipe surfaces here.
    for (auto& clip : pending) clips.push_back(clip.get());
    return clips;
}
}  // namespace

void RegisterSounds(engine::AudioLibrary& library) {
    for (auto& clip : Synthesise(SoundRecipes())) library.Add(std::move(clip));
}

int ExportSounds(const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // A folder that already exists is not an error, so exporting twice into one place works.
    if (error) {
        engine::Log::Error("ExportSounds: cannot create " + dir.string() + ": " + error.message());
        return 0;
    }
    int written = 0;
    for (const auto& clip : Synthesise(SoundRecipes()))
        if (engine::WavFile::Write(dir / (clip.Name() + ".wav"), clip)) ++written;
    engine::Log::Info("ExportSounds: " + std::to_string(written) + " clips written to " + dir.string());
    return written;
}

}  // namespace content
