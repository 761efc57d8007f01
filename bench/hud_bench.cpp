// What the level's floating texts and health bars cost per frame, against the same frame without
// them, measured in the same run:
// - a level (menus, HUD, pool, camera) with 500 walking units, with and without a health bar over
//   each unit and about 500 floating texts in flight (each rises for its second; eight new ones a
//   frame keep them on screen), updated only ("x_without", update) and also drawn off-screen at 1280×720
//   ("x_without", drawn; the aim is within 3);
// - heap allocations per floating text shown and per health-bar update, counted by replacing the
//   global operator new in this program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "content/art/Art.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/HealthBarTemplate.h"
#include "content/level/LevelHud.h"
#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "engine/render/sdl/TtfFontRasterizer.h"
#include "engine/store/KeyValueStore.h"
#include "game/enemies/FloatingText.h"
#include "game/enemies/FloatingTextManager.h"
#include "game/enemies/HealthBarEnemyNew.h"
#include "game/level/GameManager.h"
#include "game/level/MenuManager.h"
#include "game/level/SpawnSystemHelper.h"


namespace {

constexpr int kUnits = 500;
constexpr float kFrame = 1.0f / 60.0f;
// A text lives its one-second clip and the frame it starts in, 61 frames: eight new ones a frame keep
// about 500 on screen. The pool holds more than are ever shown at once, so none is cut short.
constexpr int kTextsPerFrame = 8;
constexpr int kTextCopies = 600;
double updateWithoutNs = 0;
double drawnWithoutNs = 0;

/// A unit walking to and fro; with a bar, it is struck now and then so its bar shows.
class Walker : public engine::Component {
    FORTRESS_COMPONENT(Walker)
  public:
    game::HealthBarEnemyNew* bar = nullptr;
    int index = 0;
    int health = 100;
    void Update() override {
        engine::Vec3 p = GetTransform().Position();
        float dx = (engine::Time::frameCount / 120 + index) % 2 ? 0.4f : -0.4f;
        GetTransform().SetPosition({p.x + dx * engine::Time::deltaTime, p.y, 0});
        if (bar && (engine::Time::frameCount + index) % 30 == 0) {
            health = health > 10 ? health - 3 : 100;
            bar->UpdateValue(static_cast<float>(health), 100);
        }
    }
};

/// The unseen archers: keeps floating damage numbers in flight over the units.
class Striker : public engine::Component {
    FORTRESS_COMPONENT(Striker)
  public:
    std::vector<Walker*> units;
    int next = 0;
    void Update() override {
        auto* texts = game::FloatingTextManager::Instance();
        for (int i = 0; i < kTextsPerFrame; ++i) {
            Walker* u = units[static_cast<size_t>(next++ % kUnits)];
            engine::Vec3 at = u->GetTransform().Position();
            texts->ShowText(std::to_string(10 + next % 40), {0, 1.5f}, engine::Rgba{1, 0, 0, 1}, {at.x, at.y},
                            -1);
        }
    }
};

struct Level {
    engine::Engine e;
    std::vector<Walker*> units;
    Striker* striker = nullptr;

    Level(bool withTextsAndBars, bool drawn) {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        content::RegisterArt();
        content::RegisterFloatingText(e);
        content::RegisterHealthBar(e);
        engine::RenderSystem* renderer = nullptr;
        if (drawn)
            renderer = &e.AddSystem<engine::RenderSystem>(engine::SdlRenderDevice::CreateOffscreen(1280, 720),
                                                          std::make_unique<engine::TtfFontRasterizer>());
        // The warm-up is not drawn: the software renderer would make it take minutes.
        if (renderer) renderer->enabled = false;
        engine::Scene& s = e.ActiveScene();
        auto& cam = s.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.GetTransform().SetLocalPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>().orthographicSize = 3.6f;
        auto& gm = s.CreateObject("GameManager");
        gm.AddComponent<game::GameManager>();
        auto& pool = gm.AddComponent<game::SpawnSystemHelper>();
        content::AddFloatingTextManager(gm, pool, kTextCopies);
        content::BuildLevelHud(s);
        const engine::Sprite* look = engine::ArtBook::Find("world/coin");
        for (int i = 0; i < kUnits; ++i) {
            auto& u = s.CreateObject("unit");
            u.GetTransform().SetLocalPosition(
                {-6 + 12.0f * static_cast<float>(i % 50) / 50, -2.5f + 0.2f * (i / 50), 0});
            u.AddComponent<engine::SpriteRenderer>().sprite = look;
            auto& w = u.AddComponent<Walker>();
            w.index = i;
            units.push_back(&w);
        }
        e.RunFor(1.2f, kFrame);  // the start banner's second: the HUD is up after it
        if (withTextsAndBars) {
            for (Walker* w : units) w->bar = game::HealthBarEnemyNew::Create(w->Object(), {0, 0.6f, 0});
            striker = &s.CreateObject("striker").AddComponent<Striker>();
            striker->units = units;
            e.RunFor(1.5f, kFrame);  // every copy handed out once, 500 texts in flight
        }
        if (renderer) renderer->enabled = true;
    }
};

double RunFrames(engine::Engine& e, benchmark::State& state) {
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        e.Frame(kFrame);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    return frames ? total / static_cast<double>(frames) : 0;
}

int TextsOnScreen() {
    int n = 0;
    for (const auto& c : game::MenuManager::Instance()->Object().Children())
        n += c->ActiveSelf() && c->GetComponent<game::FloatingText>() != nullptr;
    return n;
}

void BM_LevelFrameWithout(benchmark::State& state) {
    Level l(false, false);
    updateWithoutNs = RunFrames(l.e, state);
    state.counters["units"] = kUnits;
}
BENCHMARK(BM_LevelFrameWithout)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWithTextsAndBars(benchmark::State& state) {
    Level l(true, false);
    long before = allocations.load();
    double ns = RunFrames(l.e, state);
    double perFrame = state.iterations() ? static_cast<double>(allocations.load() - before) /
                                               static_cast<double>(state.iterations())
                                         : 0;
    state.counters["texts_on_screen"] = TextsOnScreen();
    state.counters["allocations_per_frame"] = perFrame;
    if (updateWithoutNs > 0) state.counters["x_without"] = ns / updateWithoutNs;
}
BENCHMARK(BM_LevelFrameWithTextsAndBars)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWithoutDrawn(benchmark::State& state) {
    Level l(false, true);
    drawnWithoutNs = RunFrames(l.e, state);
    state.counters["draw_calls"] = l.e.GetSystem<engine::RenderSystem>()->LastFrame().drawCalls;
}
BENCHMARK(BM_LevelFrameWithoutDrawn)->Unit(benchmark::kMicrosecond);

void BM_LevelFrameWithTextsAndBarsDrawn(benchmark::State& state) {
    Level l(true, true);
    double ns = RunFrames(l.e, state);
    state.counters["texts_on_screen"] = TextsOnScreen();
    state.counters["draw_calls"] = l.e.GetSystem<engine::RenderSystem>()->LastFrame().drawCalls;
    if (drawnWithoutNs > 0) state.counters["x_without"] = ns / drawnWithoutNs;
}
BENCHMARK(BM_LevelFrameWithTextsAndBarsDrawn)->Unit(benchmark::kMicrosecond);

/// Allocations of one ShowText and of one bar update, in a level whose pool has handed every copy
/// out before.
void BM_AllocationsPerTextAndBarUpdate(benchmark::State& state) {
    Level l(true, false);
    auto* texts = game::FloatingTextManager::Instance();
    game::HealthBarEnemyNew* bar = l.units[0]->bar;
    long textAllocations = 0, barAllocations = 0, shows = 0;
    for (auto _ : state) {
        long a = allocations.load();
        texts->ShowText("42", {0, 1.5f}, engine::Rgba{1, 0, 0, 1}, {0, 0}, -1);
        long b = allocations.load();
        bar->UpdateValue(50, 100);
        long c = allocations.load();
        textAllocations += b - a;
        barAllocations += c - b;
        ++shows;
    }
    state.counters["allocations_per_text"] =
        static_cast<double>(textAllocations) / static_cast<double>(shows);
    state.counters["allocations_per_bar_update"] =
        static_cast<double>(barAllocations) / static_cast<double>(shows);
}
BENCHMARK(BM_AllocationsPerTextAndBarUpdate);

}  // namespace

BENCHMARK_MAIN();
