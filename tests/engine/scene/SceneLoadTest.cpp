/*
 * Checks when a scene load takes effect, what a failed load leaves behind and how an async load
 * can be held back. The fixture registers two scenes whose single object carries a Marker; on
 * Awake the Marker puts itself into a static handle, so a test can tell which scene's object woke
 * last. Loads are only requested by the calls, and Frames then runs the frames in which they
 * happen.
 */
#include "engine/EngineFixture.h"

using namespace engine;
using testutil::EngineTest;

namespace {
class Marker : public Component {
    FORTRESS_COMPONENT(Marker)
public:
    static inline Ref<Marker> Instance;
    void Awake() override { Instance = this; }
};

class LoadWatcher : public Component {
    FORTRESS_COMPONENT(LoadWatcher)
public:
    std::vector<float> progress;
    bool done = false;
    TimedTask Watch(std::shared_ptr<AsyncOperation> op) {
        // Stopping on a failed operation too keeps the task from waiting forever, since such an
        // operation need not become done.
        while (!op->isDone && !op->failed) {
            progress.push_back(op->progress);
            co_await NextFrame();
        }
        done = true;
    }
};

class SceneLoads : public EngineTest {
protected:
    void SetUp() override {
        // Registration order gives the build index, so "Menu" is scene 0, which LoadScene(0)
        // relies on.
        engine.RegisterScene("Menu", [](Scene& s) { s.CreateObject("menu").AddComponent<Marker>(); });
        engine.RegisterScene("Playing", [](Scene& s) { s.CreateObject("level").AddComponent<Marker>(); });
    }
};
}  // namespace

TEST_F(SceneLoads, ByNameAndIndexReplaceTheSceneAtTheEndOfTheFrame) {
    SceneManager::LoadScene("Playing");
    EXPECT_EQ(scene().Name(), "Untitled") << "a load switches at the end of the frame";
    Frames(1);
    EXPECT_EQ(scene().Name(), "Playing");
    ASSERT_TRUE(Marker::Instance);
    EXPECT_EQ(Marker::Instance->Object().name, "level");
    Ref<Marker> old = Marker::Instance;
    SceneManager::LoadScene(0);
    Frames(1);
    EXPECT_EQ(scene().Name(), "Menu");
    EXPECT_EQ(scene().BuildIndex(), 0);
    EXPECT_FALSE(old) << "handles into the old scene expire";
    EXPECT_EQ(Marker::Instance->Object().name, "menu");
}

TEST_F(SceneLoads, UnknownNameOrIndexLogsFailsAndKeepsTheScene) {
    SceneManager::LoadScene("Menu");
    Frames(1);
    LogCapture log;
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->failed);
    auto op2 = SceneManager::LoadSceneAsync(7);
    EXPECT_TRUE(op2->failed);
    Frames(2);
    EXPECT_EQ(scene().Name(), "Menu");
    EXPECT_TRUE(log.Contains("Nowhere", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(SceneLoads, AsyncLoadReportsProgressAndHoldsWithoutActivation) {
    auto& w = scene().CreateObject("w");
    // Without this the watcher would go away with the "Untitled" scene and never see the operation
    // finish.
    DontDestroyOnLoad(w);
    auto& watcher = w.AddComponent<LoadWatcher>();
    auto op = SceneManager::LoadSceneAsync("Playing");
    op->allowSceneActivation = false;
    watcher.StartTask(watcher.Watch(op));
    Frames(5);
    // With activation withheld, progress stops at 0.9 and the old scene stays, however many frames
    // pass.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(scene().Name(), "Untitled");
    op->allowSceneActivation = true;
    Frames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(scene().Name(), "Playing");
    EXPECT_TRUE(watcher.done) << "the watcher survived the load";
    for (float p : watcher.progress) EXPECT_LE(p, 0.9f);
}
