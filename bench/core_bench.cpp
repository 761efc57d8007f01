// The frame loop's own cost: 10,000 idle components stepped by the engine against a plain loop
// making the same virtual calls, and Instantiate of a 20-object template.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"

namespace {

class Idle : public engine::Component {
    FORTRESS_COMPONENT(Idle)
public:
    float value = 0;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("value", value); }
};

// Hooks that are real calls, as the engine's empty hooks are (the optimiser may not see through them).
struct PlainBase {
    virtual ~PlainBase() = default;
    [[gnu::noinline]] virtual void FixedUpdate() { benchmark::ClobberMemory(); }
    [[gnu::noinline]] virtual void Update() { benchmark::ClobberMemory(); }
    [[gnu::noinline]] virtual void LateUpdate() { benchmark::ClobberMemory(); }
};
// As big as an engine component, and allocated between object-sized blocks as components are, so that
// both loops walk the same amount of memory.
struct PlainIdle : PlainBase {
    char payload[sizeof(Idle) - sizeof(PlainBase)] = {};
};

constexpr int kComponents = 10000;

void BM_FrameLoopIdleComponents(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < kComponents; ++i) e.ActiveScene().CreateObject("idle").AddComponent<Idle>();
    e.Frame(0.02f);  // everything started
    for (auto _ : state) e.Frame(0.02f);  // one fixed step per frame: three hooks per component
    state.counters["components"] = kComponents;
}
BENCHMARK(BM_FrameLoopIdleComponents)->Unit(benchmark::kMicrosecond);

// Baseline: the same number of virtual calls over heap objects, checked for being enabled.
void BM_PlainVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    std::vector<std::unique_ptr<char[]>> spacers;
    for (int i = 0; i < kComponents; ++i) {
        spacers.push_back(std::make_unique<char[]>(sizeof(engine::SceneObject)));
        objects.push_back(std::make_unique<PlainIdle>());
    }
    std::vector<PlainBase*> raw;
    for (auto& o : objects) raw.push_back(o.get());
    // Hide the concrete type from the optimiser so that the calls stay virtual.
    benchmark::DoNotOptimize(raw.data());
    benchmark::ClobberMemory();
    for (auto _ : state) {
        for (PlainBase* o : raw) {
            benchmark::DoNotOptimize(o);
            o->FixedUpdate();
        }
        for (PlainBase* o : raw) {
            benchmark::DoNotOptimize(o);
            o->Update();
        }
        for (PlainBase* o : raw) {
            benchmark::DoNotOptimize(o);
            o->LateUpdate();
        }
    }
}
BENCHMARK(BM_PlainVirtualCalls)->Unit(benchmark::kMicrosecond);

void BM_Instantiate20ObjectTemplate(benchmark::State& state) {
    engine::Engine e;
    engine::SceneObject& root = e.TemplateScene().CreateObject("unit");
    root.AddComponent<Idle>();
    engine::SceneObject* parent = &root;
    for (int i = 0; i < 19; ++i) {
        engine::SceneObject& c = (i % 4 == 0 ? root : *parent).CreateChild("part");
        c.AddComponent<Idle>().value = static_cast<float>(i);
        parent = &c;
    }
    int n = 0;
    for (auto _ : state) {
        engine::SceneObject& copy = engine::Instantiate(root, {1, 2, 0}, engine::Quat::Identity());
        benchmark::DoNotOptimize(&copy);
        engine::Destroy(copy);
        if (++n % 64 == 0) e.Frame(0);  // let the destroys happen now and then
    }
    e.Frame(0);
}
BENCHMARK(BM_Instantiate20ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
