/*
 * Connects a component to the engine around it: enabling and idling are passed to Engine, timed
 * tasks and delayed calls to Scheduler, and named operations are looked up in a table kept per
 * type. A component holds one handle slot from construction to destruction, which is how weak
 * handles notice that it has gone.
 */
#include "engine/scene/Component.h"

#include <map>
#include <mutex>
#include <string>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

HandleTable::Id HandleOf(const Component* c) { return c ? c->Handle() : HandleTable::Id{}; }

Component::Component() : handle(HandleTable::Acquire()) {}
Component::~Component() { HandleTable::Release(handle); }

Transform& Component::GetTransform() const { return owner->GetTransform(); }

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && owner && owner->ActiveInHierarchy() && !owner->IsDestroyPending();
}

void Component::SetEnabled(bool e) {
    if (enabled == e) return;
    enabled = e;
    // Outside a live scene, or with no engine, only the flag changes and no hook is asked for.
    if (!owner || !owner->GetScene().IsLive() || !Engine::Exists()) return;
    if (e)
        Engine::Current().EnableComponent(*this);
    else
        Engine::Current().DisableComponent(*this);
}

void Component::SetIdle(bool i) {
    if (idle == i) return;
    idle = i;
    // The engine hears of idling only between OnEnable and OnDisable; at other times the flag
    // alone is kept.
    if (enableCalled && Engine::Exists()) Engine::Current().IdleChanged(*this);
}

TaskHandle Component::StartTask(TimedTask task) {
    if (!IsActiveAndEnabled()) {
        Log::Warning(std::string("a timed task cannot start on the inactive ") + TypeName() + " of \"" +
                     (owner ? owner->name : std::string("?")) + "\"");
        return {};
    }
    return Scheduler::Current().Start(*this, std::move(task));
}
void Component::StopTask(TaskHandle h) {
    if (h) Scheduler::Current().Stop(h);
}
void Component::StopAllTasks() { Scheduler::Current().StopAll(*this); }

void Component::Invoke(std::string_view operation, float delay) {
    Scheduler::Current().Invoke(*this, operation, delay, 0, false);
}
void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    Scheduler::Current().Invoke(*this, operation, delay, rate, true);
}
void Component::CancelInvoke() { Scheduler::Current().CancelInvoke(*this, {}); }
void Component::CancelInvoke(std::string_view operation) { Scheduler::Current().CancelInvoke(*this, operation); }
bool Component::IsInvoking(std::string_view operation) const {
    return Scheduler::Current().IsInvoking(*this, operation);
}

namespace {
// The first instance of a concrete type to ask fills the table for all later ones, so
// DeclareOperations must not depend on the state of one instance. Map nodes stay in place, so a
// returned reference survives the adding of other types.
const Operations& OperationsOf(Component& c) {
    static std::map<std::type_index, Operations> cache;
    auto key = std::type_index(typeid(c));
    auto it = cache.find(key);
    if (it == cache.end()) {
        Operations ops;
        c.DeclareOperations(ops);
        it = cache.emplace(key, std::move(ops)).first;
    }
    return it->second;
}
}  // namespace

const Operations::Entry* Operations::Find(std::string_view name) const {
    for (const auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

bool Component::HasOperation(std::string_view operation) const {
    return OperationsOf(const_cast<Component&>(*this)).Find(operation) != nullptr;
}

bool Component::CallOperation(std::string_view operation) {
    const Operations::Entry* e = OperationsOf(*this).Find(operation);
    if (!e) {
        Log::Error(std::string(TypeName()) + " has no operation \"" + std::string(operation) + "\"");
        return false;
    }
    // The stored function casts the component and the untyped member pointer back to the class
    // that Add was given.
    e->call(*this, e->member.get());
    return true;
}

}  // namespace engine
