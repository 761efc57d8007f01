// A drawn level frame at 1280x720 in the software renderer (the screenshots' renderer), against the
// floor of any frame: one full-screen quad of the atlas drawn with blending, timed in the same loop.
// `frame_per_quad` is the ratio; the campaign's level 10 in the middle of its waves and the stress
// level (300 enemies, 20 archers) are the scenes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "LevelFixture.h"
#include "engine/render/ArtBook.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "engine/render/sdl/TtfFontRasterizer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct DrawnLevel {
    engine::Engine engine;
    engine::RenderSystem* renderer = nullptr;
    engine::SdlRenderDevice* device = nullptr;

    DrawnLevel() {
        bench::FreshStore();
        bench::PrepareEngine(engine);
        engine::Screen::width = kWidth;
        engine::Screen::height = kHeight;
        auto d = engine::SdlRenderDevice::CreateOffscreen(kWidth, kHeight);
        device = d.get();
        renderer = &engine.AddSystem<engine::RenderSystem>(std::move(d),
                                                           std::make_unique<engine::TtfFontRasterizer>());
        renderer->enabled = false;  // the set-up frames are not drawn
    }

    /// One full-screen quad of an opaque atlas picture, tinted translucent so every pixel blends.
    void BlendedQuad() {
        const engine::Sprite* s = engine::ArtBook::Find("world/sky");
        SDL_Renderer* r = device->Renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        engine::Vec2 a = s->Uv({0, 0}), b = s->Uv({1, 1});
        float w = kWidth, h = kHeight;
        SDL_Vertex v[4] = {{{0, 0}, {255, 255, 255, 200}, {a.x, b.y}},
                           {{w, 0}, {255, 255, 255, 200}, {b.x, b.y}},
                           {{w, h}, {255, 255, 255, 200}, {b.x, a.y}},
                           {{0, h}, {255, 255, 255, 200}, {a.x, a.y}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, device->Texture(1), v, 4, idx, 6);
        SDL_RenderFlush(r);
    }

    void Measure(benchmark::State& state) {
        renderer->enabled = true;
        renderer->Render();  // bakes the atlas
        using Clock = std::chrono::steady_clock;
        double quad = 0, frame = 0;
        for (auto _ : state) {
            auto t0 = Clock::now();
            BlendedQuad();
            auto t1 = Clock::now();
            renderer->Render();
            auto t2 = Clock::now();
            quad += std::chrono::duration<double>(t1 - t0).count();
            frame += std::chrono::duration<double>(t2 - t1).count();
        }
        double n = static_cast<double>(state.iterations());
        state.counters["quad_ms"] = quad / n * 1000;
        state.counters["frame_ms"] = frame / n * 1000;
        state.counters["frame_per_quad"] = quad > 0 ? frame / quad : 0;
        state.counters["triangles"] = renderer->LastFrame().triangles;
        state.counters["draw_calls"] = renderer->LastFrame().drawCalls;
    }
};

void BM_Level10Frame(benchmark::State& state) {
    DrawnLevel level;
    bench::StartLevel(level.engine, 10, 25);
    level.Measure(state);
}
BENCHMARK(BM_Level10Frame)->Unit(benchmark::kMillisecond);

void BM_StressLevelFrame(benchmark::State& state) {
    DrawnLevel level;
    bench::FieldCrowd(level.engine, 300, 20);
    for (int i = 0; i < 120; ++i) level.engine.Frame(bench::kFrame);
    level.Measure(state);
}
BENCHMARK(BM_StressLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
