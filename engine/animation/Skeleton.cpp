/*
 * Builds and checks a flat list of bones in which a parent is an index into the same list. AddBone
 * accepts what it is given and stores a failed parent lookup as a marker, leaving Problems to turn
 * such faults into text. Register and Find pass finished skeletons through the shared library by
 * name.
 */
#include "engine/animation/Skeleton.h"

#include "engine/animation/NamedLibrary.h"

namespace engine {

SkeletonBone& Skeleton::AddBone(std::string boneName, std::string_view parent, Vec2 offset, float angle,
                                float length, float width, int colour, int layer) {
    SkeletonBone b;
    b.name = std::move(boneName);
    // The lookup sees the bones added so far, so a parent has to be added before its children. The
    // -2 below keeps an unknown name apart from a root's -1.
    b.parent = parent.empty() ? -1 : FindBone(parent);
    if (!parent.empty() && b.parent < 0) b.parent = -2;  // reported by Problems
    b.offset = offset;
    b.angle = angle;
    b.length = length;
    b.width = width;
    b.colour = colour;
    b.layer = layer;
    bones.push_back(std::move(b));
    return bones.back();
}

int Skeleton::FindBone(std::string_view boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> Skeleton::Problems() const {
    std::vector<std::string> out;
    const std::string where = "skeleton \"" + name + "\": ";
    if (bones.size() > static_cast<size_t>(kMaxBones))
        out.push_back(where + "has more than " + std::to_string(kMaxBones) + " bones");
    for (size_t i = 0; i < bones.size(); ++i) {
        const SkeletonBone& b = bones[i];
        if (b.parent < -1 || b.parent >= static_cast<int>(i))
            out.push_back(where + "bone \"" + b.name + "\" hangs on a bone that does not come before it");
        // FindBone returns the first match: with "arm" at 0 and 3, bone 3 finds 0 and is reported.
        if (FindBone(b.name) != static_cast<int>(i))
            out.push_back(where + "bone name \"" + b.name + "\" repeats");
    }
    return out;
}

void Skeleton::Register(std::shared_ptr<const Skeleton> skeleton) {
    NamedLibrary<Skeleton>::Register(std::move(skeleton));
}

std::shared_ptr<const Skeleton> Skeleton::Find(std::string_view skeletonName) {
    return NamedLibrary<Skeleton>::Find(skeletonName);
}

}  // namespace engine
