/*
 * Builds a parent and a child object whose components write to the log: one kind reports its
 * lifecycle hooks with its object's name, the other counts beats in an endless coroutine beside a
 * delayed call.
 */
#include "content/demo/DemoScene.h"

#include <string>

namespace content {
namespace {

class LifecycleLogger : public engine::Component {
    FORTRESS_COMPONENT(LifecycleLogger)
  public:
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }

  private:
    void Say(const char* hook) { engine::Log::Info("demo: " + Object().name + " " + hook); }
};

class Heartbeat : public engine::Component {
    FORTRESS_COMPONENT(Heartbeat)
  public:
    int beats = 0;
    void Start() override {
        StartTask(Beat());
        // The string must equal the name given to ops.Add in DeclareOperations, which ties it to
        // the member function.
        Invoke("Announce", 2.0f);
    }
    void DeclareOperations(engine::Operations& ops) override { ops.Add("Announce", &Heartbeat::Announce); }

  private:
    engine::TimedTask Beat() {
        // The loop has no exit. The wait precedes the count, so beat 1 is logged about a second
        // after Start, not at once.
        for (;;) {
            co_await engine::WaitSeconds(1.0f);
            ++beats;
            engine::Log::Info("demo: beat " + std::to_string(beats) + " at " +
                              std::to_string(engine::Time::time) + " s");
        }
    }
    void Announce() {
        engine::Log::Info("demo: the delayed call fired at " + std::to_string(engine::Time::time) + " s");
    }
};

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
    auto& root = scene.CreateObject("Heart");
    root.AddComponent<LifecycleLogger>();
    root.AddComponent<Heartbeat>();
    auto& child = root.CreateChild("Pulse");
    child.AddComponent<LifecycleLogger>();
}

}  // namespace content
