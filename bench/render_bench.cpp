// One frame of 2,000 sprites drawn off-screen by the engine's renderer, against the floor under
// it: the same triangles handed to SDL in one SDL_RenderGeometry call. The `scene_per_raw` counter
// is the ratio of the two, measured side by side in the same run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderDevice.h"

namespace {

constexpr int kSprites = 2000;

/// The scene, and the same frame's triangles captured for the raw baseline.
struct Bench {
    // Declared first and so destroyed last; the pointers below do not own what they point to.
    engine::Engine engine;
    engine::RenderSystem* renderer = nullptr;
    engine::SdlRenderDevice* device = nullptr;
    std::vector<engine::Vertex2D> vertices;
    std::vector<int> indices;
    engine::TextureId atlas = 0;

    Bench() {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        auto d = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
        // Taken before the move below, which leaves `d` empty. The render system then owns the
        // device, so this pointer is good only while that system keeps it.
        device = d.get();
        renderer = &engine.AddSystem<engine::RenderSystem>(std::move(d), nullptr);
        const auto& sprite = engine::ArtBook::Add("bench/unit", 32, 32, [](engine::Painter& p) {
            p.Circle({16, 16}, 14,
                     engine::Brush::Fill({0.9f, 0.3f, 0.2f, 1}).Outline({0.2f, 0.1f, 0.1f, 1}, 2));
        });
        auto& cam = engine.ActiveScene().CreateObject("Camera").AddComponent<engine::Camera>();
        cam.orthographicSize = 3.6f;
        for (int i = 0; i < kSprites; ++i) {
            auto& o = engine.ActiveScene().CreateObject("unit");
            // Scatters the sprites without a random generator, so every run draws the same scene.
            // Sprite 1 lands at x = -6.2 + 12.4 * 0.037, about -5.74. The x pattern repeats after
            // 1000 sprites and the y pattern after 997, so no two of the 2000 share a position.
            o.GetTransform().SetPosition(
                {-6.2f + 12.4f * ((i * 37) % 1000) / 1000.0f, -3.4f + 6.8f * ((i * 91) % 997) / 997.0f, 0});
            auto& r = o.AddComponent<engine::SpriteRenderer>();
            r.sprite = sprite;
            // Cycles through 0 to 12, so sprites created one after another belong to different
            // sorting orders.
            r.sortingOrder = i % 13;
        }
        engine.Frame(1.0f / 60);  // bakes the atlas and draws once
        vertices = renderer->List().LastVertices();
        // Each run of four vertices is one quad, split into two triangles that share a diagonal.
        // Quad 1 gives the indices 4, 5, 6 and 4, 6, 7.
        for (int q = 0; q < static_cast<int>(vertices.size()) / 4; ++q)
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(q * 4 + k);
        atlas = 1;  // the atlas page is the device's first texture
    }
    void Raw() {
        SDL_Renderer* r = device->Renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // The cast copies nothing, so Vertex2D must keep the same size and field layout as
        // SDL_Vertex.
        SDL_RenderGeometry(r, device->Texture(atlas), reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // SDL may queue draw commands; flushing makes it issue them here, inside the timed
        // stretch, instead of during a later call.
        SDL_RenderFlush(r);
    }
    void Scene() { renderer->Render(); }
};

// Built on the first call and then reused by all three benchmarks. Each caller fetches it before
// its loop, so the set-up is not timed.
Bench& Shared() {
    static Bench b;
    return b;
}

void BM_RawGeometry(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.Raw();
    state.counters["triangles"] = static_cast<double>(b.indices.size() / 3);
}
BENCHMARK(BM_RawGeometry)->Unit(benchmark::kMillisecond);

void BM_SceneFrame(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.Scene();
    state.counters["draw_calls"] = b.renderer->LastFrame().drawCalls;
    state.counters["sprites"] = b.renderer->LastFrame().renderers;
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond);

// Runs both ways of drawing back to back in each iteration, so a change in machine load touches
// both sums. The benchmark's own reported time therefore covers the two together.
void BM_SceneAgainstRaw(benchmark::State& state) {
    Bench& b = Shared();
    using Clock = std::chrono::steady_clock;
    double raw = 0, scene = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        b.Raw();
        auto t1 = Clock::now();
        b.Scene();
        auto t2 = Clock::now();
        raw += std::chrono::duration<double>(t1 - t0).count();
        scene += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    // The sums are in seconds: 0.5 s over 100 iterations reads as 5 ms.
    state.counters["raw_ms"] = raw / n * 1000;
    state.counters["scene_ms"] = scene / n * 1000;
    state.counters["scene_per_raw"] = raw > 0 ? scene / raw : 0;
}
BENCHMARK(BM_SceneAgainstRaw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
