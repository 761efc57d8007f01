#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/FrameCosts.h"
#include "app/Replay.h"
#include "app/SimRunner.h"
#include "content/Content.h"
#include "content/Startup.h"
#include "content/art/Art.h"
#include "content/level/LevelData.h"
#include "content/sounds/Sounds.h"
#include "content/strings/StringTables.h"
#include "engine/ads/standin/StandInAdNetwork.h"
#include "engine/localization/Localization.h"
#include "game/menus/LanguageManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/DeveloperMode.h"
#include "game/level/GlobalValue.h"
#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/platform/web/BrowserPage.h"
#include "engine/render/ArtBook.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/PngFile.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StorePath.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "engine/render/sdl/TtfFontRasterizer.h"
#include "engine/ui/EventSystem.h"

namespace app {
namespace {

/// The active scene's name as the run's last line gives it; the level scene says which level it plays.
std::string SceneLabel(engine::Engine& engine) {
    std::string name = engine.ActiveScene().Name();
    if (name == "Playing") name += " (level " + std::to_string(game::GlobalValue::levelPlaying) + ")";
    return name;
}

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
                SceneLabel(engine).c_str(), frames, static_cast<double>(engine::Time::unscaledTime), wall);
    return 0;
}

/// `fortress sim`: one level, or the whole campaign, played by the autopilot; prints the outcome.
int RunSim(engine::Engine& engine, const RunOptions& o, engine::InputScript& script) {
    SimRunner runner(engine, o.frameTime, o.seconds > 0 ? o.seconds : 1200);
    runner.SetScript(&script);
    runner.SetPowers(o.powers);
    runner.SetArchers(o.archers);
    if (o.campaign && o.seedLast > 0) {
        // Every seed plays the campaign on a fresh store of its own.
        std::vector<std::vector<LevelOutcome>> campaigns;
        for (unsigned long long seed = o.seed; seed <= o.seedLast; ++seed) {
            engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
            game::GlobalValue::ResetRunValues();
            engine::Random::Seed(seed);
            campaigns.push_back(runner.PlayCampaign(o.upgrades));
        }
        std::fputs(SimRunner::SeedTable(campaigns).c_str(), stdout);
        return 0;
    }
    if (o.campaign) {
        if (runner.LevelCount() <= 0) {
            std::fprintf(stderr, "fortress: the campaign has no level to play (its data was refused)\n");
            return 2;
        }
        auto rows = runner.PlayCampaign(o.upgrades);
        std::fputs(SimRunner::Table(rows).c_str(), stdout);
        return 0;
    }
    const int levels = runner.LevelCount();
    if (o.level < 1 || o.level > levels) {
        std::fprintf(stderr, "fortress: there is no level %d (the campaign has %d)\n", o.level, levels);
        return 2;
    }
    std::printf("%s\n", SimRunner::Line(runner.PlayLevel(o.level)).c_str());
    return 0;
}

/// The real window: platform events, a frame per display refresh (or the target rate), present.
/// While the window has lost focus or is minimised the scene stays as it is and no time passes;
/// it is still redrawn, so the window never shows garbage. In the browser the page's animation
/// frames drive the same step (the browser paces them, so there is no waiting here).
int RunWindow(engine::Engine& engine, const RunOptions& o, engine::InputScript& script,
              engine::SdlWindow& window, engine::RenderSystem& renderer) {
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool drawn = false;
    std::string scene;
    FrameCosts costs;
    engine::BrowserPage::RunOnAnimationFrames([&] {
        if (!window.PumpEvents() || engine::Application::QuitRequested()) return false;
        uint64_t now = SDL_GetPerformanceCounter();
        if (window.TakeResumed()) last = now;  // the pause is not one long frame
        float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        if (window.ShouldRun()) {
            script.Feed(engine::Time::unscaledTime + dt);
            engine.Frame(dt);  // draws and presents
            const uint64_t end = SDL_GetPerformanceCounter();
            const double cost = static_cast<double>(end - now) / freq * 1000.0;
            if (o.frameStats) costs.Add(engine.ActiveScene().Name(), cost, static_cast<double>(end) / freq);
            engine::BrowserPage::FrameCost(cost);
        } else {
            renderer.Render();
            if (!engine::BrowserPage::Active()) SDL_Delay(30);
        }
        if (!drawn) engine::BrowserPage::FirstFrameDrawn();
        drawn = true;
        if (engine.ActiveScene().Name() != scene) engine::BrowserPage::SceneShown(scene = engine.ActiveScene().Name());
        if (engine::Time::targetFrameRate > 0 && !engine::BrowserPage::Active()) {
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
            double budget = 1.0 / engine::Time::targetFrameRate;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        return !(o.seconds > 0 && engine::Time::unscaledTime >= o.seconds);
    });
    if (o.frameStats) std::fputs(costs.Report().c_str(), stdout);
    return 0;
}

/// Steps fixed frames without drawing until the moment asked for (a frame count, or an amount of
/// game time), then draws that frame off-screen and writes it as a PNG. Drawing reads the scene
/// and changes nothing in it, so skipping the frames before changes nothing either.
int RunScreenshot(engine::Engine& engine, const RunOptions& o, engine::InputScript& script,
                  engine::SdlRenderDevice& device, engine::RenderSystem& renderer) {
    const bool byTime = o.atTime >= 0;
    const int frameTarget = o.atFrame >= 0 ? std::max(o.atFrame, 1) : 1;
    // Game time may stand still (a paused scene): then stop at this much real time.
    const float realLimit = o.seconds > 0 ? o.seconds : (byTime ? o.atTime + 60.0f : 1e9f);
    int frames = 0;
    for (;;) {
        if (engine::Application::QuitRequested()) {
            std::fprintf(stderr, "fortress: the scene quit after %d frames; the picture shows that moment\n",
                         frames);
            break;
        }
        script.Feed(engine::Time::unscaledTime + o.frameTime);
        engine.Frame(o.frameTime);
        ++frames;
        if (!byTime && frames >= frameTarget) break;
        if (byTime && engine::Time::time + 1e-4f >= o.atTime) break;
        if (engine::Time::unscaledTime >= realLimit) {
            if (byTime)
                std::fprintf(
                    stderr,
                    "fortress: game time stood at %.3f s; the picture is taken at %.3f s of real time\n",
                    static_cast<double>(engine::Time::time), static_cast<double>(engine::Time::unscaledTime));
            break;
        }
    }
    renderer.enabled = true;
    renderer.Render();
    if (!device.SavePng(o.screenshot)) return 1;
    std::printf("screenshot: %s (%dx%d), scene %s, frame %d, %.3f s of game time\n", o.screenshot.c_str(),
                device.Width(), device.Height(), SceneLabel(engine).c_str(), frames,
                static_cast<double>(engine::Time::time));
    return 0;
}

/// The player's progress: the user's file, or the one the options name. `sim` and screenshots play on a
/// fresh store in memory unless a file is named, so tools never spend the player's coins or boosts.
/// Returns the file opened; empty when the store is kept in memory.
std::filesystem::path OpenStore(const RunOptions& o) {
    if (o.store == ":memory:" || ((o.sim || !o.screenshot.empty()) && o.store.empty())) {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        return {};
    }
    auto path = engine::StorePath::Resolve(o.store);
    if (path.empty()) {
        engine::Log::Warning("no data folder is known (HOME and XDG_DATA_HOME unset): progress is kept in memory");
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        return {};
    }
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::Open(path));
    return path;
}

/// The stand-in ad network, with its consent answer kept beside the progress file (in memory when
/// the progress is).
void InstallAds(engine::Engine& engine, const RunOptions& o, const std::filesystem::path& storeFile, bool window) {
    std::string error;
    auto settings = engine::StandInAdSettings::Parse(o.ads, error);  // checked with the command line
    if (!settings) return;
    if (!storeFile.empty()) settings->consentFile = storeFile.parent_path() / "ad-consent";
    settings->lockstep = !window;  // headless runs and screenshots repeat exactly
    engine::StandInAdNetwork::Install(engine, *settings);
}

/// `args` without `option` and its value (as "--option VALUE" or "--option=VALUE").
std::vector<std::string> WithoutOption(const std::vector<std::string>& args, const std::string& option) {
    std::vector<std::string> kept;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == option) {
            ++i;
            continue;
        }
        if (args[i].rfind(option + "=", 0) == 0) continue;
        kept.push_back(args[i]);
    }
    return kept;
}

/// Quitting waits until the progress is on the disk. False, with a message, when some of it could not be
/// saved (no usable file, or writes that kept failing): the exit code must not call that a success.
bool SaveOnQuit() {
    engine::KeyValueStore& store = engine::KeyValueStore::Current();
    const bool synced = store.Sync();
    const std::string problem = store.SaveProblem();
    if (synced && problem.empty()) return true;
    std::fprintf(stderr, "fortress: the progress of this run was not saved: %s\n",
                 problem.empty() ? "the store could not sync it to disk" : problem.c_str());
    return false;
}

/// Draws every picture and writes each as a PNG, for people to look at.
int ExportArt(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    content::RegisterArt();
    content::RegisterLandArt();
    engine::ArtBook::Bake();
    int written = 0;
    const auto names = engine::ArtBook::Names();
    for (const std::string& name : names) {
        const engine::Bitmap* picture = engine::ArtBook::Picture(name);
        std::string file = name;
        std::replace(file.begin(), file.end(), '/', '_');
        if (picture && !picture->Empty() && engine::SavePng(*picture, dir + "/" + file + ".png")) ++written;
    }
    if (written < static_cast<int>(names.size()) || written == 0) {
        std::fprintf(stderr, "fortress: wrote only %d of %zu pictures into %s\n", written, names.size(),
                     dir.c_str());
        return 1;
    }
    std::printf("wrote %d pictures into %s\n", written, dir.c_str());
    return 0;
}

/// Loads the string tables and selects the language: the one `--lang` names (the stored choice
/// is then left as it is, and the menu does not restore it), else the stored one.
int ChooseLanguage(const RunOptions& o) {
    std::string error;
    if (!content::LoadStringTables(error)) {
        std::fprintf(stderr, "fortress: the string tables cannot be read: %s\n", error.c_str());
        return 1;
    }
    if (o.lang.empty()) {
        game::LanguageManager::ApplyStoredLanguage();
        return 0;
    }
    int index = engine::Localization::IndexOf(o.lang);
    if (index < 0) {
        std::string codes;
        for (const engine::Locale& locale : engine::Localization::AvailableLocales())
            codes += (codes.empty() ? "" : ", ") + locale.code;
        std::fprintf(stderr, "fortress: there is no language \"%s\" (there are %s)\n", o.lang.c_str(),
                     codes.c_str());
        return 2;
    }
    engine::Localization::SelectLocale(index);
    game::LanguageManager::restoreStoredLocale = false;
    return 0;
}

/// The level scene plays `GlobalValue::levelPlaying`: a run that starts in it plays the level asked
/// for, when the campaign has it. A campaign that cannot be read is left to the scene, which says so.
bool StartAtLevel(int level) {
    content::CampaignData campaign;
    std::string error;
    const int levels = content::ReadCampaign(content::CampaignPath(), campaign, error)
                           ? static_cast<int>(campaign.levels.size())
                           : level;
    if (level < 1 || level > levels) {
        std::fprintf(stderr, "fortress: there is no level %d (the campaign has %d)\n", level, levels);
        return false;
    }
    game::GlobalValue::levelPlaying = level;
    return true;
}

/// Builds the engine with the game's content and runs it in the window, off-screen or headless.
int RunGame(const RunOptions& o, engine::InputScript& script, bool window, const std::filesystem::path& storeFile) {
    engine::Engine engine;
    engine.AddSystem<engine::AudioSystem>();
    engine::PhysicsWorld::Install(engine);
    content::RegisterAll(engine);

    if (o.sim) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        content::Startup::SynthesiseSounds();
        return RunSim(engine, o, script);
    }
    InstallAds(engine, o, storeFile, window);
    std::string first = o.scene.empty() ? engine.SceneName(0) : o.scene;
    // The splash does the start-up work behind its bar; a run that starts elsewhere does it now.
    if (first != engine.SceneName(0)) content::Startup::SynthesiseSounds();
    // After the sounds: reading the campaign builds the unit templates, which look up their clips.
    if (first == "Playing" && !StartAtLevel(o.level)) return 2;
    auto load = engine.LoadScene(first, false);
    if (load->failed) {
        std::fprintf(stderr, "fortress: there is no scene \"%s\"\n", first.c_str());
        return 2;
    }
    if (!window) engine::Log::SetMinimumLevel(o.sim ? engine::LogLevel::Warning : engine::LogLevel::Info);
    engine.AddSystem<engine::EventSystem>();
    engine::Screen::width = o.width;
    engine::Screen::height = o.height;

    if (!o.screenshot.empty()) {
        auto device = engine::SdlRenderDevice::CreateOffscreen(o.width, o.height);
        if (!device) return 1;
        engine::SdlRenderDevice& target = *device;
        auto& renderer = engine.AddSystem<engine::RenderSystem>(
            std::move(device), std::make_unique<engine::TtfFontRasterizer>());
        renderer.enabled = false;  // only the frame of the picture is drawn
        engine.Frame(0);           // switches to the first scene
        return RunScreenshot(engine, o, script, target, renderer);
    }
    if (window) {
        engine::SdlWindow sdlWindow;
        if (!sdlWindow.Open("Fortress Defence", o.width, o.height, true)) return 1;
        sdlWindow.pauseWhenUnfocused = o.focusPause;
        engine::Application::headless = false;
        auto& renderer = engine.AddSystem<engine::RenderSystem>(
            std::make_unique<engine::SdlRenderDevice>(sdlWindow.Renderer()),
            std::make_unique<engine::TtfFontRasterizer>());
        engine.Frame(0);  // switches to the first scene
        int status = RunWindow(engine, o, script, sdlWindow, renderer);
        renderer.Shutdown();  // its textures go before the window's renderer does
        return status;
    }
    engine.Frame(0);  // switches to the first scene
    return RunHeadless(engine, o, script);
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
    RunOptions& o = *parsed;
    if (o.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    // A replay runs the recorded command line, on a fresh store in memory (never the player's file),
    // with the recorded frames and input in place of the clock and the devices.
    ReplayPlayer player;
    if (!o.replay.empty()) {
        if (!player.Load(o.replay, error)) {
            std::fprintf(stderr, "fortress: %s\n", error.c_str());
            return 2;
        }
        auto recorded = ParseCommandLine(player.Args(), error);
        if (!recorded || !recorded->replay.empty() || !recorded->record.empty()) {
            std::fprintf(stderr, "fortress: %s: the recorded command line is refused: %s\n", o.replay.c_str(),
                         recorded ? "it is itself a replay or a recording" : error.c_str());
            return 2;
        }
        recorded->headless = recorded->headless || o.headless;
        recorded->input.clear();
        recorded->store = ":memory:";
        o = *recorded;
        engine::Engine::SetFrameHook([&player](float& length) { player.Frame(length); });
    }
    ReplayRecorder recorder;
    if (!o.record.empty()) {
        if (!recorder.Open(o.record, WithoutOption(args, "--record"), error)) {
            std::fprintf(stderr, "fortress: %s\n", error.c_str());
            return 1;
        }
        engine::Engine::SetFrameHook([&recorder](float length) { recorder.Frame(length); });
    }
    engine::InputScript script;
    if (!script.Parse(o.input, error)) {
        std::fprintf(stderr, "fortress: %s\n", error.c_str());
        return 2;
    }
    if (!o.exportSounds.empty()) {
        const int written = content::ExportSounds(o.exportSounds);
        const size_t clips = content::SoundRecipes().size();
        if (written <= 0 || static_cast<size_t>(written) < clips) {
            std::fprintf(stderr, "fortress: wrote only %d of %zu sound clips into %s\n", std::max(written, 0),
                         clips, o.exportSounds.c_str());
            return 1;
        }
        std::printf("wrote %d sound clips into %s\n", written, o.exportSounds.c_str());
        return 0;
    }
    if (!o.exportArt.empty()) return ExportArt(o.exportArt);
    // Without a display the plain program plays level 1 headless and says how it went.
    bool plainRun = !o.sim && !o.headless && o.scene.empty() && o.screenshot.empty();
    if (plainRun && !engine::SdlWindow::DisplayAvailable()) o.sim = true;
    engine::Random::Seed(o.seed);
    game::DeveloperMode::enabled = o.dev;
    std::filesystem::path storeFile = OpenStore(o);
    if (int status = ChooseLanguage(o)) return status;
    bool window = !o.headless && o.screenshot.empty() && engine::SdlWindow::DisplayAvailable();
    // Headless runs hear nothing but still play every sound through the recording device.
    if (window) {
        engine::Audio::OpenDefault();
        engine::BrowserPage::StartAudioOnFirstGesture();
    } else
        engine::Audio::UseNull();
    int status = RunGame(o, script, window, storeFile);
    engine::AdNetwork::SetCurrent(nullptr);
    engine::Audio::Close();  // after the engine, whose sources stop on the way out
    if (!SaveOnQuit() && status == 0) status = 1;
    engine::Engine::SetFrameHook({});
    if (!o.record.empty() && !recorder.Close(error)) {
        std::fprintf(stderr, "fortress: %s\n", error.c_str());
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace app
