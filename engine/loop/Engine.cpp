/*
 * Runs the game frame by frame and owns the scenes, the lists of components to call and the queues
 * of pending destroys and loads. Frame fixes the order of everything else: input, clocks, starts,
 * fixed steps, updates, scheduled work, late updates, rendering, then destroys and the scene
 * switch. Enabling a component enters it into the update walks, unless it is idle, and queues its
 * Start; disabling takes it out again. Destruction is requested first and carried out in a flush,
 * where hooks run, then stored pointers are dropped, and memory goes last.
 */
#include "engine/loop/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
Engine* current = nullptr;
}

// One requested load. `staged` owns the new scene until the switch, and `op` is shared with the
// caller, who reads progress from it and can hold activation back.
struct Engine::PendingLoad {
    std::string name;
    int buildIndex;
    bool async;
    bool built = false;
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> staged;
};

Engine::Engine() : schedulerOwner(std::make_unique<Scheduler>()), scheduler(*schedulerOwner) {
    // Time and Input are static and outlive an engine, so each engine starts them afresh.
    Time::Reset();
    Input::Reset();
    active = std::make_unique<Scene>("Untitled", -1, true);
    persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
    templates = std::make_unique<Scene>("Templates", -1, false);
    current = this;
}

Engine::~Engine() {
    // Runs first, so that OnDisable and OnDestroy still find the scheduler, the systems and the
    // current engine. The root list is read again on each pass because a hook may change it.
    for (Scene* s : {active.get(), persistent.get()})
        while (!s->roots.empty()) DestroyNow(*s->roots.back());
    mainThread.reset();  // later posts from other threads are dropped
    pending.reset();
    templates.reset();
    systems.clear();
    Time::Reset();
    // The test keeps an older engine from clearing the pointer when a newer one has already taken
    // its place.
    if (current == this) current = nullptr;
}

// Needs a living engine; code that can run without one asks Exists first.
Engine& Engine::Current() { return *current; }
bool Engine::Exists() { return current != nullptr; }

// ---- frame ---------------------------------------------------------------------------------------

void Engine::RunFrames(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) Frame(frameTime);
}

void Engine::RunFor(float seconds, float frameTime) {
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!(frameTime > 0)) return;
    // The small subtraction absorbs rounding: a quotient of 10.00001 runs 10 frames instead of 11,
    // while 10.5 still rounds up to 11.
    int frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-4f));
    RunFrames(frames, frameTime);
}

namespace {
// The hook is static, so it belongs to no single engine and stays set when one is destroyed.
Engine::FrameHook& Hook() {
    static Engine::FrameHook hook;
    return hook;
}
}  // namespace

void Engine::SetFrameHook(FrameHook hook) {
    Hook() = std::move(hook);
}

void Engine::Frame(float realDelta) {
    // Called before the queued input is applied, so the hook can still read or replace the queue.
    // It receives the delta as passed in, before the cap below.
    if (Hook()) Hook()(realDelta);
    ++frameNumber;
    scheduler.SetFrame(frameNumber);
    ++Time::frameCount;

    // 1. Input.
    Input::BeginFrame();

    // 2. Clocks.
    float unscaled = std::isfinite(realDelta) && realDelta > 0 ? std::min(realDelta, Time::maximumDeltaTime) : 0;
    // A negative or non-finite scale is written back as 0, so scaled time stands still and cannot
    // run backwards.
    if (!std::isfinite(Time::timeScale) || Time::timeScale < 0) Time::timeScale = 0;
    float scaled = unscaled * Time::timeScale;
    Time::unscaledDeltaTime = unscaled;
    Time::deltaTime = scaled;
    scheduler.AdvanceClocks(scaled, unscaled);
    // The public clocks are copied from the scheduler's and not summed separately, so the two
    // cannot drift apart.
    Time::time = static_cast<float>(Scheduler::ScaledNow());
    Time::unscaledTime = static_cast<float>(Scheduler::RealNow());
    Time::realtimeSinceStartup = Time::unscaledTime;
    mainThread->RunPending();  // platform callbacks, on the frame loop

    // 3. Start.
    RunStarts();
    for (auto& s : systems) s->EarlyUpdate();

    // 4. Fixed steps.
    fixedAccumulator += scaled;
    RunFixedSteps();

    // 5. Update.
    updaters.Run(creationCounter, [](Component& c) { c.Update(); });

    // 6. Delayed calls, then timed tasks.
    scheduler.RunDelayedCalls();
    scheduler.RunFrameWaits();

    // 7. LateUpdate.
    lateUpdaters.Run(creationCounter, [](Component& c) { c.LateUpdate(); });

    // 8. Render, end-of-frame waits, destroys, scene switch.
    for (auto& s : systems) s->Render();
    scheduler.RunEndOfFrameWaits();
    // Destroys wait until after rendering, so an object destroyed with Destroy during Update still
    // exists for LateUpdate and Render of this frame.
    FlushDestroys();
    // Comes last, so the old scene finishes its frame and the Start calls of a new scene wait for
    // the next one.
    AdvanceLoad();
}

void Engine::RunStarts() {
    std::vector<Component*> batch;
    // The swap empties the queue before any hook runs, so a component enabled by a Start gets its
    // own Start in the next frame.
    batch.swap(startQueue);
    for (Component* c : batch) {
        // A component switched off before its Start is skipped here and queued again when next
        // enabled. Toggling can queue one twice, and `started` stops the second call.
        if (c->destroyed || c->started || !c->IsActiveAndEnabled()) continue;
        c->started = true;
        c->Start();
    }
}

void Engine::RunFixedSteps() {
    // The fallback matters because a step of zero or less would keep the loop below from ending.
    const double step = Time::fixedDeltaTime > 0 ? Time::fixedDeltaTime : 0.02;
    float frameDelta = Time::deltaTime;
    // Time left over carries to the next frame: with a step of 0.02 and 0.05 accumulated, two
    // steps run and 0.01 stays. The tolerance counts a sum just short of a step as whole, which
    // can leave a tiny negative rest that is set to 0 afterwards.
    while (fixedAccumulator + 1e-7 >= step) {
        fixedAccumulator -= step;
        Time::inFixedStep = true;
        // Fixed-step code reads the step as its delta; the frame's own delta is put back after the
        // loop for Update.
        Time::deltaTime = static_cast<float>(step);
        fixedUpdaters.Run(creationCounter, [](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems) s->FixedStep(static_cast<float>(step));
        scheduler.RunFixedStepWaits();
        Time::inFixedStep = false;
    }
    if (fixedAccumulator < 0) fixedAccumulator = 0;
    Time::deltaTime = frameDelta;
}

// ---- lifecycle -----------------------------------------------------------------------------------

void Engine::AwakeAndEnable(Component& c) {
    // Each hook may change the tree, so the flags are read again before each call.
    if (c.destroyed || !c.owner->activeInHierarchy) return;
    // The flag is set before the call, so an activation from inside Awake does not run it a second
    // time. On an inactive object Awake waits until the object first becomes active.
    if (!c.awakened) {
        c.awakened = true;
        c.Awake();
    }
    if (c.enabled && !c.enableCalled && !c.destroyed && c.owner->activeInHierarchy) {
        // Comes before OnEnable so that a hook which disables its own component finds it marked
        // and gets a matching OnDisable.
        MarkEnabled(c);
        c.OnEnable();
        if (!c.started) startQueue.push_back(&c);
    }
}

// Orders rise strictly, which keeps `componentOrders` sorted for the binary search in Unlist. It
// runs parallel to `components`, so both must grow together.
void Engine::Register(Component& c) {
    c.creationOrder = ++creationCounter;
    components.push_back(&c);
    componentOrders.push_back(c.creationOrder);
}

// An idle component counts as enabled but stays out of the walks until it stops being idle.
void Engine::MarkEnabled(Component& c) {
    c.enableCalled = true;
    if (!c.idle) JoinWalks(c);
}

void Engine::MarkDisabled(Component& c) {
    c.enableCalled = false;
    if (!c.idle) LeaveWalks(c);
}

// Reads the flag after it has changed, so it must be called once the new value is set.
void Engine::IdleChanged(Component& c) {
    if (c.idle)
        LeaveWalks(c);
    else
        JoinWalks(c);
}

void Engine::JoinWalks(Component& c) {
    const uint8_t hooks = c.FrameHooks();
    if (hooks & kFixedUpdateHook) fixedUpdaters.Add(c);
    if (hooks & kUpdateHook) updaters.Add(c);
    if (hooks & kLateUpdateHook) lateUpdaters.Add(c);
}

// Must see the same hook bits as JoinWalks did, or the component would stay listed in a walk it no
// longer belongs to.
void Engine::LeaveWalks(Component& c) {
    const uint8_t hooks = c.FrameHooks();
    if (hooks & kFixedUpdateHook) fixedUpdaters.Remove(c);
    if (hooks & kUpdateHook) updaters.Remove(c);
    if (hooks & kLateUpdateHook) lateUpdaters.Remove(c);
}

void Engine::OnComponentAttached(Component& c) {
    Register(c);
    AwakeAndEnable(c);
}

void Engine::WakeUp(std::vector<SceneObject*>& objects) {
    // Every component is registered before the first Awake, so a hook that searches the component
    // list finds the whole scene and not just the part already woken.
    for (SceneObject* o : objects)
        for (const auto& c : o->components) Register(*c);
    // Loops by index and reads the size each time, because a hook may add components to the object
    // being walked.
    for (SceneObject* o : objects)
        for (size_t i = 0; i < o->components.size(); ++i) AwakeAndEnable(*o->components[i]);
}

void Engine::Activate(SceneObject& root) {
    // Flags first, so that hooks see a consistent tree. The buffer is shared the way Deactivate's is:
    // an OnEnable may activate more.
    const size_t from = activating.size();
    SceneObject* p = root.Parent();
    // An object without a parent counts as having an active one, so its own flag alone decides.
    MarkActive(root, !p || p->activeInHierarchy, activating);
    const size_t to = activating.size();
    // Indexed because a nested activation can grow the buffer and move its storage, which would
    // break iterators.
    for (size_t k = from; k < to; ++k) {
        SceneObject* o = activating[k];
        for (size_t i = 0; i < o->components.size(); ++i) AwakeAndEnable(*o->components[i]);
    }
    activating.resize(from);
}

void Engine::MarkActive(SceneObject& o, bool parentActive, std::vector<SceneObject*>& woken) {
    bool now = parentActive && o.activeSelf;
    // When an object's state does not change, its children's states cannot either, so the descent
    // stops. A child switched off by its own flag thus keeps its whole branch asleep when the
    // parent wakes.
    if (now == o.activeInHierarchy) return;
    o.activeInHierarchy = now;
    if (now) woken.push_back(&o);
    for (const auto& child : o.children) MarkActive(*child, now, woken);
}

void Engine::MarkInactive(SceneObject& o, std::vector<SceneObject*>& stopped) {
    // Nothing below an inactive object is active, so the branch can be skipped.
    if (!o.activeInHierarchy) return;
    o.activeInHierarchy = false;
    stopped.push_back(&o);
    for (const auto& child : o.children) MarkInactive(*child, stopped);
}

void Engine::Deactivate(SceneObject& root) {
    // One buffer for every deactivation, so that a steady frame does not allocate. OnDisable may
    // deactivate more: each call works on its own stretch at the end of the buffer and trims it.
    const size_t from = deactivating.size();
    MarkInactive(root, deactivating);
    const size_t to = deactivating.size();
    for (size_t k = from; k < to; ++k) {
        SceneObject* o = deactivating[k];
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.enableCalled) {
                // The mark is cleared before the hook, so a nested disable from OnDisable does not
                // call it again.
                MarkDisabled(c);
                c.OnDisable();
            }
            // Outside the test above, so tasks of a component that was already disabled stop as
            // well.
            scheduler.StopAll(c);
        }
    }
    deactivating.resize(from);
}

// `enabled` must be set before this call, because AwakeAndEnable tests it.
void Engine::EnableComponent(Component& c) { AwakeAndEnable(c); }

void Engine::DisableComponent(Component& c) {
    if (c.enableCalled) {
        MarkDisabled(c);
        c.OnDisable();
    }
    scheduler.StopAll(c);
}

// ---- destruction ---------------------------------------------------------------------------------

void Engine::RequestDestroy(SceneObject& o) {
    // The mark covers the whole subtree at once, so a later request for a descendant is ignored:
    // it goes with this object.
    if (o.destroyPending) return;
    std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
        x.destroyPending = true;
        for (const auto& child : x.children) mark(*child);
    };
    mark(o);
    // The handle is stored next to the pointer so that the flush can tell whether the object still
    // exists without touching the pointer.
    destroyQueue.push_back(o.handle);
    destroyObjects.push_back(&o);
}

void Engine::RequestDestroy(Component& c) {
    if (c.destroyed) return;
    componentDestroyQueue.push_back(&c);
}

void Engine::TearDown(SceneObject& o) {
    std::vector<SceneObject*> all;
    o.CollectDepthFirst(all);
    // OnDisable runs across the whole subtree before the first OnDestroy, so no OnDestroy meets a
    // relative that is still enabled from before.
    for (SceneObject* x : all) {
        x->destroyPending = true;
        for (const auto& c : x->components) {
            if (c->destroyed) continue;
            if (c->enableCalled) {
                MarkDisabled(*c);
                c->OnDisable();
            }
        }
    }
    for (SceneObject* x : all)
        for (const auto& c : x->components) {
            if (c->destroyed) continue;
            // A component that never awoke gets no OnDestroy, which keeps the two hooks paired.
            if (c->awakened) c->OnDestroy();
            c->destroyed = true;
            scheduler.Forget(*c);
            unlisting.push_back(c.get());
        }
    for (SceneObject* x : all) x->tornDown = true;
}

// Removal leaves a null hole in place of the entry, so the other indices hold and nothing shifts
// for each component. The order number stays behind to keep the search array sorted.
void Engine::Unlist() {
    for (Component* c : unlisting) {
        auto at = std::lower_bound(componentOrders.begin(), componentOrders.end(), c->creationOrder);
        auto i = static_cast<size_t>(at - componentOrders.begin());
        if (at == componentOrders.end() || components[i] != c) continue;  // never listed
        components[i] = nullptr;
        ++componentHoles;
    }
    unlisting.clear();
    // Compacts once at least a quarter of the entries are holes: of 100 entries, 24 holes are left
    // alone and 25 start it. Both arrays are packed together, in the same order.
    if (componentHoles == 0 || componentHoles * 4 < components.size()) return;
    size_t kept = 0;
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i]) {
            components[kept] = components[i];
            componentOrders[kept] = componentOrders[i];
            ++kept;
        }
    components.resize(kept);
    componentOrders.resize(kept);
    componentHoles = 0;
}

void Engine::FlushDestroys() {
    // Hooks may request more destroys, and another round takes those. After eight rounds the rest
    // waits for the next flush, so hooks that keep destroying cannot hang the frame.
    for (int round = 0; round < 8 && (!destroyObjects.empty() || !componentDestroyQueue.empty()); ++round) {
        std::vector<SceneObject*> objects;
        std::vector<HandleTable::Id> ids;
        objects.swap(destroyObjects);
        ids.swap(destroyQueue);
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue);

        // An object can be queued along with an ancestor requested later, and `tornDown` keeps its
        // hooks from running twice. The handle is tested first, since the pointer may already be
        // dead.
        for (size_t i = 0; i < objects.size(); ++i)
            if (HandleTable::IsAlive(ids[i]) && !objects[i]->tornDown) TearDown(*objects[i]);
        for (Component* c : comps) {
            if (c->destroyed) continue;
            if (c->enableCalled) {
                MarkDisabled(*c);
                c->OnDisable();
            }
            if (c->awakened) c->OnDestroy();
            c->destroyed = true;
            scheduler.Forget(*c);
            unlisting.push_back(c);
        }
        // Forget the pointers before the memory goes (the walks lost them at OnDisable).
        if (!unlisting.empty()) {
            Unlist();
            // Components destroyed before their Start are still queued and would be left as
            // dangling pointers.
            std::erase_if(startQueue, [](Component* c) { return c->destroyed; });
        }
        // Single components go before whole objects, because `owner` is read here and must still
        // exist.
        for (Component* c : comps) {
            auto& list = c->owner->components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (size_t i = 0; i < objects.size(); ++i) {
            // Checked again, as removing an earlier object in this loop also frees its
            // descendants, which may have entries of their own.
            if (!HandleTable::IsAlive(ids[i])) continue;
            SceneObject* o = objects[i];
            SceneObject* parent = o->Parent();
            if (parent && parent->tornDown) continue;  // goes with its parent
            if (parent)
                std::erase_if(parent->children, [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
            else
                o->scene->TakeRoot(*o).reset();
        }
    }
}

// The flush carries out every other waiting request too, not just this one.
void Engine::DestroyNow(SceneObject& o) {
    RequestDestroy(o);
    FlushDestroys();
}

// ---- scenes --------------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    // Registering a known name swaps the builder in place, so its build index, which is its
    // position in the list, does not change.
    for (auto& [n, b] : sceneRegistry)
        if (n == name) {
            b = std::move(builder);
            return;
        }
    sceneRegistry.emplace_back(name, std::move(builder));
}

std::string Engine::SceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
    return sceneRegistry[static_cast<size_t>(buildIndex)].first;
}

std::shared_ptr<AsyncOperation> Engine::LoadScene(const std::string& name, bool async) {
    for (size_t i = 0; i < sceneRegistry.size(); ++i)
        if (sceneRegistry[i].first == name) return LoadScene(static_cast<int>(i), async);
    // A failed load still returns an operation, marked as failed, so callers need no null test.
    auto op = std::make_shared<AsyncOperation>();
    op->failed = true;
    Log::Error("cannot load scene \"" + name + "\": there is no scene of that name; the current scene stays");
    return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadScene(int buildIndex, bool async) {
    auto op = std::make_shared<AsyncOperation>();
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        op->failed = true;
        Log::Error("cannot load scene of build index " + std::to_string(buildIndex) + ": there are " +
                   std::to_string(SceneCount()) + " scenes; the current scene stays");
        return op;
    }
    // One load waits at a time and the latest request wins. The replaced operation is marked as
    // failed so that its holder can tell it will not finish, and a scene already staged for it is
    // dropped.
    if (pending) {
        Log::Warning("scene load of \"" + pending->name + "\" replaced by \"" + SceneName(buildIndex) + "\"");
        pending->op->failed = true;
    }
    pending = std::make_unique<PendingLoad>();
    pending->name = SceneName(buildIndex);
    pending->buildIndex = buildIndex;
    pending->async = async;
    pending->op = op;
    return op;
}

void Engine::AdvanceLoad() {
    if (!pending) return;
    PendingLoad& p = *pending;
    if (!p.built) {
        p.staged = std::make_unique<Scene>(p.name, p.buildIndex, false);
        // The builder fills a scene apart from the active one, which stays in use until the
        // switch.
        sceneRegistry[static_cast<size_t>(p.buildIndex)].second(*p.staged);
        p.built = true;
        p.op->progress = 0.9f;
        if (p.async) return;  // activation no earlier than the next frame, so 0.9 is seen
    }
    // A load held back by the caller is looked at again each frame and stays at 0.9 until
    // activation is allowed.
    if (!p.op->allowSceneActivation) return;
    SwitchScene();
}

void Engine::SwitchScene() {
    // Taken out first, so a LoadScene called by a hook during the switch starts a new request and
    // does not replace this one.
    std::unique_ptr<PendingLoad> p = std::move(pending);
    while (!active->roots.empty()) DestroyNow(*active->roots.back());
    // Systems hear of the switch when the old objects are gone and before any new one wakes.
    for (auto& s : systems) s->OnSceneSwitch();
    active = std::move(p->staged);
    active->live = true;
    std::vector<SceneObject*> objects;
    for (const auto& r : active->roots) r->CollectDepthFirst(objects);
    WakeUp(objects);
    // Reported as done after the new scene's Awake and OnEnable calls, but before its Start calls.
    p->op->progress = 1;
    p->op->isDone = true;
}

void Engine::RegisterResource(const std::string& name, std::function<void(SceneObject&)> builder) {
    resourceBuilders[name] = std::move(builder);
}

SceneObject* Engine::LoadResource(const std::string& name) {
    if (auto it = resources.find(name); it != resources.end() && HandleTable::IsAlive(it->second->Handle()))
        return it->second;
    auto b = resourceBuilders.find(name);
    if (b == resourceBuilders.end()) {
        Log::Error("no resource named \"" + name + "\"");
        return nullptr;
    }
    // The object lives in the templates scene, so a scene switch, which clears the active one,
    // leaves it in place.
    SceneObject& root = templates->CreateObject(name);
    b->second(root);
    resources[name] = &root;
    return &root;
}

// ---- free functions ------------------------------------------------------------------------------

void Destroy(SceneObject& object) { Engine::Current().RequestDestroy(object); }
// Both overloads just queue the request; the hooks run and the memory goes at the next flush.
void Destroy(Component& component) { Engine::Current().RequestDestroy(component); }

// Moves the whole tree that holds the object, since scenes own roots. Ownership passes from one
// scene to the other without a copy, so pointers into the tree stay good.
void DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    Engine& e = Engine::Current();
    if (&root->GetScene() == &e.PersistentScene()) return;
    root->GetTransform().SetParent(nullptr);
    auto owned = root->GetScene().TakeRoot(*root);
    if (owned) e.PersistentScene().AddRoot(std::move(owned));
}

namespace {
SceneObject* FindIn(const Scene& s, std::string_view tag, bool byTag) {
    std::vector<SceneObject*> all;
    for (const auto& r : s.Roots()) {
        all.clear();
        // Depth first, active objects only.
        std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& o) -> SceneObject* {
            // An object that is inactive or waiting to be destroyed hides its whole subtree from
            // the search.
            if (!o.ActiveInHierarchy() || o.IsDestroyPending()) return nullptr;
            // A parent is tested before its children and roots in list order, so the first match
            // in that order wins when several share a tag or name.
            if (byTag ? o.tag == tag : o.name == tag) return &o;
            for (const auto& c : o.Children())
                if (SceneObject* f = walk(*c)) return f;
            return nullptr;
        };
        if (SceneObject* f = walk(*r)) return f;
    }
    return nullptr;
}
}  // namespace

SceneObject* FindWithTag(std::string_view tag) {
    Engine& e = Engine::Current();
    // The active scene is searched first, so its object wins over a persistent one with the same
    // tag.
    if (SceneObject* o = FindIn(e.ActiveScene(), tag, true)) return o;
    return FindIn(e.PersistentScene(), tag, true);
}

SceneObject* FindObject(std::string_view name) {
    Engine& e = Engine::Current();
    if (SceneObject* o = FindIn(e.ActiveScene(), name, false)) return o;
    return FindIn(e.PersistentScene(), name, false);
}

}  // namespace engine
