/*
 * Caches world poses and works them out on demand. Setters write local values and call MarkDirty,
 * which carries the change down the tree and notes tracked objects for the next drain; readers
 * call UpdateWorld, which first brings the chain above up to date. The dirty and quietChildren
 * flags let repeated moves skip subtrees that have nothing new to learn, so code that writes local
 * fields directly must call MarkDirty afterwards.
 */
#include "engine/scene/Transform.h"

#include <cstring>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void Transform::MarkDirty() {
    dirty = true;
    ++version;
    // pendingSync keeps an object from being listed twice, however often it moves between drains.
    if (tracked && !owner->pendingSync) TransformChanges::Note(*owner);
    if (quietChildren) return;  // each child is dirty with nothing tracked below it already
    bool quiet = true;
    for (const auto& child : owner->children) {
        Transform& t = child->transform;
        // A child that is already dirty is still visited if something tracked lies in its subtree,
        // because that object's version must rise and its move be noted.
        if (!t.dirty || !t.QuietBelow()) t.MarkDirty();
        quiet = quiet && t.QuietBelow();
    }
    quietChildren = quiet;
}

void Transform::UpdateWorld() const {
    if (!dirty) return;
    if (parent) {
        // Recursion stops at the first clean ancestor, whose cached pose is current.
        parent->UpdateWorld();
        Vec3 ps = parent->worldScale;
        Vec3 scaled{localPosition.x * ps.x, localPosition.y * ps.y, localPosition.z * ps.z};
        // With an unrotated parent at x = 10 and scale 2, a local x of 1 lands at 10 + 1 * 2 = 12.
        worldPosition = parent->worldPosition + parent->worldRotation.Rotate(scaled);
        worldRotation = parent->worldRotation * Quat::Euler(localEuler);
        worldScale = {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
    } else {
        worldPosition = localPosition;
        worldRotation = Quat::Euler(localEuler);
        worldScale = localScale;
    }
    dirty = false;
    // Euler angles are converted only when EulerAngles asks for them.
    eulerStale = true;
    // A change up here has something to tell this one again.
    if (parent) parent->quietChildren = false;
}

void Transform::Track() {
    tracked = true;
    UnquietAbove();
}

void Transform::UnquietAbove() {
    for (Transform* above = parent; above; above = above->parent) above->quietChildren = false;
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition = p;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(Vec3 e) {
    localEuler = e;
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale = s;
    MarkDirty();
}

Vec3 Transform::Position() const {
    UpdateWorld();
    return worldPosition;
}
Quat Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}
Vec3 Transform::EulerAngles() const {
    UpdateWorld();
    if (eulerStale) {
        worldEuler = worldRotation.ToEuler();
        eulerStale = false;
    }
    return worldEuler;
}
Vec3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale;
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quat q) {
    // World rotation is parent * local, so the parent's inverse goes on the left to leave the
    // local part.
    SetLocalEulerAngles(parent ? (parent->Rotation().Inverse() * q).ToEuler() : q.ToEuler());
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    UpdateWorld();
    Vec3 s{local.x * worldScale.x, local.y * worldScale.y, local.z * worldScale.z};
    return worldPosition + worldRotation.Rotate(s);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    UpdateWorld();
    Vec3 r = worldRotation.Inverse().Rotate(world - worldPosition);
    // An axis scaled to zero cannot be inverted; it gives 0 instead of an infinity or NaN.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(r.x, worldScale.x), div(r.y, worldScale.y), div(r.z, worldScale.z)};
}

int Transform::ChildCount() const { return static_cast<int>(owner->children.size()); }

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= ChildCount()) return nullptr;
    return &owner->children[static_cast<size_t>(i)]->transform;
}

Transform* Transform::Find(const char* path) const {
    std::string p(path);
    auto slash = p.find('/');
    std::string head = p.substr(0, slash);
    for (const auto& child : owner->children) {
        if (child->name != head) continue;
        if (slash == std::string::npos) return &child->transform;
        // A failed match does not end the search: for "a/b", a first "a" without a "b" gives way
        // to the next sibling named "a".
        if (Transform* t = child->transform.Find(p.c_str() + slash + 1)) return t;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read while the old parent is still linked.
    Vec3 pos = Position();
    Quat rot = Rotation();
    Vec3 scale = LossyScale();

    std::unique_ptr<SceneObject> self;
    if (parent) {
        auto& siblings = parent->owner->children;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == owner) {
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else {
        self = owner->scene->TakeRoot(*owner);
    }
    // Nothing has been changed yet if the owner was not found in its list.
    if (!self) return;

    bool wasActive = owner->activeInHierarchy;
    parent = newParent;
    if (newParent) {
        if (newParent->owner->scene != owner->scene) owner->AssignScene(*newParent->owner->scene);
        newParent->owner->children.push_back(std::move(self));
    } else {
        owner->scene->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        if (parent) {
            Vec3 ps = parent->LossyScale();
            auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
            // World scale 6 under a parent of scale 2 becomes local scale 3. The local fields are
            // written directly, so the single MarkDirty below covers all three.
            localScale = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
            localPosition = parent->InverseTransformPoint(pos);
            localEuler = (parent->Rotation().Inverse() * rot).ToEuler();
        } else {
            localScale = scale;
            localPosition = pos;
            localEuler = rot.ToEuler();
        }
    }
    // The ancestors' quiet flags were set without this subtree, which may hold tracked objects or
    // clean poses.
    UnquietAbove();
    MarkDirty();
    bool parentActive = !parent || parent->owner->activeInHierarchy;
    // Activity is refreshed only if the new parent changes it, so a move between two active
    // parents triggers no activation or deactivation.
    if (wasActive != (parentActive && owner->activeSelf)) owner->RefreshActive(parentActive);
}

void TransformChanges::Note(SceneObject& o) {
    o.pendingSync = true;
    Pending().push_back(&o);
}

std::vector<SceneObject*>& TransformChanges::Pending() {
    // One list serves all scenes.
    static std::vector<SceneObject*> pending;
    return pending;
}

}  // namespace engine
