#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace game {

/// The object pool: ready-made copies of short-lived objects (effects, bullets, floating texts),
/// made before the level's first frame and handed out in strict rotation, in constant time and
/// without allocating. Copies are marked as pooled, so timed removal deactivates them instead of
/// destroying them. One per scene.
class SpawnSystemHelper : public engine::Component {
    FORTRESS_COMPONENT(SpawnSystemHelper)
  public:
    std::vector<engine::Ref<engine::SceneObject>> objectsToPreload;
    std::vector<int> objectsToPreloadTimes;
    bool hideObjectsInHierarchy = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("objectsToPreload", objectsToPreload);
        v.Field("objectsToPreloadTimes", objectsToPreloadTimes);
        v.Field("hideObjectsInHierarchy", hideObjectsInHierarchy);
    }

    /// The next copy of `sourceObj` in rotation (activated when asked), or null with an error line.
    static engine::SceneObject* GetNextObject(const engine::SceneObject* sourceObj,
                                              bool activateObject = true);
    static void PreloadObject(const engine::SceneObject* sourceObj, int poolSize);
    static void UnloadObjects(const engine::SceneObject* sourceObj);
    static bool AllObjectsLoaded();

    void addObjectToPool(const engine::SceneObject* sourceObject, int number);
    void removeObjectsFromPool(const engine::SceneObject* sourceObject);
    engine::SceneObject* NextObject(const engine::SceneObject* sourceObj, bool activateObject);

    /// The template's identity, as the pool keys it.
    static uint32_t KeyOf(const engine::SceneObject& o) { return o.Handle().index; }

  private:
    struct Pool {
        std::vector<engine::Ref<engine::SceneObject>> copies;
        int cursor = 0;
        engine::Ref<engine::SceneObject> source;
    };
    engine::SceneObject& MakeCopy(const engine::SceneObject& source);
    static SpawnSystemHelper* Registered(const char* operation);

    bool allObjectsLoaded = false;
    std::unordered_map<uint32_t, Pool> pools;
    // The pool of the last template asked for: effects are mostly asked for many times in a row.
    uint32_t lastKey = 0;
    Pool* lastPool = nullptr;
    static inline engine::Ref<SpawnSystemHelper> instance;
};

}  // namespace game
