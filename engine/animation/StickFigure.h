#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Skeleton.h"
#include "engine/render/Renderer.h"

namespace engine {

/// The animated part of a bone: an angle added to its rest angle, a shift of its joint, and whether
/// it (and everything hanging on it) is drawn.
struct BonePose {
    float angle = 0;
    float x = 0;
    float y = 0;
    float visible = 1;  // drawn above 0.5
};

/// One round-capped stroke of a posed figure, in world units, ready for the renderer.
struct FigureCapsule {
    Vec2 a;
    Vec2 b;
    float radius = 0;
    Rgba colour;
};

/// A stick figure: a registered `Skeleton`, a palette and the current pose. Clips drive the pose
/// through the animatable floats "<bone>.angle", "<bone>.x", "<bone>.y", "<bone>.visible", and the
/// whole figure through "alpha" and "flash" (a blend towards `flashColour`, for hits).
///
/// Each stroke is drawn as a darker outline capsule under its fill; per layer all outlines go first,
/// so the limbs of one layer read as one shape and a nearer layer's outline separates it. A capsule
/// is three quads of one atlas picture (two round caps and a stretched middle), so every figure of
/// a frame goes into the same batch as the sprites.
class StickFigure : public Renderer {
    FORTRESS_COMPONENT(StickFigure)
  public:
    std::string skeleton;
    std::vector<Rgba> colours;  // palette slots of the skeleton's strokes
    float outlineWidth = 0.025f;
    float outlineShade = 0.45f;  // outline colour = fill × this
    float alpha = 1;
    float flash = 0;
    Rgba flashColour{1, 1, 1, 1};

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    float* AnimatableFloat(std::string_view property) override;
    void Draw(RenderContext& context) override;

    /// Adds the capsule picture to the art book (once); figures do it when they wake.
    static void RegisterArt();

    /// The skeleton named by `skeleton`, or null when none is registered under that name.
    const Skeleton* GetSkeleton();
    /// The pose of a bone, or null when the skeleton has no such bone.
    BonePose* Pose(std::string_view bone);
    /// Back to the rest pose: every bone at its rest angle and place, hidden bones hidden.
    void ResetPose();

    /// Appends the capsules of the current pose, in drawing order, in world space.
    void BuildCapsules(std::vector<FigureCapsule>& out);
    /// Joint (`tip` false) or end of a bone in world space; the origin when there is no such bone.
    Vec2 BonePoint(std::string_view bone, bool tip);

  private:
    struct Frame {
        Vec2 joint;
        float angle;  // degrees in the figure's frame
        bool visible;
    };
    bool Resolve();
    void Solve();
    Vec2 ToWorld(Vec2 local) const;
    Rgba Fill(int palette) const;

    std::shared_ptr<const Skeleton> resolved;
    std::string reportedMissing;
    std::array<BonePose, Skeleton::kMaxBones> pose{};
    std::array<Frame, Skeleton::kMaxBones> frames{};
    Vec2 origin, axisX, axisY;
    float widthScale = 1;
};

}  // namespace engine
