#pragma once
#include <vector>

#include "engine/core/Quat.h"
#include "engine/core/Vec.h"

namespace engine {

class SceneObject;

/// Position, rotation (Euler degrees) and scale of an object, relative to its parent.
/// World values are cached and recomputed lazily after any change up the chain.
class Transform {
public:
    explicit Transform(SceneObject& object) : owner(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *owner; }

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p);
    Vec3 LocalEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vec3 e);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Quat Rotation() const;
    void SetRotation(Quat q);
    /// World rotation as Euler degrees, each in [0, 360); worked out once per change of the world rotation.
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
    /// World scale, the product of the chain's scales (no shear).
    Vec3 LossyScale() const;

    Vec3 Right() const { return Rotation().Rotate({1, 0, 0}); }
    Vec3 Up() const { return Rotation().Rotate({0, 1, 0}); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation().Rotate(local); }
    void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }
    /// Adds `euler` degrees to the local rotation.
    void Rotate(Vec3 euler) { SetLocalRotation(Quat::Euler(localEuler) * Quat::Euler(euler)); }
    void SetLocalRotation(Quat q) { SetLocalEulerAngles(q.ToEuler()); }
    Quat LocalRotation() const { return Quat::Euler(localEuler); }

    Transform* Parent() const { return parent; }
    /// Re-parents the object; with `worldPositionStays` its world pose is kept.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int i) const;
    /// Direct child by name, or a path "a/b".
    Transform* Find(const char* path) const;
    bool IsChildOf(const Transform& ancestor) const;

    /// Set (by `Track`) by systems (physics) that want to hear of this object's moves; see
    /// TransformChanges. Such a system reads the world pose when it starts following the object.
    bool tracked = false;
    void Track();
    /// Bumped by the first change of this transform or of one above it after its world pose was
    /// worked out, so a version noted along with the pose tells whether the pose still holds. A
    /// tracked transform's is bumped on every such change.
    unsigned version = 0;

private:
    friend class SceneObject;
    friend class Instantiator;
    void MarkDirty();
    void UpdateWorld() const;
    /// Every transform above this one has to visit its children again at its next change.
    void UnquietAbove();

    SceneObject* owner;
    Transform* parent = nullptr;
    Vec3 localPosition{};
    Vec3 localEuler{};
    Vec3 localScale{1, 1, 1};

    /// Nothing in this subtree to tell of a change: itself untracked, and its children quiet.
    bool QuietBelow() const { return !tracked && quietChildren; }

    // A dirty transform's whole subtree is dirty. `quietChildren`: every child is dirty and quiet
    // below (`QuietBelow`), so a change here or above has nothing to tell them and skips them. It
    // holds until a child is worked out again (its `UpdateWorld` clears the flag of its parent), a
    // child comes in (SetParent and CreateChild clear the flags up the chain) or something below is
    // tracked (`Track` clears them too).
    mutable bool dirty = true;
    bool quietChildren = false;
    mutable Vec3 worldPosition{};
    mutable Quat worldRotation{};
    mutable bool eulerStale = true;
    mutable Vec3 worldEuler{};
    mutable Vec3 worldScale{1, 1, 1};
};

/// The objects whose tracked transforms moved since the last drain (for physics synchronisation).
class TransformChanges {
public:
    static void Note(SceneObject& o);
    /// Calls `f(SceneObject&)` for each live moved object once and empties the list.
    template <class F>
    static void Drain(F&& f);
    static std::vector<SceneObject*>& Pending();
};

}  // namespace engine
