#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

/// A set of root objects. A scene is live when the frame loop runs it (the active scene and the
/// scene of objects that survive loads); templates and scenes still loading are not live, so the
/// objects in them get no lifecycle calls until they are copied into, or activated as, a live scene.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    bool IsLive() const { return live; }

    /// A new root object, active.
    SceneObject& CreateObject(std::string objectName);
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    /// First root (or descendant, depth first) with this name.
    SceneObject* Find(std::string_view objectName) const;

private:
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    friend class Instantiator;

public:
    /// Takes a root object out of this scene (ownership passes to the caller).
    std::unique_ptr<SceneObject> TakeRoot(SceneObject& o);
    void AddRoot(std::unique_ptr<SceneObject> o);

private:

    std::string name;
    int buildIndex;
    bool live;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

}  // namespace engine
