#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

/// A round-capped stroke drawn in a bone's frame (x along the bone, y to its left). Equal ends draw
/// a disc of diameter `width` (a head, a grenade).
struct SkeletonStroke {
    Vec2 a;
    Vec2 b;
    float width = 0.08f;
    int colour = 0;  // a slot of the figure's palette
    int layer = -1;  // -1: the bone's layer
};

/// One bone: where it hangs on its parent, its rest angle (degrees, relative to the parent), the limb
/// stroke from its joint along its length, and any extra strokes it carries (a weapon, a hat).
struct SkeletonBone {
    std::string name;
    int parent = -1;
    Vec2 offset;       // joint position in the parent's frame
    float angle = 0;   // rest angle relative to the parent
    float length = 0;  // 0: no limb stroke
    float width = 0.08f;
    int colour = 0;
    int layer = 1;        // drawing layer: lower layers first (the far arm and leg behind the body)
    bool hidden = false;  // starts hidden (a muzzle flash, a grenade not yet in hand)
    std::vector<SkeletonStroke> strokes;
};

/// The bones of a stick figure, parents before children, in the figure's own units (feet at the
/// origin, facing +x). A definition record shared by every figure that names it.
class Skeleton {
  public:
    static constexpr int kMaxBones = 32;

    Skeleton() = default;
    explicit Skeleton(std::string skeletonName) : name(std::move(skeletonName)) {}

    std::string name;
    std::vector<SkeletonBone> bones;

    /// Appends a bone under `parent` ("" for a root); returns it for adding strokes (use it before
    /// adding the next bone).
    SkeletonBone& AddBone(std::string boneName, std::string_view parent, Vec2 offset, float angle,
                          float length, float width, int colour, int layer = 1);
    int FindBone(std::string_view boneName) const;
    /// Every fault, one line each: too many bones, unknown or later parents, repeated names.
    std::vector<std::string> Problems() const;

    static void Register(std::shared_ptr<const Skeleton> skeleton);
    static std::shared_ptr<const Skeleton> Find(std::string_view skeletonName);
};

}  // namespace engine
