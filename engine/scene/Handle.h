#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class SceneObject;
class Component;

/// Generation-checked slots behind every weak handle. An object takes a slot at creation and
/// releases it when destroyed; the generation then moves on, so old handles read as gone.
class HandleTable {
  public:
    struct Id {
        uint32_t index = 0;  // 0 is the empty handle
        uint32_t generation = 0;
    };
    static Id Acquire();
    static void Release(Id id);
    static bool IsAlive(Id id) {
        return id.index != 0 && id.index < generationOf.size() && generationOf[id.index] == id.generation;
    }

  private:
    // Plain static members rather than function-local statics: every handle check reads them.
    static inline std::vector<uint32_t> generationOf{0};
    static inline std::vector<uint32_t> freeSlots;
};

/// What a handle points at, untyped: an object or a component. Used to remap references when copying.
struct RefTarget {
    SceneObject* object = nullptr;
    Component* component = nullptr;
    bool operator==(const RefTarget&) const = default;
};

/// Untyped part of `Ref<T>`; the field visitors work on this.
class RefBase {
  public:
    virtual ~RefBase() = default;
    bool IsAlive() const { return HandleTable::IsAlive(id); }
    RefTarget Target() const { return IsAlive() ? Pointee() : RefTarget{}; }
    /// Points this handle at `t` if `t` is (or carries) the handle's type; otherwise empties it.
    virtual void Rebind(RefTarget t) = 0;
    void Reset() { Rebind({}); }

  protected:
    RefBase() = default;
    RefBase(const RefBase&) = default;
    RefBase& operator=(const RefBase&) = default;
    /// What the handle was pointed at, untyped (worked out when asked: copies and data files ask,
    /// frames do not, and a handle is read every frame, so it stays small).
    virtual RefTarget Pointee() const = 0;
    HandleTable::Id id;
};

HandleTable::Id HandleOf(const SceneObject* o);
HandleTable::Id HandleOf(const Component* c);

/// A weak handle: reads as empty once its target has been destroyed, never dangles.
/// `T` is `SceneObject`, a component type or an interface that components implement.
template <class T>
class Ref final : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) { Set(p); }   // NOLINT: a handle is made from a pointer implicitly
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }

    T* Get() const { return IsAlive() ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

    void Rebind(RefTarget t) override;

  private:
    RefTarget Pointee() const override;
    void Set(T* p);
    T* ptr = nullptr;
};

}  // namespace engine
