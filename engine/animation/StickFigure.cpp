/*
 * Turns a named skeleton plus per-bone pose offsets into coloured capsules and draws them as
 * textured quads. Resolve looks the skeleton up by name, clips write into the pose through
 * AnimatableFloat, Solve chains the bones into frames, BuildCapsules converts those to world space
 * and Draw emits the quads. Solve reads the resolved skeleton without a check, so a successful
 * Resolve has to come first. Pose and frames are arrays indexed by bone number and cut off at
 * kMaxBones.
 */
#include "engine/animation/StickFigure.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ArtBook.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// Capsule pictures of several radii: each is a bar 4 radii long with round ends, whose first and
// last quarters are the caps. The one nearest the stroke's size on screen is drawn, so its edge keeps
// its anti-aliasing also where the renderer samples the nearest texel (the software renderer does).
constexpr int kCapsuleRadii[] = {3, 6, 12, 24, 48};

std::string CapsuleArt(int radius) {
    return "engine/figure-capsule-" + std::to_string(radius);
}

const Sprite* CapsuleFor(float screenRadius) {
    static const Sprite* sprites[std::size(kCapsuleRadii)] = {};
    size_t pick = std::size(kCapsuleRadii) - 1;
    for (size_t i = 0; i < std::size(kCapsuleRadii); ++i)
        if (static_cast<float>(kCapsuleRadii[i]) >= screenRadius * 0.85f) {
            pick = i;
            break;
        }
    if (!sprites[pick] && ArtBook::Has(CapsuleArt(kCapsuleRadii[pick])))
        sprites[pick] = ArtBook::Find(CapsuleArt(kCapsuleRadii[pick]));
    return sprites[pick];
}

Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * math::Deg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

void StickFigure::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("skeleton", skeleton);
    v.Field("colours", colours);
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineShade", outlineShade);
    v.Field("alpha", alpha);
    v.Field("flash", flash);
    v.Field("flashColour", flashColour);
}

void StickFigure::Awake() {
    RegisterArt();
}

void StickFigure::RegisterArt() {
    for (int radius : kCapsuleRadii) {
        if (ArtBook::Has(CapsuleArt(radius))) continue;
        const float r = static_cast<float>(radius);
        // For radius 12 the picture is 48 by 24 with cap centres at x 12 and 36, a quarter and
        // three quarters of the width, where Draw cuts it. The half texel taken off the radius
        // leaves room for the soft edge.
        ArtBook::Add(CapsuleArt(radius), 4 * radius, 2 * radius, [r](Painter& p) {
            p.Capsule({r, r}, {3 * r, r}, r - 0.5f, Brush::Fill(Rgba{1, 1, 1, 1}));
        });
    }
}

// Compares names on each call, so changing the skeleton field takes effect at the next use. A
// missing name is logged once rather than on every draw; an empty name fails silently.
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
    // Pose slots go by bone number, so values left from the previous skeleton would land on
    // unrelated bones.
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

// The pointer leads into this figure's own pose array. After a change of skeleton the same slot
// belongs to another bone, so ask again instead of keeping it.
BonePose* StickFigure::Pose(std::string_view bone) {
    if (!Resolve()) return nullptr;
    int i = resolved->FindBone(bone);
    return i >= 0 && i < Skeleton::kMaxBones ? &pose[i] : nullptr;
}

float* StickFigure::AnimatableFloat(std::string_view property) {
    if (property == "alpha") return &alpha;
    if (property == "flash") return &flash;
    // Splitting at the last dot lets bone names contain dots: "arm.left.angle" is field "angle" of
    // bone "arm.left".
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

// Measures the transform by where it sends the origin and the two unit points, which captures
// rotation, scale and mirroring together. Stroke width takes the mean axis length: a scale of 2 by
// 1 widens strokes by 1.5.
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
        // Parents come earlier in the list, so their frames are already solved in this pass. A
        // root, or a bone with an invalid parent, hangs on the figure's origin instead.
        if (b.parent >= 0 && b.parent < static_cast<int>(i)) parent = frames[b.parent];
        // The offset turns with the parent, not with the bone itself: under a parent at (0, 1)
        // turned 90 degrees, an offset of (0.5, 0) puts the joint at (0, 1.5).
        frames[i].joint = parent.joint + Rotate(b.offset + Vec2{p.x, p.y}, parent.angle);
        frames[i].angle = parent.angle + b.angle + p.angle;
        frames[i].visible = parent.visible && p.visible > 0.5f;
    }
}

Vec2 StickFigure::ToWorld(Vec2 local) const {
    return origin + axisX * local.x + axisY * local.y;
}

Rgba StickFigure::Fill(int palette) const {
    Rgba c = palette >= 0 && palette < static_cast<int>(colours.size()) ? colours[palette] : Rgba{1, 1, 1, 1};
    // The flash target borrows the palette colour's alpha, so a flash changes the hue without
    // making a translucent part opaque. A slot outside the palette starts from white.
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
            auto emit = [&](Vec2 a, Vec2 b, float width, int palette) {
                Rgba fill = Fill(palette);
                // With width 0.08 and outline 0.025 the fill radius is 0.04 and the outline's
                // 0.065, both before widthScale.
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

// Solves afresh on each call, so the answer follows pose changes made since the last draw. Hidden
// bones still give a point.
Vec2 StickFigure::BonePoint(std::string_view bone, bool tip) {
    if (!Resolve()) return Vec2(GetTransform().Position());
    int i = resolved->FindBone(bone);
    Solve();
    if (i < 0 || i >= Skeleton::kMaxBones) return origin;
    Vec2 local = frames[i].joint;
    if (tip) local = local + Rotate({resolved->bones[i].length, 0}, frames[i].angle);
    return ToWorld(local);
}

void StickFigure::Draw(RenderContext& ctx) {
    // One list for every figure of the frame: its capacity stays, so drawing allocates nothing.
    static std::vector<FigureCapsule> capsules;
    // BuildCapsules appends, so the previous figure's capsules must go first.
    capsules.clear();
    BuildCapsules(capsules);
    if (capsules.empty()) return;
    Vec2 lo = capsules[0].a, hi = capsules[0].a;
    for (const FigureCapsule& c : capsules)
        for (Vec2 p : {c.a, c.b}) {
            lo = {std::min(lo.x, p.x - c.radius), std::min(lo.y, p.y - c.radius)};
            hi = {std::max(hi.x, p.x + c.radius), std::max(hi.y, p.y + c.radius)};
        }
    if (!ctx.Visible(lo, hi)) return;
    // Subtracting two projected points cancels the camera's position and leaves its horizontal
    // scale.
    const float pixelsPerUnit = (ctx.WorldToScreen({1, 0}) - ctx.WorldToScreen({0, 0})).x;
    for (const FigureCapsule& c : capsules) {
        const Sprite* art = CapsuleFor(c.radius * pixelsPerUnit);
        if (!art || art->page < 0) return;  // the art is baked before the next frame
        Vec2 along = c.b - c.a;
        float length = along.Length();
        // A disc has no direction, and dividing by its zero length would give NaN. Any unit vector
        // serves, because the middle is skipped and the two caps meet.
        Vec2 d = length > 1e-6f ? along / length : Vec2{1, 0};
        Vec2 n{-d.y, d.x};
        Vec2 side = n * c.radius, cap = d * c.radius;
        Pixel colour = Pixel::From(c.colour);
        // For a capsule from (0, 0) to (2, 0) with radius 0.5, the start cap covers x -0.5 to 0,
        // the middle 0 to 2 and the end cap 2 to 2.5. Only the middle stretches, so the caps stay
        // round at any length.
        Vec2 start[4] = {c.a - cap - side, c.a - side, c.a + side, c.a - cap + side};
        ctx.SpriteQuad(*art, start, {0, 0}, {0.25f, 1}, colour);
        if (length > 1e-6f) {
            Vec2 middle[4] = {c.a - side, c.b - side, c.b + side, c.a + side};
            ctx.SpriteQuad(*art, middle, {0.25f, 0}, {0.75f, 1}, colour);
        }
        Vec2 end[4] = {c.b - side, c.b + cap - side, c.b + cap + side, c.b + side};
        ctx.SpriteQuad(*art, end, {0.75f, 0}, {1, 1}, colour);
    }
}

}  // namespace engine
