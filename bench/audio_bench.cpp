// Audio costs, each against a baseline measured side by side in the same run:
// - synthesising every clip at start-up, reported in milliseconds (wall and one core) and against the
//   length of the audio it makes;
// - mixing 32 voices through the null device (the same summing and limiter as the SDL post-mix hook)
//   against copying the same number of samples, the least any mixer could cost.
// Counters give the figures and ratios; no timing is asserted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "content/sounds/Sounds.h"
#include "engine/audio/NullAudioDevice.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_SynthesiseAllClips(benchmark::State& state) {
    double wallMs = 0, serialMs = 0, audioSeconds = 0;
    int64_t runs = 0;
    size_t clips = 0;
    for (auto _ : state) {
        engine::AudioLibrary library;
        auto start = Clock::now();
        content::RegisterSounds(library);
        wallMs += Milliseconds(Clock::now() - start);
        clips = library.Size();
        // The same recipes one after another: what a machine with a single free core would wait.
        start = Clock::now();
        double seconds = 0;
        for (const auto& recipe : content::SoundRecipes()) {
            engine::AudioClip clip = recipe.make();
            seconds += clip.Seconds();
            benchmark::DoNotOptimize(clip.Samples().data());
        }
        serialMs += Milliseconds(Clock::now() - start);
        audioSeconds = seconds;
        ++runs;
    }
    state.counters["clips"] = static_cast<double>(clips);
    state.counters["audio_seconds"] = audioSeconds;
    state.counters["wall_ms"] = wallMs / static_cast<double>(runs);
    state.counters["one_core_ms"] = serialMs / static_cast<double>(runs);
    state.counters["audio_vs_synthesis_time"] = serialMs > 0 ? audioSeconds * 1000.0 * runs / serialMs : 0;
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Mix32VoicesVsCopy(benchmark::State& state) {
    engine::AudioLibrary library;
    content::RegisterSounds(library);
    // A loud moment of a battle: the music and 31 effects at once (looped, so that none runs out).
    std::vector<std::shared_ptr<const engine::AudioClip>> voices = {library.Find("BattleTheme")};
    const char* effects[] = {"BowTwang1", "BowTwang2", "BowTwang3", "ArrowHitFlesh", "ArrowHitWood",
                             "Grunt1",    "Explosion", "SwordHit",  "CoinCollect"};
    for (int i = 0; voices.size() < 32; ++i) voices.push_back(library.Find(effects[i % 9]));
    engine::NullAudioDevice device;
    for (const auto& clip : voices) device.Play(clip, 0.5f, true);

    constexpr int frames = 1024;  // one SDL callback's worth
    // The baseline copies as many samples as the mixer reads from its voices in one block.
    size_t copied = 0;
    for (const auto& clip : voices) copied += static_cast<size_t>(frames * clip->Channels());
    std::vector<float> bus(2 * frames), source(copied, 0.25f), copy(copied);
    double mixMs = 0, copyMs = 0;
    int64_t blocks = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        device.Mix(bus);
        benchmark::DoNotOptimize(bus.data());
        auto middle = Clock::now();
        std::memcpy(copy.data(), source.data(), copied * sizeof(float));
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
        auto end = Clock::now();
        mixMs += Milliseconds(middle - start);
        copyMs += Milliseconds(end - middle);
        ++blocks;
    }
    state.counters["voices"] = static_cast<double>(device.PlayingCount());
    state.counters["samples_per_block"] = static_cast<double>(copied);
    state.counters["mix_us_per_block"] = mixMs * 1000.0 / static_cast<double>(blocks);
    state.counters["copy_us_per_block"] = copyMs * 1000.0 / static_cast<double>(blocks);
    state.counters["mix_vs_copy"] = copyMs > 0 ? mixMs / copyMs : 0;
    // Share of the audio thread's time budget: a 1024-frame block lasts 23 ms.
    state.counters["block_budget_used"] = mixMs / static_cast<double>(blocks) / (1000.0 * frames / 44100.0);
}
BENCHMARK(BM_Mix32VoicesVsCopy);

}  // namespace

BENCHMARK_MAIN();
