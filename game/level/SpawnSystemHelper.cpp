/*
 * Keeps one set of copies per template, keyed by the template's handle index, and hands them out
 * in a ring. Static requests to get, preload or unload go through Registered, which logs an error
 * when no instance is set, and then on to the instance's own methods. Start fills the sets from
 * two parallel lists, and PreloadObject can add to them later. Adding or erasing a set clears the
 * cached lastPool, so NextObject looks the set up again.
 */
#include "game/level/SpawnSystemHelper.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/loop/Engine.h"

namespace game {

using engine::Log;
using engine::SceneObject;

void SpawnSystemHelper::Awake() {
    if (instance && instance.Get() != this)
        Log::Warning("Orb_SpawnSystem: There should only be one instance of Orb_SpawnSystem per Scene!");
    // The newest instance takes over even after the warning, so static calls then reach its pools
    // and not the earlier one's.
    instance = this;
}

void SpawnSystemHelper::OnDestroy() {
    // Only the registered instance clears the reference; an older duplicate being destroyed must
    // not unregister the one that replaced it.
    if (instance.Get() == this) instance = nullptr;
}

void SpawnSystemHelper::Start() {
    allObjectsLoaded = false;
    if (objectsToPreloadTimes.size() < objectsToPreload.size())
        Log::Error("SpawnSystemHelper: " + std::to_string(objectsToPreload.size()) +
                   " templates to preload but " + std::to_string(objectsToPreloadTimes.size()) +
                   " counts; templates without a count are not pooled");
    // Stops at the shorter list: with 3 templates and 2 counts, the first two are pooled and the
    // third is skipped.
    for (size_t i = 0; i < objectsToPreload.size() && i < objectsToPreloadTimes.size(); ++i)
        addObjectToPool(objectsToPreload[i].Get(), objectsToPreloadTimes[i]);
    allObjectsLoaded = true;
}

SpawnSystemHelper* SpawnSystemHelper::Registered(const char* operation) {
    SpawnSystemHelper* pool = instance.Get();
    if (!pool)
        Log::Error(std::string("SpawnSystemHelper.") + operation + ": there is no object pool in this scene");
    return pool;
}

SceneObject* SpawnSystemHelper::GetNextObject(const SceneObject* sourceObj, bool activateObject) {
    SpawnSystemHelper* pool = Registered("GetNextObject");
    return pool ? pool->NextObject(sourceObj, activateObject) : nullptr;
}

void SpawnSystemHelper::PreloadObject(const SceneObject* sourceObj, int poolSize) {
    if (SpawnSystemHelper* pool = Registered("PreloadObject")) pool->addObjectToPool(sourceObj, poolSize);
}

void SpawnSystemHelper::UnloadObjects(const SceneObject* sourceObj) {
    if (SpawnSystemHelper* pool = Registered("UnloadObjects")) pool->removeObjectsFromPool(sourceObj);
}

bool SpawnSystemHelper::AllObjectsLoaded() {
    SpawnSystemHelper* pool = instance.Get();
    return pool && pool->allObjectsLoaded;
}

SceneObject& SpawnSystemHelper::MakeCopy(const SceneObject& source) {
    SceneObject& copy = engine::Instantiate(source, {0, 100, 0}, source.GetTransform().LocalRotation());
    copy.SetActive(false);
    copy.isPooled = true;
    copy.hideInHierarchy = hideObjectsInHierarchy;
    return copy;
}

void SpawnSystemHelper::addObjectToPool(const SceneObject* sourceObject, int number) {
    if (!sourceObject) {
        Log::Error("SpawnSystemHelper: an empty template cannot be pooled");
        return;
    }
    lastPool = nullptr;  // the map may rehash
    // A template already known keeps its set and cursor, and the new copies join the end. A count
    // of 0 still creates the set, so NextObject then reports no copies instead of a missing
    // preload.
    Pool& p = pools[KeyOf(*sourceObject)];
    p.source = const_cast<SceneObject*>(sourceObject);
    for (int i = 0; i < number; ++i) p.copies.emplace_back(&MakeCopy(*sourceObject));
}

SceneObject* SpawnSystemHelper::NextObject(const SceneObject* sourceObj, bool activateObject) {
    if (!sourceObj) {
        Log::Error("[Orb_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: (no template)");
        return nullptr;
    }
    uint32_t key = KeyOf(*sourceObj);
    // Repeated requests for one template skip the map lookup; the key is compared only while
    // lastPool is set.
    if (!lastPool || lastKey != key) {
        auto it = pools.find(key);
        if (it == pools.end()) {
            Log::Error("[Orb_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: " +
                       sourceObj->name + " (ID:" + std::to_string(key) + ")");
            return nullptr;
        }
        lastKey = key;
        lastPool = &it->second;
    }
    Pool& p = *lastPool;
    if (p.copies.empty()) {
        Log::Error("SpawnSystemHelper: " + sourceObj->name +
                   " was preloaded with no copies; nothing to hand out");
        return nullptr;
    }
    int index = p.cursor;
    // The cursor moves on before the copy is checked. With 3 copies the indices run 0, 1, 2, 0, so
    // the fourth request gets the first copy again, even if it is still active.
    p.cursor = p.cursor + 1 >= static_cast<int>(p.copies.size()) ? 0 : p.cursor + 1;
    engine::Ref<SceneObject>& slot = p.copies[static_cast<size_t>(index)];
    if (!slot || slot->IsDestroyPending()) {
        // Pooled copies are meant to be deactivated, never destroyed; keep the rotation whole.
        Log::Error("SpawnSystemHelper: a pooled copy of " + sourceObj->name +
                   " was destroyed; making a new one");
        // The replacement takes the same slot, so the set's size and order stay as they were.
        slot = &MakeCopy(*sourceObj);
    }
    SceneObject* copy = slot.Get();
    // With false, the copy is returned in whatever active state it already has.
    if (activateObject) copy->SetActive(true);
    return copy;
}

void SpawnSystemHelper::removeObjectsFromPool(const SceneObject* sourceObject) {
    if (!sourceObject) return;
    uint32_t key = KeyOf(*sourceObject);
    auto it = pools.find(key);
    if (it == pools.end()) {
        Log::Warning("[Orb_SpawnSystem.removeObjectsFromPool()] There aren't any preloaded object for: " +
                     sourceObject->name + " (ID:" + std::to_string(key) + ")");
        return;
    }
    auto& copies = it->second.copies;
    while (!copies.empty()) {
        // Copies already handed out are destroyed too; slots whose object is gone are just
        // dropped.
        if (SceneObject* c = copies.back().Get()) engine::Destroy(*c);
        copies.pop_back();
    }
    pools.erase(it);
    // The erased set may be the cached one, and lastPool would then point at freed memory.
    lastPool = nullptr;
}

}  // namespace game
