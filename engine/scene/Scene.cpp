/*
 * Builds, searches and hands over the root objects a scene owns. Roots join at the end of the
 * list, and name searches run from its front. TakeRoot passes ownership to the caller and leaves
 * the object's scene pointer as it was; AddRoot rewrites that pointer through the whole tree.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene::Scene(std::string n, int index, bool isLive) : name(std::move(n)), buildIndex(index), live(isLive) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string objectName) {
    auto o = std::make_unique<SceneObject>(*this, std::move(objectName));
    SceneObject& ref = *o;
    roots.push_back(std::move(o));
    return ref;
}

namespace {
SceneObject* FindIn(SceneObject& o, std::string_view n) {
    if (o.name == n) return &o;
    for (const auto& c : o.Children())
        if (SceneObject* f = FindIn(*c, n)) return f;
    return nullptr;
}
}  // namespace

SceneObject* Scene::Find(std::string_view objectName) const {
    for (const auto& r : roots)
        if (SceneObject* f = FindIn(*r, objectName)) return f;
    return nullptr;
}

std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject& o) {
    // From the back: the newest objects (short-lived effects, copies) go first most of the time.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (it->get() == &o) {
            auto p = std::move(*it);
            // A reverse iterator's base() lies one past its element, hence the step first: for the
            // last of three roots it yields index 2.
            roots.erase(std::next(it).base());
            return p;
        }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> o) {
    o->AssignScene(*this);
    roots.push_back(std::move(o));
}

}  // namespace engine
