#include "engine/animation/StickFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * math::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void StickFigure::VisitFields(FieldVisitor& v) {
    v.Field("skeleton", skeleton);
    v.Field("colours", colours);
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineShade", outlineShade);
    v.Field("alpha", alpha);
    v.Field("flash", flash);
    v.Field("flashColour", flashColour);
    v.Field("sortingOrder", sortingOrder);
}

bool StickFigure::Resolve() {
    if (resolved && resolved->name == skeleton) return true;
    auto found = Skeleton::Find(skeleton);
    if (!found) {
        if (!skeleton.empty() && reportedMissing != skeleton) {
            Log::Error("StickFigure on \"" + Object().name + "\": there is no skeleton named \"" + skeleton +
                       "\"");
            reportedMissing = skeleton;
        }
        resolved.reset();
        return false;
    }
    resolved = std::move(found);
    ResetPose();
    return true;
}

const Skeleton* StickFigure::GetSkeleton() {
    return Resolve() ? resolved.get() : nullptr;
}

void StickFigure::ResetPose() {
    pose.fill(BonePose{});
    if (!resolved) return;
    for (size_t i = 0; i < resolved->bones.size() && i < pose.size(); ++i)
        pose[i].visible = resolved->bones[i].hidden ? 0.0f : 1.0f;
}

BonePose* StickFigure::Pose(std::string_view bone) {
    if (!Resolve()) return nullptr;
    int i = resolved->FindBone(bone);
    return i >= 0 && i < Skeleton::kMaxBones ? &pose[i] : nullptr;
}

float* StickFigure::AnimatableFloat(std::string_view property) {
    if (property == "alpha") return &alpha;
    if (property == "flash") return &flash;
    size_t dot = property.rfind('.');
    if (dot == std::string_view::npos) return nullptr;
    BonePose* p = Pose(property.substr(0, dot));
    if (!p) return nullptr;
    std::string_view field = property.substr(dot + 1);
    if (field == "angle") return &p->angle;
    if (field == "x") return &p->x;
    if (field == "y") return &p->y;
    if (field == "visible") return &p->visible;
    return nullptr;
}

void StickFigure::Solve() {
    const Transform& t = GetTransform();
    origin = t.TransformPoint({0, 0, 0});
    axisX = Vec2(t.TransformPoint({1, 0, 0})) - origin;
    axisY = Vec2(t.TransformPoint({0, 1, 0})) - origin;
    widthScale = 0.5f * (axisX.Length() + axisY.Length());
    const auto& bones = resolved->bones;
    size_t n = std::min(bones.size(), static_cast<size_t>(Skeleton::kMaxBones));
    for (size_t i = 0; i < n; ++i) {
        const SkeletonBone& b = bones[i];
        const BonePose& p = pose[i];
        Frame parent{{0, 0}, 0, true};
        if (b.parent >= 0 && b.parent < static_cast<int>(i)) parent = frames[b.parent];
        frames[i].joint = parent.joint + Rotate(b.offset + Vec2{p.x, p.y}, parent.angle);
        frames[i].angle = parent.angle + b.angle + p.angle;
        frames[i].visible = parent.visible && p.visible > 0.5f;
    }
}

Vec2 StickFigure::ToWorld(Vec2 local) const {
    return origin + axisX * local.x + axisY * local.y;
}

Rgba StickFigure::Fill(int slot) const {
    Rgba c = slot >= 0 && slot < static_cast<int>(colours.size()) ? colours[slot] : Rgba{1, 1, 1, 1};
    if (flash > 0) c = Rgba::Lerp(c, flashColour.WithAlpha(c.a), math::Clamp01(flash));
    c.a *= math::Clamp01(alpha);
    return c;
}

void StickFigure::BuildCapsules(std::vector<FigureCapsule>& out) {
    if (!Resolve() || alpha <= 0) return;
    Solve();
    const auto& bones = resolved->bones;
    size_t n = std::min(bones.size(), static_cast<size_t>(Skeleton::kMaxBones));
    int lastLayer = 0;
    for (size_t i = 0; i < n; ++i) {
        lastLayer = std::max(lastLayer, bones[i].layer);
        for (const SkeletonStroke& s : bones[i].strokes) lastLayer = std::max(lastLayer, s.layer);
    }
    for (int layer = 0; layer <= lastLayer; ++layer)
        for (int pass = 0; pass < 2; ++pass) {
            const bool outline = pass == 0;
            auto emit = [&](Vec2 a, Vec2 b, float width, int slot) {
                Rgba fill = Fill(slot);
                float radius = 0.5f * width + (outline ? outlineWidth : 0.0f);
                Rgba colour = outline ? Rgba{fill.r * outlineShade, fill.g * outlineShade,
                                             fill.b * outlineShade, fill.a}
                                      : fill;
                out.push_back({ToWorld(a), ToWorld(b), radius * widthScale, colour});
            };
            for (size_t i = 0; i < n; ++i) {
                const SkeletonBone& b = bones[i];
                const Frame& f = frames[i];
                if (!f.visible) continue;
                if (b.layer == layer && b.length > 0 && b.width > 0)
                    emit(f.joint, f.joint + Rotate({b.length, 0}, f.angle), b.width, b.colour);
                for (const SkeletonStroke& s : b.strokes)
                    if ((s.layer < 0 ? b.layer : s.layer) == layer)
                        emit(f.joint + Rotate(s.a, f.angle), f.joint + Rotate(s.b, f.angle), s.width,
                             s.colour);
            }
        }
}

Vec2 StickFigure::BonePoint(std::string_view bone, bool tip) {
    if (!Resolve()) return Vec2(GetTransform().Position());
    int i = resolved->FindBone(bone);
    Solve();
    if (i < 0 || i >= Skeleton::kMaxBones) return origin;
    Vec2 local = frames[i].joint;
    if (tip) local = local + Rotate({resolved->bones[i].length, 0}, frames[i].angle);
    return ToWorld(local);
}

}  // namespace engine
