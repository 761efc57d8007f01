#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneMemory.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
class Operations;
class TimedTask;

/// Identifies a running timed task of a component.
struct TaskHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TaskHandle&) const = default;
};

/// Which of the per-frame hooks a component type overrides: the frame loop walks only those.
enum FrameHook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };

/// The hooks among FixedUpdate / Update / LateUpdate that a class declares itself or inherits from a
/// class other than Component: a hook left as Component's keeps the member pointer's class.
template <class Fixed, class Frame, class Late, class Base>
constexpr uint8_t FrameHooksOf() {
    using Plain = void (Base::*)();
    return static_cast<uint8_t>((std::is_same_v<Fixed, Plain> ? 0 : kFixedUpdateHook) |
                                (std::is_same_v<Frame, Plain> ? 0 : kUpdateHook) |
                                (std::is_same_v<Late, Plain> ? 0 : kLateUpdateHook));
}

/// Which trigger callbacks a component type overrides: the trigger tracker calls only those.
enum TriggerHook : uint8_t { kTriggerEnterHook = 1, kTriggerStayHook = 2, kTriggerExitHook = 4 };

/// The trigger callbacks a class declares itself or inherits from a class other than Component.
template <class Enter, class Stay, class Exit, class Base>
constexpr uint8_t TriggerHooksOf() {
    using Plain = void (Base::*)(Collider2D&);
    return static_cast<uint8_t>((std::is_same_v<Enter, Plain> ? 0 : kTriggerEnterHook) |
                                (std::is_same_v<Stay, Plain> ? 0 : kTriggerStayHook) |
                                (std::is_same_v<Exit, Plain> ? 0 : kTriggerExitHook));
}

/// Declares the boiler-plate every concrete component needs; put it first in the class body.
#define FORTRESS_COMPONENT(Type)                                                                    \
public:                                                                                             \
    const char* TypeName() const override { return #Type; }                                        \
    std::unique_ptr<::engine::Component> CreateEmpty() const override { return std::make_unique<Type>(); } \
    uint8_t FrameHooks() const override {                                                           \
        return ::engine::FrameHooksOf<decltype(&Type::FixedUpdate), decltype(&Type::Update),         \
                                      decltype(&Type::LateUpdate), ::engine::Component>();          \
    }                                                                                               \
    uint8_t TriggerHooks() const override {                                                         \
        return ::engine::TriggerHooksOf<decltype(&Type::OnTriggerEnter2D),                          \
                                        decltype(&Type::OnTriggerStay2D),                           \
                                        decltype(&Type::OnTriggerExit2D), ::engine::Component>();   \
    }                                                                                               \
                                                                                                    \
private:

/// A behaviour attached to one SceneObject. The engine calls its hooks in a fixed order
/// (see docs/architecture.md): Awake and OnEnable at creation, Start before the first frame it
/// takes part in, then FixedUpdate / Update / LateUpdate every frame while enabled and active.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    FORTRESS_SCENE_MEMORY

    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> CreateEmpty() const = 0;
    /// The FrameHook bits of the concrete type (FORTRESS_COMPONENT writes it).
    virtual uint8_t FrameHooks() const = 0;
    /// The TriggerHook bits of the concrete type (FORTRESS_COMPONENT writes it).
    virtual uint8_t TriggerHooks() const = 0;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    /// Designer fields, listed once (copying, data files, debug printing).
    virtual void VisitFields(FieldVisitor& /*v*/) {}
    /// Operations callable by name (delayed calls, animation events, buttons).
    virtual void DeclareOperations(Operations& /*ops*/) {}
    /// A float that animation clips may drive ("color.a", "alpha", a bone's "armL.angle"), or null when
    /// this component has none of that name. Animators keep the pointer while the component lives, so
    /// it must stay valid that long. This is how clips reach render and UI state without the animation
    /// code knowing those classes.
    virtual float* AnimatableFloat(std::string_view /*property*/) { return nullptr; }

    SceneObject& Object() const { return *owner; }
    Transform& GetTransform() const;
    bool Enabled() const { return enabled; }
    void SetEnabled(bool e);
    /// Enabled, on an active object, and not being destroyed.
    bool IsActiveAndEnabled() const;
    HandleTable::Id Handle() const { return handle; }
    bool HasStarted() const { return started; }
    /// Destroyed, waiting to leave its object at the end of the frame.
    bool IsDestroyed() const { return destroyed; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Whether the component sits out the frame hooks while staying enabled (see `SetIdle`).
    bool IsIdle() const { return idle; }

    // Timed tasks (coroutines owned by this component).
    TaskHandle StartTask(TimedTask task);
    void StopTask(TaskHandle handle);
    void StopAllTasks();

    // Delayed calls of this component's named operations, in scaled seconds.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    /// Calls a declared operation; false (and an error line) when there is none of that name.
    bool CallOperation(std::string_view operation);
    bool HasOperation(std::string_view operation) const;

protected:
    /// Takes the component out of the FixedUpdate / Update / LateUpdate walks (true) or puts it back
    /// (false) while it stays enabled: for a component that knows its hooks would do nothing until
    /// something wakes it, so that a frame does not touch it meanwhile.
    void SetIdle(bool idle);

private:
    friend class SceneObject;
    friend class Engine;
    friend class Instantiator;
    friend class FrameWalk;
    SceneObject* owner = nullptr;
    HandleTable::Id handle;
    uint64_t creationOrder = 0;
    bool enabled = true;
    bool awakened = false;
    bool enableCalled = false;  // OnEnable ran without a matching OnDisable
    bool started = false;
    bool destroyed = false;
    bool idle = false;
};

/// The named operations of one component type.
class Operations {
public:
    using Fn = void (*)(Component&, void* member);
    template <class T>
    void Add(const char* name, void (T::*member)()) {
        entries.push_back({name, [](Component& c, void* m) {
                               auto fn = *static_cast<void (T::**)()>(m);
                               (static_cast<T&>(c).*fn)();
                           },
                           std::make_shared<void (T::*)()>(member)});
    }
    struct Entry {
        std::string name;
        Fn call;
        std::shared_ptr<void> member;
    };
    const Entry* Find(std::string_view name) const;

private:
    std::vector<Entry> entries;
};

}  // namespace engine
