/*
 * Builds the bone tree, the strokes and the palette of each kind of stick figure. Build lays down
 * the body through a Frame, which remembers where each bone rests, then AddWeapon and AddGear hang
 * strokes and a few extra bones on it. Bones are looked up by name, so a parent has to be added
 * before its children and a bone before its strokes. Strokes hold palette slot numbers rather than
 * colours, and Palette supplies the colours separately in slot order.
 */
#include "content/figures/FigureSkeletons.h"

#include <cmath>

namespace content {
namespace {

using engine::Rgba;
using engine::Skeleton;
using engine::SkeletonBone;
using engine::Vec2;
using S = FigureSkeletons;

// Turns counter-clockwise about the origin: (0.28, 0) by 90 degrees becomes (0, 0.28).
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * engine::math::Deg2Rad;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

/// Adds bones and keeps their rest frames, so that gear can be drawn where it sits in the rest pose
/// (figure coordinates) and still follow its bone when the figure moves.
class Frame {
  public:
    // The skeleton must be empty and get its bones only through this object, because joints and
    // angles are indexed by the skeleton's own bone index. It is held by reference and must
    // outlive the Frame.
    explicit Frame(Skeleton& s) : skeleton(s) {}

    /// A bone whose `worldAngle` is its direction in the rest pose (degrees, 0 = facing, 90 = up).
    SkeletonBone& Bone(const char* name, const char* parent, Vec2 offset, float worldAngle, float length,
                       float width, int colour, int layer) {
        // A negative index means no parent was found, as for the root's empty name; offset and
        // angle then count from the figure's origin.
        int p = skeleton.FindBone(parent);
        // The offset is in the parent's frame, so it is turned by the parent's rest angle first.
        // The torso rests at (0, 0.56) pointing up, so an arm offset of (0.25, 0) along it puts
        // the shoulder at (0, 0.81).
        Vec2 joint = p < 0 ? offset : joints[p] + Rotate(offset, angles[p]);
        float parentAngle = p < 0 ? 0 : angles[p];
        joints.push_back(joint);
        angles.push_back(worldAngle);
        // Callers give directions in figure coordinates, but the skeleton gets the angle relative
        // to the parent. The brute's near forearm at -20 on an upper arm at -65 is passed on as
        // 45.
        return skeleton.AddBone(name, parent, offset, worldAngle - parentAngle, length, width, colour, layer);
    }
    /// A joint at the far end of `parent`.
    SkeletonBone& Child(const char* name, const char* parent, float worldAngle, float length, float width,
                        int colour, int layer) {
        int p = skeleton.FindBone(parent);
        // The far end is the parent's length along its own x axis. Unlike Bone, this needs an
        // existing parent, since the index is used unchecked.
        return Bone(name, parent, {skeleton.bones[p].length, 0}, worldAngle, length, width, colour, layer);
    }
    /// A stroke given in figure coordinates of the rest pose, carried by `bone`.
    void StrokeAt(const char* bone, Vec2 a, Vec2 b, float width, int colour, int layer = -1) {
        // The bone must already exist, because its index is used for the rest frame as well as for
        // the stroke list.
        int i = skeleton.FindBone(bone);
        skeleton.bones[i].strokes.push_back({Local(i, a), Local(i, b), width, colour, layer});
    }
    /// A stroke in the bone's own frame (x along the bone): weapons, which are shaped along their grip.
    void StrokeLocal(const char* bone, Vec2 a, Vec2 b, float width, int colour, int layer = -1) {
        skeleton.bones[skeleton.FindBone(bone)].strokes.push_back({a, b, width, colour, layer});
    }
    Vec2 Tip(const char* bone) const {
        int i = skeleton.FindBone(bone);
        return joints[i] + Rotate({skeleton.bones[i].length, 0}, angles[i]);
    }

  private:
    // Undoes the placement done in Bone: subtract the joint, then turn back by the rest angle. The
    // head rests at (0, 0.84) pointing up, so the eye at (0.1, 1.05) becomes (0.21, -0.1) in the
    // head's frame.
    Vec2 Local(int bone, Vec2 figurePoint) const { return Rotate(figurePoint - joints[bone], -angles[bone]); }
    Skeleton& skeleton;
    // Rest joint and rest direction of each bone in figure coordinates, parallel to
    // skeleton.bones.
    std::vector<Vec2> joints;
    std::vector<float> angles;
};

// Filled by position in ArmsOf, so the order of the fields matters. The angles are absolute, not
// relative to the parent bone; Frame::Bone does that conversion.
struct ArmPose {
    float upperB, foreB, upperF, foreF, weapon;  // rest directions in figure coordinates
};

// In degrees, -90 hangs straight down, values below it lean behind the figure and values above it
// reach forward. The sword fighter's far upper arm at -105 trails a little, while his weapon at 65
// points up and ahead.
ArmPose ArmsOf(FigureKind k) {
    switch (k) {
        case FigureKind::Archer:
        case FigureKind::ArcherDouble:
        case FigureKind::ArcherElemental:
            return {-15, 20, 0, 0, 0};  // bow held out, far hand at the string
        case FigureKind::SwordFighter:
            return {-105, -80, -65, -15, 65};
        case FigureKind::Brute:
            return {-105, -80, -65, -20, 75};
        case FigureKind::Gunner:
            return {-50, 0, -60, 0, 0};
        case FigureKind::Grenadier:
            return {-105, -75, -75, -50, 0};
        case FigureKind::Summoner:
            return {-100, -70, -70, 0, 90};
        case FigureKind::Flyer:
            return {-110, -80, -70, -20, 60};
        case FigureKind::Burrower:
            return {-105, -70, -65, -10, 60};
        case FigureKind::Bomber:
            return {-110, -60, -70, -40, 0};
    }
    return {-100, -80, -80, -60, 0};
}

// Draws what the near hand holds, in the frame of the "weapon" bone: the origin is the hand and x
// runs along the grip. Parts that must move or be hidden apart from the weapon get a bone of their
// own.
void AddWeapon(FigureKind k, Frame& f) {
    switch (k) {
        case FigureKind::Archer:
        case FigureKind::ArcherDouble:
        case FigureKind::ArcherElemental: {
            // The bow's belly faces the target; the string runs between its tips.
            const Vec2 arc[] = {
                {-0.08f, 0.36f}, {0.0f, 0.24f}, {0.05f, 0.0f}, {0.0f, -0.24f}, {-0.08f, -0.36f}};
            // Five points give four strokes, so the loop stops at i = 3, which joins arc[3] to
            // arc[4].
            for (int i = 0; i + 1 < 5; ++i) f.StrokeLocal("weapon", arc[i], arc[i + 1], 0.055f, S::Weapon);
            f.StrokeLocal("weapon", arc[0], arc[4], 0.018f, S::Detail);
            // A zero-length bone at the grip, so the arrow can be posed apart from the bow. Its
            // strokes run from the tail at -0.38 to the tip at 0.19.
            f.Bone("arrow", "weapon", {0, 0}, 0, 0, 0, S::Gear, 3);
            f.StrokeLocal("arrow", {-0.38f, 0}, {0.12f, 0}, 0.025f, S::Gear);
            f.StrokeLocal("arrow", {0.12f, 0}, {0.19f, 0}, 0.05f, S::Detail);
            f.StrokeLocal("arrow", {-0.38f, 0}, {-0.3f, 0.04f}, 0.025f, S::Glow);
            f.StrokeLocal("arrow", {-0.38f, 0}, {-0.3f, -0.04f}, 0.025f, S::Glow);
            break;
        }
        case FigureKind::SwordFighter:
            f.StrokeLocal("weapon", {-0.07f, 0}, {0.05f, 0}, 0.055f, S::Gear);
            f.StrokeLocal("weapon", {0.05f, -0.08f}, {0.05f, 0.08f}, 0.045f, S::Gear);
            f.StrokeLocal("weapon", {0.06f, 0}, {0.58f, 0}, 0.06f, S::Weapon);
            break;
        case FigureKind::Brute:
            f.StrokeLocal("weapon", {-0.12f, 0}, {0.62f, 0}, 0.055f, S::Gear);
            // The axe head lies on the negative y side because that side faces the target: with
            // the weapon at 75 degrees, local (0, -1) points to about (0.97, -0.26).
            f.StrokeLocal("weapon", {0.5f, -0.02f}, {0.5f, -0.17f}, 0.16f, S::Weapon);
            break;
        case FigureKind::Gunner:
            f.StrokeLocal("weapon", {-0.22f, -0.04f}, {0.02f, -0.02f}, 0.09f, S::Gear);
            f.StrokeLocal("weapon", {-0.02f, 0.02f}, {0.42f, 0.02f}, 0.06f, S::Weapon);
            f.StrokeLocal("weapon", {0.0f, -0.02f}, {-0.02f, -0.1f}, 0.045f, S::Weapon);
            // Placed just past the barrel, which ends at x 0.42, and hidden at rest so that no
            // flash shows until the bone is revealed.
            f.Bone("flash", "weapon", {0.48f, 0.02f}, 0, 0, 0, S::Glow, 3).hidden = true;
            f.StrokeLocal("flash", {0, 0}, {0.14f, 0}, 0.1f, S::Glow);
            f.StrokeLocal("flash", {0.05f, 0}, {0.05f, 0}, 0.17f, S::Glow);
            break;
        case FigureKind::Grenadier:
            // The grenadier has no other strokes in hand, so with this bone hidden the hand looks
            // empty.
            f.Bone("grenade", "weapon", {0.04f, 0}, 0, 0, 0, S::Weapon, 3).hidden = true;
            f.StrokeLocal("grenade", {0, 0}, {0, 0}, 0.14f, S::Weapon);
            f.StrokeLocal("grenade", {0.05f, 0.05f}, {0.1f, 0.1f}, 0.025f, S::Detail);
            f.StrokeLocal("grenade", {0.11f, 0.11f}, {0.11f, 0.11f}, 0.05f, S::Glow);
            break;
        case FigureKind::Summoner:
            f.StrokeLocal("weapon", {-0.5f, 0}, {0.52f, 0}, 0.05f, S::Gear);
            f.StrokeLocal("weapon", {0.6f, 0}, {0.6f, 0}, 0.15f, S::Glow);
            break;
        case FigureKind::Flyer:
            f.StrokeLocal("weapon", {-0.05f, 0}, {0.4f, 0}, 0.04f, S::Gear);
            f.StrokeLocal("weapon", {0.4f, 0}, {0.5f, 0}, 0.07f, S::Weapon);
            break;
        case FigureKind::Burrower:
            f.StrokeLocal("weapon", {-0.08f, 0}, {0.45f, 0}, 0.05f, S::Gear);
            f.StrokeLocal("weapon", {0.45f, 0.12f}, {0.47f, -0.16f}, 0.06f, S::Weapon);
            break;
        // Nothing in hand; the load is drawn on "pack" in AddGear. The "weapon" bone exists all
        // the same, since Build adds it for every kind.
        case FigureKind::Bomber:
            break;
    }
}

// Draws worn gear in figure coordinates of the rest pose, so changing the rest pose of "head" or
// "pack" does not shift it at rest. Layers are given per stroke because gear on one bone can lie
// on both sides of the body, like the grenadier's strap in front and bag behind.
void AddGear(FigureKind k, Frame& f) {
    switch (k) {
        case FigureKind::Archer:
        case FigureKind::ArcherDouble:
        case FigureKind::ArcherElemental:
            // Quiver on the back with fletchings showing, and the hat that tells the types apart.
            f.StrokeAt("pack", {-0.25f, 0.5f}, {-0.11f, 0.79f}, 0.1f, S::Gear, 0);
            f.StrokeAt("pack", {-0.11f, 0.83f}, {-0.07f, 0.9f}, 0.035f, S::Glow, 0);
            f.StrokeAt("pack", {-0.16f, 0.82f}, {-0.15f, 0.9f}, 0.035f, S::Glow, 0);
            // The hat uses the Glow slot, the one Palette sets differently for each archer type;
            // the fletchings change colour with it.
            f.StrokeAt("head", {-0.2f, 1.13f}, {0.21f, 1.13f}, 0.05f, S::Glow, 2);
            f.StrokeAt("head", {-0.09f, 1.19f}, {0.07f, 1.19f}, 0.13f, S::Glow, 2);
            f.StrokeAt("head", {-0.03f, 1.24f}, {0.03f, 1.31f}, 0.05f, S::Glow, 2);
            break;
        case FigureKind::Grenadier:
            f.StrokeAt("pack", {0.06f, 0.82f}, {-0.1f, 0.6f}, 0.03f, S::Gear, 2);
            f.StrokeAt("pack", {-0.15f, 0.6f}, {-0.1f, 0.62f}, 0.17f, S::Gear, 0);
            break;
        case FigureKind::Bomber:
            f.StrokeAt("pack", {-0.2f, 0.55f}, {-0.2f, 0.9f}, 0.28f, S::Gear, 0);
            f.StrokeAt("pack", {-0.33f, 0.64f}, {-0.07f, 0.64f}, 0.03f, S::Weapon, 0);
            f.StrokeAt("pack", {-0.33f, 0.82f}, {-0.07f, 0.82f}, 0.03f, S::Weapon, 0);
            // Rests at angle 0 although its parent points up, so its axes match the figure's. With
            // the joint at (0, 0.70), the stroke start (-0.2, 1.02) is stored as (-0.2, 0.32).
            f.Bone("fuse", "pack", {0, 0}, 0, 0, 0, S::Glow, 0);
            f.StrokeAt("fuse", {-0.2f, 1.02f}, {-0.14f, 1.1f}, 0.025f, S::Detail);
            f.StrokeAt("fuse", {-0.13f, 1.12f}, {-0.13f, 1.12f}, 0.07f, S::Glow);
            break;
        case FigureKind::Brute:
            f.StrokeAt("head", {-0.1f, 1.14f}, {-0.17f, 1.24f}, 0.05f, S::Weapon, 0);  // horned helmet
            f.StrokeAt("head", {0.1f, 1.14f}, {0.17f, 1.24f}, 0.05f, S::Weapon, 2);
            break;
        case FigureKind::Summoner:
            f.StrokeAt("head", {-0.12f, 1.12f}, {0.1f, 1.12f}, 0.14f, S::Torso, 2);  // hood
            f.StrokeAt("head", {-0.05f, 1.2f}, {-0.15f, 1.28f}, 0.07f, S::Torso, 2);
            break;
        default:
            break;
    }
}

}  // namespace

std::string FigureSkeletons::Name(FigureKind kind) {
    return "Figure." + std::string(FigureKindName(kind));
}

// Build does not apply this factor: the brute's skeleton is made in the common frame, and whoever
// shows the figure has to scale it.
float FigureSkeletons::Scale(FigureKind kind) {
    return kind == FigureKind::Brute ? 1.4f : 1.0f;
}

std::shared_ptr<Skeleton> FigureSkeletons::Build(FigureKind kind) {
    auto s = std::make_shared<Skeleton>(Name(kind));
    Frame f(*s);
    const bool flyer = kind == FigureKind::Flyer;
    const ArmPose arms = ArmsOf(kind);

    // The hip height matches the legs: the near leg drops 0.27 * sin 80 + 0.26 * sin 86, about
    // 0.525, which leaves the ankle at 0.035. That is half the foot's stroke width, so the sole
    // rests on the ground. Changing a leg length or angle means changing this too.
    f.Bone("hips", "", {0, 0.56f}, 0, 0, 0, Body, 1);
    // Far limbs on layer 0, the body on 1, near limbs on 2, held things on 3.
    f.Bone("legB", "hips", {0, 0}, -97, 0.27f, 0.085f, Body, 0).hidden = flyer;
    f.Child("shinB", "legB", -101, 0.26f, 0.08f, Body, 0);
    // The foot: local +y of a shin that points down is the facing direction, so the toe points
    // forward.
    f.StrokeLocal("shinB", {0.26f, 0}, {0.26f, 0.07f}, 0.07f, Body);
    // The flyer keeps its leg bones and only hides them, so Has still answers true for them.
    f.Bone("legF", "hips", {0, 0}, -80, 0.27f, 0.085f, Body, 2).hidden = flyer;
    f.Child("shinF", "legF", -86, 0.26f, 0.08f, Body, 2);
    f.StrokeLocal("shinF", {0.26f, 0}, {0.26f, 0.07f}, 0.07f, Body);
    if (kind == FigureKind::Summoner) {
        // Hangs from y 0.58 to 0.28, about knee height, and so covers the thighs.
        f.Bone("robe", "hips", {0, 0.02f}, -90, 0.3f, 0.2f, Torso, 2);
        f.StrokeLocal("robe", {0.22f, -0.1f}, {0.22f, 0.1f}, 0.16f, Torso);
    }
    // Runs from y 0.56 to 0.84. Offsets of its children are measured along it from the hips, so
    // 0.14 is mid-back and 0.25 the shoulders.
    f.Bone("torso", "hips", {0, 0}, 90, 0.28f, 0.105f, Torso, 1);
    f.Child("head", "torso", 90, 0, 0, Body, 1);
    // A stroke with equal ends serves as a dot as wide as the stroke: centre 1.02 plus radius 0.18
    // gives the figure's height of 1.2.
    f.StrokeAt("head", {0.01f, 1.02f}, {0.01f, 1.02f}, 0.36f, Body);
    f.StrokeAt("head", {0.1f, 1.05f}, {0.1f, 1.05f}, 0.055f, Detail);  // the eye shows where it faces
    f.Bone("pack", "torso", {0.14f, 0}, 90, 0, 0, Gear, 0);
    if (flyer) {
        // Angles beyond 90 lean the wings backwards. The far wing goes behind the body and the
        // near one in front of the near arm.
        f.Bone("wingB", "torso", {0.24f, 0}, 140, 0.42f, 0.15f, Gear, 0);
        f.StrokeLocal("wingB", {0.1f, 0.06f}, {0.38f, -0.1f}, 0.12f, Gear);
        f.Bone("wingF", "torso", {0.24f, 0}, 125, 0.42f, 0.15f, Gear, 3);
        f.StrokeLocal("wingF", {0.1f, 0.06f}, {0.38f, -0.1f}, 0.12f, Gear);
    }
    f.Bone("armB", "torso", {0.25f, 0}, arms.upperB, 0.24f, 0.075f, Body, 0);
    f.Child("foreB", "armB", arms.foreB, 0.22f, 0.07f, Body, 0);
    f.Bone("armF", "torso", {0.25f, 0}, arms.upperF, 0.24f, 0.075f, Body, 2);
    f.Child("foreF", "armF", arms.foreF, 0.22f, 0.07f, Body, 2);
    f.Child("weapon", "foreF", arms.weapon, 0, 0, Weapon, 3);
    // Must follow the bones above: both calls look up "weapon", "head" or "pack" and use the index
    // unchecked.
    AddWeapon(kind, f);
    AddGear(kind, f);
    if (kind == FigureKind::Burrower) {
        // Has no parent, so it stays at the figure's origin on the ground while the hips move.
        f.Bone("dirt", "", {0, 0}, 0, 0, 0, Gear, 3).hidden = true;
        f.StrokeLocal("dirt", {-0.22f, 0.04f}, {-0.22f, 0.04f}, 0.24f, Gear);
        f.StrokeLocal("dirt", {0.04f, 0.07f}, {0.04f, 0.07f}, 0.3f, Gear);
        f.StrokeLocal("dirt", {0.27f, 0.03f}, {0.27f, 0.03f}, 0.22f, Gear);
    }
    return s;
}

// Builds a whole skeleton for each question, so the answer cannot drift from Build, but it is too
// costly to ask in every frame.
bool FigureSkeletons::Has(FigureKind kind, const char* bone) {
    return Build(kind)->FindBone(bone) >= 0;
}

// Entries stand in the order of the Slot enum: Body, Torso, Weapon, Gear, Glow, Detail. Moving one
// recolours every stroke that uses the slot.
std::vector<Rgba> FigureSkeletons::Palette(FigureKind kind) {
    const Rgba skin = Rgba::Hex(0xF3DCC4), dark = Rgba::Hex(0x2B2D42), wood = Rgba::Hex(0x8B5A2B),
               steel = Rgba::Hex(0xD9DEE4), glow = Rgba::Hex(0xFFEA00);
    switch (kind) {
        case FigureKind::Archer:
            return {skin,
                    Rgba::Hex(0x3A86FF),
                    wood,
                    Rgba::Hex(0x7F5539),
                    Rgba::Hex(0x3A86FF),
                    Rgba::Hex(0xF1FAEE)};
        case FigureKind::ArcherDouble:
            return {skin,
                    Rgba::Hex(0x3A86FF),
                    Rgba::Hex(0xB08900),
                    Rgba::Hex(0x7F5539),
                    Rgba::Hex(0xFFD60A),
                    Rgba::Hex(0xF1FAEE)};
        case FigureKind::ArcherElemental:
            return {skin,
                    Rgba::Hex(0x3A86FF),
                    Rgba::Hex(0x4CC9F0),
                    Rgba::Hex(0x7F5539),
                    Rgba::Hex(0x70E000),
                    Rgba::Hex(0xF1FAEE)};
        case FigureKind::SwordFighter:
            return {Rgba::Hex(0xE63946), Rgba::Hex(0xB5172A), steel, wood, glow, dark};
        case FigureKind::Brute:
            return {Rgba::Hex(0x9D0208), Rgba::Hex(0x6A040F), steel, wood, glow, dark};
        case FigureKind::Gunner:
            return {Rgba::Hex(0x9D4EDD), Rgba::Hex(0x5A189A), Rgba::Hex(0x4A4E69), wood, glow, dark};
        case FigureKind::Grenadier:
            return {Rgba::Hex(0xFB8500), Rgba::Hex(0xC46A00), dark, wood,
                    Rgba::Hex(0xFFEA00), Rgba::Hex(0x6B4423)};
        case FigureKind::Summoner:
            return {Rgba::Hex(0x52B788), Rgba::Hex(0x2D6A4F), wood, wood, Rgba::Hex(0x70E000), dark};
        case FigureKind::Flyer:
            // Gear colours both the wings and the spear shaft, so they change together.
            return {Rgba::Hex(0x8E7DBE), Rgba::Hex(0x5E4B8B), steel, Rgba::Hex(0xC8B6E2), glow, dark};
        case FigureKind::Burrower:
            // Gear is the dirt as well as the pick's handle.
            return {Rgba::Hex(0xB5651D), Rgba::Hex(0x7F4F24), steel, Rgba::Hex(0xBC6C25), glow, dark};
        case FigureKind::Bomber:
            return {Rgba::Hex(0xD62828), Rgba::Hex(0x780000),
                    Rgba::Hex(0x4A4E69), wood,
                    Rgba::Hex(0xFB8500), dark};
    }
    // Only for a value outside the enumerators; it fills the Body slot alone.
    return {skin};
}

}  // namespace content
