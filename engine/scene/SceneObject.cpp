/*
 * Keeps an object's place in the tree, its components and its active state in step. Components
 * enter through Hold, and Attach also reports them to the engine when the scene is live. A change
 * of activity goes through RefreshActive, which either rewrites the flags itself or leaves the
 * work to the engine.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

HandleTable::Id HandleOf(const SceneObject* o) { return o ? o->Handle() : HandleTable::Id{}; }

SceneObject::SceneObject(Scene& s, std::string n)
    : name(std::move(n)), scene(&s), handle(HandleTable::Acquire()), transform(*this) {}

SceneObject::~SceneObject() {
    // The pending list holds raw pointers; the flag spares objects that are not listed the linear
    // search.
    if (pendingSync) std::erase(TransformChanges::Pending(), this);
    HandleTable::Release(handle);
}

SceneObject* SceneObject::Parent() const {
    Transform* p = transform.Parent();
    return p ? &p->Object() : nullptr;
}

SceneObject& SceneObject::CreateChild(std::string childName) {
    auto child = std::make_unique<SceneObject>(*scene, std::move(childName));
    SceneObject& ref = *child;
    child->transform.parent = &transform;
    child->transform.UnquietAbove();
    child->activeInHierarchy = activeInHierarchy;
    children.push_back(std::move(child));
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    c->owner = this;
    Component& ref = *c;
    Hold(std::move(c));
    // Reported last, when the component has its owner and is already in the list.
    if (scene->IsLive() && Engine::Exists()) Engine::Current().OnComponentAttached(ref);
}

void SceneObject::Hold(std::unique_ptr<Component> c) {
    triggerListeners |= c->TriggerHooks();
    components.push_back(std::move(c));
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    SceneObject* p = Parent();
    bool parentActive = !p || p->activeInHierarchy;
    bool nowActive = parentActive && active;
    // Under an inactive parent only activeSelf changes: the object stays inactive until that
    // parent is activated.
    if (nowActive == activeInHierarchy) return;
    RefreshActive(parentActive);
}

void SceneObject::RefreshActive(bool parentActive) {
    bool nowActive = parentActive && activeSelf;
    // Also ends the walk down: a child switched off by itself stays inactive, so nothing below it
    // changes.
    if (nowActive == activeInHierarchy) return;
    bool live = scene->IsLive() && Engine::Exists();
    if (!live) {
        // Not running: just keep the flags right down the tree.
        activeInHierarchy = nowActive;
        for (const auto& child : children) child->RefreshActive(nowActive);
        return;
    }
    if (nowActive)
        Engine::Current().Activate(*this);
    else
        Engine::Current().Deactivate(*this);
}

void SceneObject::CollectDepthFirst(std::vector<SceneObject*>& out) {
    // Parents come before their children, so Instantiate can work out each activity flag from a
    // parent already done.
    out.push_back(this);
    for (const auto& child : children) child->CollectDepthFirst(out);
}

void SceneObject::AssignScene(Scene& s) {
    scene = &s;
    for (const auto& child : children) child->AssignScene(s);
}

}  // namespace engine
