#include "app/App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "content/Content.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/DeveloperMode.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StorePath.h"

namespace app {
namespace {

/// Runs frames of a fixed length as fast as the machine allows.
int RunHeadless(engine::Engine& engine, const RunOptions& o, engine::InputScript& script) {
    auto wallStart = std::chrono::steady_clock::now();
    float limit = o.seconds > 0 ? o.seconds : 10.0f;
    int frames = 0;
    while (engine::Time::unscaledTime + 1e-6f < limit && !engine::Application::QuitRequested()) {
        script.Feed(engine::Time::unscaledTime + o.frameTime);
        engine.Frame(o.frameTime);
        ++frames;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%s: scene %s, %d frames, %.2f s simulated, %.3f s wall clock\n", o.sim ? "sim" : "headless",
                engine.ActiveScene().Name().c_str(), frames, static_cast<double>(engine::Time::unscaledTime), wall);
    return 0;
}

/// The real window: platform events, a frame per display refresh (or the target rate), present.
int RunWindow(engine::Engine& engine, const RunOptions& o, engine::InputScript& script) {
    engine::SdlWindow window;
    if (!window.Open("Fortress Defence", o.width, o.height, true)) return 1;
    window.pauseWhenUnfocused = o.focusPause;
    engine::Application::headless = false;
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (window.PumpEvents() && !engine::Application::QuitRequested()) {
        uint64_t now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        if (window.ShouldRun()) {
            script.Feed(engine::Time::unscaledTime + dt);
            engine.Frame(dt);
        }
        SDL_Renderer* r = window.Renderer();
        SDL_SetRenderDrawColor(r, 0x8E, 0xCA, 0xE6, 0xFF);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        if (engine::Time::targetFrameRate > 0) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            double budget = 1.0 / engine::Time::targetFrameRate;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        if (o.seconds > 0 && engine::Time::unscaledTime >= o.seconds) break;
    }
    return 0;
}

/// The player's progress: the user's file, or the one the options name; `sim` plays on a fresh store in
/// memory unless a file is named.
void OpenStore(const RunOptions& o) {
    if (o.sim && o.store.empty()) {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        return;
    }
    auto path = engine::StorePath::Resolve(o.store);
    if (path.empty()) {
        engine::Log::Warning("no data folder is known (HOME and XDG_DATA_HOME unset): progress is kept in memory");
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        return;
    }
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::Open(path));
}

/// Builds the engine with the game's content and runs it until it ends.
int RunGame(const RunOptions& o, engine::InputScript& script, bool window) {
    engine::Engine engine;
    engine.AddSystem<engine::AudioSystem>();
    content::RegisterAll(engine);

    std::string first = o.scene.empty() ? engine.SceneName(0) : o.scene;
    auto load = engine.LoadScene(first, false);
    if (load->failed) {
        std::fprintf(stderr, "fortress: there is no scene \"%s\"\n", first.c_str());
        return 2;
    }
    if (!window) engine::Log::SetMinimumLevel(o.sim ? engine::LogLevel::Warning : engine::LogLevel::Info);
    engine.Frame(0);  // switches to the first scene
    return window ? RunWindow(engine, o, script) : RunHeadless(engine, o, script);
}

}  // namespace

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseCommandLine(args, error);
    if (!parsed) {
        std::fprintf(stderr, "fortress: %s\n", error.c_str());
        return 2;
    }
    const RunOptions& o = *parsed;
    if (o.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    engine::InputScript script;
    if (!script.Parse(o.input, error)) {
        std::fprintf(stderr, "fortress: %s\n", error.c_str());
        return 2;
    }
    if (!o.exportSounds.empty()) {
        int written = content::ExportSounds(o.exportSounds);
        if (written <= 0) {
            std::fprintf(stderr, "fortress: could not write the sounds into %s\n", o.exportSounds.c_str());
            return 1;
        }
        std::printf("wrote %d sound clips into %s\n", written, o.exportSounds.c_str());
        return 0;
    }
    engine::Random::Seed(o.seed);
    game::DeveloperMode::enabled = o.dev;
    OpenStore(o);
    bool window = !o.headless && o.screenshot.empty() && engine::SdlWindow::DisplayAvailable();
    // Headless runs hear nothing but still play every sound through the recording device.
    if (window)
        engine::Audio::OpenDefault();
    else
        engine::Audio::UseNull();
    content::RegisterSounds();
    int status = RunGame(o, script, window);
    engine::Audio::Close();  // after the engine, whose sources stop on the way out
    return status;
}
}  // namespace app
