#include <unordered_map>

#include "engine/loop/Engine.h"
#include "engine/scene/FieldCopy.h"

namespace engine {

/// Copies an object tree and remaps the references that point inside it.
class Instantiator {
public:
    SceneObject& Copy(const SceneObject& source, Scene& into) {
        auto root = CloneTree(source, into, nullptr);
        SceneObject& ref = *root;
        into.roots.push_back(std::move(root));
        auto remap = [this](RefTarget t) -> RefTarget {
            if (t.object)
                if (auto it = objects.find(t.object); it != objects.end()) return {it->second, nullptr};
            if (t.component)
                if (auto it = comps.find(t.component); it != comps.end()) return {nullptr, it->second};
            return t;
        };
        for (auto& [from, to] : comps) CopyFields(const_cast<Component&>(*from), *to, remap);
        return ref;
    }

    static SceneObject& Run(const SceneObject& source, Vec3 position, Quat rotation, Transform* parent);

    /// Moves a fresh copy from the template scene to its place, without lifecycle calls.
    void Place(SceneObject& copy, Scene& target, Transform* parent) {
        auto owned = copy.scene->TakeRoot(copy);
        owned->AssignScene(target);
        if (parent) {
            owned->transform.parent = parent;
            owned->transform.UnquietAbove();
            parent->owner->children.push_back(std::move(owned));
        } else {
            target.roots.push_back(std::move(owned));
        }
        copy.transform.MarkDirty();
    }

private:
    static constexpr size_t kRoomForAttached = 8;

    std::unique_ptr<SceneObject> CloneTree(const SceneObject& src, Scene& into, SceneObject* parent) {
        auto copy = std::make_unique<SceneObject>(into, src.name);
        copy->tag = src.tag;
        copy->layer = src.layer;
        copy->hideInHierarchy = src.hideInHierarchy;
        copy->activeSelf = src.activeSelf;
        copy->activeInHierarchy = false;  // woken up by the caller once the tree is in place
        copy->transform.localPosition = src.transform.localPosition;
        copy->transform.localEuler = src.transform.localEuler;
        copy->transform.localScale = src.transform.localScale;
        copy->transform.tracked = false;
        if (parent) copy->transform.parent = &parent->transform;
        objects[&src] = copy.get();
        for (const auto& c : src.components) {
            if (c->destroyed) continue;
            auto nc = c->CreateEmpty();
            nc->owner = copy.get();
            nc->enabled = c->enabled;
            comps[c.get()] = nc.get();
            copy->Hold(std::move(nc));
        }
        // The copy's root gets room for objects attached to it while it plays (arrows stuck in a
        // unit, an effect on it), so that a volley hitting it does not reallocate its list of
        // children in the middle of a fight.
        copy->children.reserve(src.children.size() + (parent ? 0 : kRoomForAttached));
        for (const auto& child : src.children) copy->children.push_back(CloneTree(*child, into, copy.get()));
        return copy;
    }

    std::unordered_map<const SceneObject*, SceneObject*> objects;
    std::unordered_map<const Component*, Component*> comps;
};

SceneObject& Instantiate(const SceneObject& source, Vec3 position, Quat rotation, Transform* parent) {
    return Instantiator::Run(source, position, rotation, parent);
}

SceneObject& Instantiator::Run(const SceneObject& source, Vec3 position, Quat rotation, Transform* parent) {
    Engine& e = Engine::Current();
    Scene& target = parent ? parent->Object().GetScene() : e.ActiveScene();
    // Built in the template scene, which runs no lifecycle, then moved into place and woken up.
    Instantiator inst;
    SceneObject& copy = inst.Copy(source, e.TemplateScene());
    inst.Place(copy, target, parent);
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotation);
    std::vector<SceneObject*> all;
    copy.CollectDepthFirst(all);
    // Activity flags from the copied active-self flags and the new parent.
    for (SceneObject* o : all) {
        SceneObject* p = o->Parent();
        o->activeInHierarchy = o->ActiveSelf() && (!p || p->ActiveInHierarchy());
    }
    if (target.IsLive()) e.WakeUp(all);
    return copy;
}

SceneObject& Instantiate(const SceneObject& source, Vec3 position) {
    return Instantiate(source, position, source.GetTransform().LocalRotation());
}

SceneObject& Instantiate(const SceneObject& source) {
    SceneObject& copy = Instantiate(source, source.GetTransform().LocalPosition(), source.GetTransform().LocalRotation());
    copy.GetTransform().SetLocalScale(source.GetTransform().LocalScale());
    return copy;
}

}  // namespace engine
