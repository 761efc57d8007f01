#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/loop/FrameWalk.h"
#include "engine/scene/Scene.h"
#include "engine/tasks/AsyncOperation.h"
#include "engine/tasks/MainThreadQueue.h"
#include "engine/tasks/Scheduler.h"

namespace engine {

/// Builds a scene's objects into the given (not yet live) scene.
using SceneBuilder = std::function<void(Scene&)>;

/// The frame loop and everything it owns: the live scenes, the component registry, the scheduler
/// and the plugged-in systems. One instance exists at a time (tests make one per case).
///
/// One frame, in order: input events; clocks; work posted from other threads; Start of components that have not started; fixed steps
/// (FixedUpdate, physics, trigger contacts, fixed-step waits); Update; delayed calls, then timed tasks
/// whose wait is over; LateUpdate; render, end-of-frame waits, deferred destroys, scene switch.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    /// Runs one frame of `realDelta` unscaled seconds (capped at Time::maximumDeltaTime).
    void Frame(float realDelta);
    /// Called at the start of every frame, before input is applied, with the frame's length: a
    /// recording reads the length and the queued input there, a replay puts in its own. One at a time;
    /// an empty hook removes it.
    using FrameHook = std::function<void(float& realDelta)>;
    static void SetFrameHook(FrameHook hook);
    /// Runs frames of `frameTime` until `seconds` of unscaled time have passed.
    void RunFor(float seconds, float frameTime = 1.0f / 60.0f);
    void RunFrames(int frames, float frameTime = 1.0f / 60.0f);

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Scenes.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(sceneRegistry.size()); }
    /// Registered scene name of a build index, or "" when there is none.
    std::string SceneName(int buildIndex) const;
    Scene& ActiveScene() { return *active; }
    Scene& PersistentScene() { return *persistent; }
    Scene& TemplateScene() { return *templates; }
    /// Loads at the end of this frame. An unknown name logs an error and keeps the current scene.
    std::shared_ptr<AsyncOperation> LoadScene(const std::string& name, bool async);
    std::shared_ptr<AsyncOperation> LoadScene(int buildIndex, bool async);
    bool IsLoading() const { return pending != nullptr; }

    // Resources: templates made on first use by their registered builders.
    void RegisterResource(const std::string& name, std::function<void(SceneObject&)> builder);
    SceneObject* LoadResource(const std::string& name);
    bool HasResource(const std::string& name) const { return resourceBuilders.count(name) > 0; }

    Scheduler& GetScheduler() { return scheduler; }
    /// Where other threads hand work to the frame loop; it runs at the start of the next frame.
    MainThreadPoster MainThread() const { return mainThread; }
    uint64_t FrameNumber() const { return frameNumber; }
    /// Every live component in creation order; a slot may hold null (one destroyed lately).
    const std::vector<Component*>& LiveComponents() const { return components; }
    size_t LiveComponentCount() const { return components.size() - componentHoles; }

    // Called by the object model.
    void OnComponentAttached(Component& c);
    void Activate(SceneObject& root);    // becoming active in a live scene
    void Deactivate(SceneObject& root);  // leaving activity
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    /// An enabled component went idle or woke: it leaves or joins the walks of its hooks.
    void IdleChanged(Component& c);
    void RequestDestroy(SceneObject& o);
    void RequestDestroy(Component& c);
    void DestroyNow(SceneObject& o);
    void WakeUp(std::vector<SceneObject*>& objects);

private:
    struct PendingLoad;
    void AwakeAndEnable(Component& c);
    void RunStarts();
    void RunFixedSteps();
    void FlushDestroys();
    void SwitchScene();
    void AdvanceLoad();
    void Unregister(Component& c);
    void TearDown(SceneObject& o);
    /// Clears the slots of the components destroyed in this flush, squeezing the list now and then.
    void Unlist();
    static void MarkInactive(SceneObject& o, std::vector<SceneObject*>& stopped);
    static void MarkActive(SceneObject& o, bool parentActive, std::vector<SceneObject*>& woken);
    void Register(Component& c);
    /// OnEnable is about to run / OnDisable is about to run: the component joins or leaves the
    /// walks of the hooks its type has (an idle one is in none).
    void MarkEnabled(Component& c);
    void MarkDisabled(Component& c);
    void JoinWalks(Component& c);
    void LeaveWalks(Component& c);

    std::unique_ptr<Scheduler> schedulerOwner;
    std::shared_ptr<MainThreadQueue> mainThread = std::make_shared<MainThreadQueue>();
    Scheduler& scheduler;
    std::vector<std::unique_ptr<EngineSystem>> systems;
    // Live components in creation order, with the creation order of each slot beside it. A destroyed
    // one leaves a null (found by its order), and the nulls go once they are a quarter of the list:
    // a flush costs what it destroys, not what lives.
    std::vector<Component*> components;
    std::vector<uint64_t> componentOrders;
    std::vector<Component*> unlisting;  // destroyed in this flush, their slots not yet cleared
    size_t componentHoles = 0;
    // The enabled ones whose type has the hook: most have none of them, and most that have are idle.
    FrameWalk fixedUpdaters, updaters, lateUpdaters;
    std::vector<Component*> startQueue;
    std::vector<HandleTable::Id> destroyQueue;
    std::vector<SceneObject*> destroyObjects;
    std::vector<SceneObject*> deactivating;  // scratch of Deactivate, kept between frames
    std::vector<SceneObject*> activating;    // and of Activate
    std::vector<Component*> componentDestroyQueue;
    uint64_t creationCounter = 0;
    uint64_t frameNumber = 0;
    double fixedAccumulator = 0;

    std::vector<std::pair<std::string, SceneBuilder>> sceneRegistry;
    std::unique_ptr<Scene> active, persistent, templates;
    std::unique_ptr<PendingLoad> pending;
    std::map<std::string, std::function<void(SceneObject&)>> resourceBuilders;
    std::map<std::string, SceneObject*> resources;
};

// ---- the scene-graph API that components use ---------------------------------------------------

/// Deep copy of a template or live object into the active scene (or under `parent`). References
/// inside the copied tree are remapped to the copies; references outside keep their targets. The
/// copy is live at once: Awake and OnEnable run before this returns when it is active.
SceneObject& Instantiate(const SceneObject& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
/// Copy at `position` keeping the source's own rotation.
SceneObject& Instantiate(const SceneObject& source, Vec3 position);
/// Copy keeping the source's own local pose.
SceneObject& Instantiate(const SceneObject& source);
template <class T>
T& Instantiate(const T& component, Vec3 position, Quat rotation) {
    SceneObject& copy = Instantiate(component.Object(), position, rotation);
    return *copy.GetComponent<T>();
}

/// Destroys at the end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);
/// Moves a root object (or the root of this object) to the scene that survives loads.
void DontDestroyOnLoad(SceneObject& object);

/// Every enabled component of type T on an active object of the live scenes, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (Component* c : Engine::Current().LiveComponents())
        if (c && c->IsActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}
template <class T>
T* FindObjectOfType() {
    for (Component* c : Engine::Current().LiveComponents())
        if (c && c->IsActiveAndEnabled())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}
/// First active object with this tag in the live scenes.
SceneObject* FindWithTag(std::string_view tag);
SceneObject* FindObject(std::string_view name);

/// Static facade for scene loads.
class SceneManager {
public:
    static void LoadScene(const std::string& name) { Engine::Current().LoadScene(name, false); }
    static void LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex, false); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Engine::Current().LoadScene(name, true);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
        return Engine::Current().LoadScene(buildIndex, true);
    }
    static Scene& GetActiveScene() { return Engine::Current().ActiveScene(); }
    static int SceneCountInBuildSettings() { return Engine::Current().SceneCount(); }
};

class Resources {
public:
    static SceneObject* Load(const std::string& name) { return Engine::Current().LoadResource(name); }
};

}  // namespace engine
