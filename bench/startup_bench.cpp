// Launch to first picture, against a bare off-screen device, each a fresh process of this program.
//
// - BM_LaunchToFirstPicture: the game started on its first scene, drawing its first frame off-screen
//   into a PNG (`fortress --screenshot`: the splash at frame 1, its start-up work still ahead).
// - BM_BareFirstPicture: the same process creating the same off-screen device, clearing it and
//   writing its PNG, with none of the game.
// Both children are spawned alternately in each iteration, so the machine's load falls on both;
// `ratio_game_to_bare` is what the game adds on top of starting a process that draws anything.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/render/sdl/SdlRenderDevice.h"

extern char** environ;

namespace {

const char* selfPath = nullptr;
const std::string picture = "/tmp/fortress-startup-bench-" + std::to_string(getpid()) + ".png";

/// Seconds from spawning this program with `mode` to its exit; negative when it failed.
double SpawnSeconds(const char* mode) {
    std::vector<char*> args{const_cast<char*>(selfPath), const_cast<char*>(mode),
                            const_cast<char*>(picture.c_str()), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, selfPath, nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LaunchToFirstPicture(benchmark::State& state) {
    double game = 0, bare = 0;
    for (auto _ : state) {
        const double g = SpawnSeconds("--child-game");
        const double b = SpawnSeconds("--child-bare");
        if (g < 0 || b < 0) {
            state.SkipWithError("a child process failed");
            break;
        }
        game += g;
        bare += b;
    }
    std::remove(picture.c_str());
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_game"] = n > 0 ? game * 1000 / n : 0;
    state.counters["ms_bare"] = n > 0 ? bare * 1000 / n : 0;
    state.counters["ratio_game_to_bare"] = bare > 0 ? game / bare : 0;
}
BENCHMARK(BM_LaunchToFirstPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

int BarePicture(const char* path) {
    auto device = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    if (!device) return 1;
    device->Clear({0, 0, 0, 1});
    device->Present();
    return device->SavePng(path) ? 0 : 1;
}

int GamePicture(const char* path) {
    std::vector<std::string> words{selfPath, "--screenshot", path, "--size", "1280x720"};
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::FILE* quiet = std::freopen("/dev/null", "w", stdout);
    (void)quiet;
    return app::Run(static_cast<int>(words.size()), argv.data());
}

}  // namespace

int main(int argc, char** argv) {
    selfPath = argv[0];
    if (argc == 3 && std::strcmp(argv[1], "--child-bare") == 0) return BarePicture(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--child-game") == 0) return GamePicture(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
