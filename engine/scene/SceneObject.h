#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class ObjectBinding;

/// A node of the scene graph: name, tag, layer, active flag, transform and components.
/// Owned by its scene (roots) or by its parent (children). Create objects through a Scene or
/// `Instantiate`; remove them with `Destroy`, which takes effect at the end of the frame.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    FORTRESS_SCENE_MEMORY

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    /// Marked by the object pool on its copies: timed removal deactivates them instead of destroying.
    bool isPooled = false;
    /// Hidden from debug listings.
    bool hideInHierarchy = false;
    /// The physics world's record of this object's bodies and colliders (owned by the world; null
    /// while it has none registered).
    ObjectBinding* physicsBinding = nullptr;

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }
    HandleTable::Id Handle() const { return handle; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Adds a component; on a live active object its Awake and OnEnable run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Calls `f(T&)` for each live component of type `T` on this object, in order, without making a
    /// list (for code that runs every frame).
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        for (const auto& c : components)
            if (!c->destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
    }
    /// The same, appended to `out` (for code that runs every frame and keeps its buffer).
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    /// The TriggerHook bits of every component this object has had: where a bit is clear, no
    /// component here can hear that trigger callback, and the trigger tracker skips the object.
    uint8_t TriggerListeners() const { return triggerListeners; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children; }
    SceneObject* Parent() const;

    /// Creates a child object (a convenience for builders).
    SceneObject& CreateChild(std::string childName);

private:
    friend class Scene;
    friend class Transform;
    friend class Engine;
    friend class Instantiator;
    friend class TransformChanges;
    void Attach(std::unique_ptr<Component> c);
    /// Takes a component into the list (Attach and copies go through here).
    void Hold(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void CollectDepthFirst(std::vector<SceneObject*>& out);
    void AssignScene(Scene& s);

    Scene* scene;
    HandleTable::Id handle;
    Transform transform;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
    bool pendingSync = false;
    bool tornDown = false;
    uint8_t triggerListeners = 0;
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<SceneObject>> children;
};

// ---- template definitions -------------------------------------------------------------------

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : components)
        if (!c->destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components)
        if (!c->destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class T>
void SceneObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return;
    for (const auto& c : components)
        if (!c->destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : children) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->Parent())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

template <class F>
void TransformChanges::Drain(F&& f) {
    auto& pending = Pending();
    // f may move objects again; those land in a fresh list for the next drain.
    std::vector<SceneObject*> batch;
    batch.swap(pending);
    for (SceneObject* o : batch) {
        o->pendingSync = false;
        f(*o);
    }
    batch.clear();
    if (pending.empty()) pending.swap(batch);  // keep the capacity
}

template <class T>
void Ref<T>::Set(T* p) {
    ptr = p;
    if (!p) {
        id = {};
        return;
    }
    if constexpr (std::is_base_of_v<SceneObject, T>) {
        id = p->Handle();
    } else {
        Component* c = nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            c = p;
        else
            c = dynamic_cast<Component*>(p);
        id = c ? c->Handle() : HandleTable::Id{};
        if (!c) ptr = nullptr;
    }
}

template <class T>
RefTarget Ref<T>::Pointee() const {
    if (!ptr) return {};
    if constexpr (std::is_base_of_v<SceneObject, T>)
        return {ptr, nullptr};
    else if constexpr (std::is_base_of_v<Component, T>)
        return {nullptr, ptr};
    else
        return {nullptr, dynamic_cast<Component*>(ptr)};
}

template <class T>
void Ref<T>::Rebind(RefTarget t) {
    if constexpr (std::is_base_of_v<SceneObject, T>) {
        Set(t.object ? static_cast<T*>(t.object) : nullptr);
    } else {
        Set(t.component ? dynamic_cast<T*>(t.component) : nullptr);
    }
}

}  // namespace engine
