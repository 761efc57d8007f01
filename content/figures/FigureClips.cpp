/*
 * Builds the keyframe animations of the stick figures in code, one function per action, each
 * taking the figure kind and returning a finished clip. A function fills a local builder with bone
 * curves, whole-figure curves and timed events, then moves the clip out as its last step. The
 * builder checks bone names against the kind's skeleton, so one recipe serves bodies with
 * different parts. Curves address the child object that holds the figure, while events name
 * operations for the unit's own components. The final function gathers the set a kind needs, which
 * differs between archers and the rest.
 */
#include "content/figures/FigureClips.h"

#include <memory>

#include "content/figures/FigureSkeletons.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Keyframe;

/// Builds one clip; bone curves for bones the kind lacks are dropped, so shared clip recipes fit all.
class ClipMaker {
  public:
    // The skeleton serves only to look up bone names. The length is given by hand and not taken
    // from the keys, so a retimed clip needs both changed together.
    ClipMaker(FigureKind k, const char* name, float length, bool loop)
        : kind(k), skeleton(FigureSkeletons::Build(k)), clip(name, length, loop) {}

    // Each key is a time and a value, with times counted from the start of the clip.
    ClipMaker& Angle(const char* bone, std::initializer_list<Keyframe> keys) {
        return Bone(bone, "angle", keys);
    }
    ClipMaker& Bone(const char* bone, const char* field, std::initializer_list<Keyframe> keys) {
        // A negative index means the kind has no such bone. Otherwise bone and field join into one
        // property name, such as "armF.angle", which must match what the figure exposes.
        if (skeleton->FindBone(bone) >= 0)
            clip.Curve(FigureClips::kFigurePath, std::string(bone) + "." + field,
                       AnimationCurve::Linear(keys));
        return *this;
    }
    // Visibility uses stepped keys, so a part switches on or off at the key's time. Linear keys
    // would pass through values between 0 and 1.
    ClipMaker& Show(const char* bone, std::initializer_list<Keyframe> keys) {
        if (skeleton->FindBone(bone) >= 0)
            clip.Curve(FigureClips::kFigurePath, std::string(bone) + ".visible", AnimationCurve::Step(keys));
        return *this;
    }
    // Animates a property of the figure itself, so there is no bone check and the curve is added
    // for every kind. The figure's own "flash" set here is separate from the bone "flash" that
    // Shoot shows.
    ClipMaker& Whole(const char* property, std::initializer_list<Keyframe> keys) {
        clip.Curve(FigureClips::kFigurePath, property, AnimationCurve::Linear(keys));
        return *this;
    }
    // Events are never dropped, even when the bones of the matching motion are missing. Keep the
    // time equal to the pose key it belongs to, or the effect drifts from the movement.
    ClipMaker& Event(float t, const char* operation) {
        clip.Event(t, operation);
        return *this;
    }
    // Moves the clip out, so this must be the last call on a maker.
    AnimationClip Done() { return std::move(clip); }

    FigureKind kind;

  private:
    std::shared_ptr<engine::Skeleton> skeleton;
    AnimationClip clip;
};

// Kinds whose hands hold something out in front swing their arms less.
float ArmSwing(FigureKind k) {
    // The whole "or" chain is the condition. A swing of 20 in Walk becomes 20 * 0.3 = 6 for these
    // kinds.
    return IsArcher(k) || k == FigureKind::Gunner || k == FigureKind::Summoner ? 0.3f : 1.0f;
}

}  // namespace

AnimationClip FigureClips::Idle(FigureKind kind) {
    ClipMaker m(kind, "Idle", 1.6f, true);
    // A flyer bobs up twice per loop, at 0.4 and 1.2, the same moments its wings reach -30. The
    // others sink slightly once, as in a breath.
    if (kind == FigureKind::Flyer)
        m.Bone("hips", "y", {{0, 0}, {0.4f, 0.04f}, {0.8f, 0}, {1.2f, 0.04f}, {1.6f, 0}});
    else
        m.Bone("hips", "y", {{0, 0}, {0.8f, -0.012f}, {1.6f, 0}});
    // First and last keys are equal in every curve, so the loop has no jump. The knees bend by -4
    // as the hips sink, and the wing curves vanish for kinds without wings.
    m.Angle("torso", {{0, 0}, {0.8f, -2}, {1.6f, 0}})
        .Angle("head", {{0, 0}, {0.8f, 3}, {1.6f, 0}})
        .Angle("armF", {{0, 0}, {0.8f, 3}, {1.6f, 0}})
        .Angle("armB", {{0, 0}, {0.8f, -3}, {1.6f, 0}})
        .Angle("legF", {{0, 0}, {0.8f, 2}, {1.6f, 0}})
        .Angle("shinF", {{0, 0}, {0.8f, -4}, {1.6f, 0}})
        .Angle("legB", {{0, 0}, {0.8f, 2}, {1.6f, 0}})
        .Angle("shinB", {{0, 0}, {0.8f, -4}, {1.6f, 0}})
        .Angle("wingB", {{0, 0}, {0.4f, -30}, {0.8f, 0}, {1.2f, -30}, {1.6f, 0}})
        .Angle("wingF", {{0, 0}, {0.4f, -30}, {0.8f, 0}, {1.2f, -30}, {1.6f, 0}});
    return m.Done();
}

AnimationClip FigureClips::Walk(FigureKind kind) {
    const float s = ArmSwing(kind);
    ClipMaker m(kind, "Walk", 0.8f, true);
    // Flyers move by wing beats with a constant forward lean, so they return before the leg curves
    // are added.
    if (kind == FigureKind::Flyer) {
        m.Angle("wingB", {{0, 0}, {0.2f, -45}, {0.4f, 0}, {0.6f, -45}, {0.8f, 0}})
            .Angle("wingF", {{0, 0}, {0.2f, -45}, {0.4f, 0}, {0.6f, -45}, {0.8f, 0}})
            .Bone("hips", "y", {{0, 0}, {0.2f, 0.05f}, {0.4f, 0}, {0.6f, 0.05f}, {0.8f, 0}})
            .Angle("torso", {{0, -12}, {0.8f, -12}});
        return m.Done();
    }
    // One loop is two steps. The back leg repeats the front leg's motion half a loop, 0.4, later:
    // shinF bends to -45 at 0.6 and shinB at 0.2. Each arm swings against the leg of its own side,
    // and the hips rise at 0.2 and 0.6, when the legs pass each other.
    m.Angle("legF", {{0, 25}, {0.2f, 0}, {0.4f, -25}, {0.6f, 0}, {0.8f, 25}})
        .Angle("legB", {{0, -25}, {0.2f, 0}, {0.4f, 25}, {0.6f, 0}, {0.8f, -25}})
        .Angle("shinF", {{0, -5}, {0.2f, -5}, {0.4f, -10}, {0.6f, -45}, {0.8f, -5}})
        .Angle("shinB", {{0, -10}, {0.2f, -45}, {0.4f, -5}, {0.6f, -5}, {0.8f, -10}})
        .Bone("hips", "y", {{0, 0}, {0.2f, 0.025f}, {0.4f, 0}, {0.6f, 0.025f}, {0.8f, 0}})
        .Angle("torso", {{0, -6}, {0.2f, -5}, {0.4f, -6}, {0.6f, -5}, {0.8f, -6}})
        .Angle("head", {{0, 4}, {0.2f, 3}, {0.4f, 4}, {0.6f, 3}, {0.8f, 4}})
        .Angle("armF", {{0, -20 * s}, {0.2f, 0}, {0.4f, 20 * s}, {0.6f, 0}, {0.8f, -20 * s}})
        .Angle("armB", {{0, 20 * s}, {0.2f, 0}, {0.4f, -20 * s}, {0.6f, 0}, {0.8f, 20 * s}});
    return m.Done();
}

AnimationClip FigureClips::Attack(FigureKind kind) {
    ClipMaker m(kind, "Attack", 0.7f, false);
    // Wind-up until 0.3, then a fast swing from 150 to -25 in 0.12. The start event sits on the
    // end of that swing and the end event on the 0.6 key, which leaves a window of 0.18 between
    // them.
    m.Angle("armF", {{0, 0}, {0.3f, 150}, {0.42f, -25}, {0.6f, -15}, {0.7f, 0}})
        .Angle("foreF", {{0, 0}, {0.3f, 20}, {0.42f, -10}, {0.6f, 0}, {0.7f, 0}})
        .Angle("weapon", {{0, 0}, {0.3f, 30}, {0.42f, -20}, {0.6f, -10}, {0.7f, 0}})
        .Angle("torso", {{0, 0}, {0.3f, 8}, {0.42f, -14}, {0.6f, -8}, {0.7f, 0}})
        .Angle("legF", {{0, 0}, {0.3f, 0}, {0.42f, 15}, {0.6f, 10}, {0.7f, 0}})
        .Bone("hips", "x", {{0, 0}, {0.3f, -0.03f}, {0.42f, 0.06f}, {0.6f, 0.04f}, {0.7f, 0}})
        .Event(0.42f, "AnimMeleeAttackStart")
        .Event(0.6f, "AnimMeleeAttackEnd");
    return m.Done();
}

AnimationClip FigureClips::Shoot(FigureKind kind) {
    if (IsArcher(kind)) {
        // The release: the drawing hand snaps back, the bow kicks, and the arrow has left.
        ClipMaker m(kind, "Shoot", 0.3f, false);
        // A single key hides the arrow from the start, and Reload shows it again. This branch has
        // no "AnimShoot" event, so an archer's shot cannot be timed by this clip.
        m.Show("arrow", {{0, 0}})
            .Angle("armB", {{0, 0}, {0.05f, -15}, {0.3f, 0}})
            .Angle("foreB", {{0, 0}, {0.05f, -25}, {0.3f, 0}})
            .Angle("weapon", {{0, 0}, {0.05f, 6}, {0.3f, 0}})
            .Angle("torso", {{0, 0}, {0.05f, 3}, {0.3f, 0}});
        return m.Done();
    }
    ClipMaker m(kind, "Shoot", 0.6f, false);
    // The event and the flash bone both start at 0.12. The recoil peaks later, at 0.18, so the
    // body reacts to the shot and does not precede it.
    m.Angle("armF", {{0, 0}, {0.12f, 8}, {0.18f, 16}, {0.3f, 8}, {0.6f, 0}})
        .Angle("weapon", {{0, 0}, {0.12f, 0}, {0.18f, 12}, {0.3f, 4}, {0.6f, 0}})
        .Angle("torso", {{0, 0}, {0.12f, 0}, {0.18f, 5}, {0.3f, 2}, {0.6f, 0}})
        .Bone("hips", "x", {{0, 0}, {0.12f, 0}, {0.18f, -0.03f}, {0.3f, -0.01f}, {0.6f, 0}})
        .Show("flash", {{0, 0}, {0.12f, 1}, {0.2f, 0}})
        .Event(0.12f, "AnimShoot");
    return m.Done();
}

AnimationClip FigureClips::Throw(FigureKind kind) {
    ClipMaker m(kind, "Throw", 0.8f, false);
    // The held grenade disappears at 0.45, exactly when the event fires, so it is not still in the
    // hand once the throw is signalled. The arm is then halfway through its swing, at 40 between
    // 150 and -10.
    m.Show("grenade", {{0, 1}, {0.45f, 0}})
        .Angle("armF", {{0, 0}, {0.15f, 60}, {0.35f, 150}, {0.45f, 40}, {0.6f, -10}, {0.8f, 0}})
        .Angle("foreF", {{0, 0}, {0.15f, 30}, {0.35f, 40}, {0.45f, -10}, {0.6f, 0}, {0.8f, 0}})
        .Angle("torso", {{0, 0}, {0.15f, 5}, {0.35f, 12}, {0.45f, -12}, {0.6f, -6}, {0.8f, 0}})
        .Angle("legF", {{0, 0}, {0.15f, 0}, {0.35f, 5}, {0.45f, 15}, {0.6f, 8}, {0.8f, 0}})
        .Event(0.45f, "AnimThrow");
    return m.Done();
}

AnimationClip FigureClips::Cast(FigureKind kind) {
    ClipMaker m(kind, "Cast", 1.0f, false);
    // The weapon's keys are the arm's negated at the same times, so they cancel between keys as
    // well: at 0.45 the arm is at 70 and the weapon at -70. Change both together. The event fires
    // at 0.6, the peak of the pose and the glow.
    m.Angle("armF", {{0, 0}, {0.3f, 60}, {0.6f, 80}, {0.8f, 60}, {1.0f, 0}})
        .Angle("weapon",
               {{0, 0}, {0.3f, -60}, {0.6f, -80}, {0.8f, -60}, {1.0f, 0}})  // the staff stays upright
        .Angle("armB", {{0, 0}, {0.3f, 100}, {0.6f, 140}, {0.8f, 100}, {1.0f, 0}})
        .Angle("torso", {{0, 0}, {0.3f, 6}, {0.6f, 10}, {0.8f, 6}, {1.0f, 0}})
        .Angle("head", {{0, 0}, {0.3f, 8}, {0.6f, 12}, {0.8f, 6}, {1.0f, 0}})
        .Bone("hips", "y", {{0, 0}, {0.3f, 0.03f}, {0.6f, 0.06f}, {0.8f, 0.03f}, {1.0f, 0}})
        .Whole("flash", {{0, 0}, {0.6f, 0.35f}, {1.0f, 0}})
        .Event(0.6f, "AnimCallMinion");
    return m.Done();
}

AnimationClip FigureClips::Reload(FigureKind kind) {
    ClipMaker m(kind, "Reload", 0.6f, false);
    // The hand reaches back until 0.15 and the arrow appears at 0.25, on the way forward, when
    // armB is halfway between 75 and 20, at 47.5.
    m.Show("arrow", {{0, 0}, {0.25f, 1}})
        .Angle("armB", {{0, 0}, {0.15f, 75}, {0.35f, 20}, {0.6f, 0}})
        .Angle("foreB", {{0, 0}, {0.15f, 60}, {0.35f, 10}, {0.6f, 0}})
        .Angle("head", {{0, 0}, {0.15f, -6}, {0.6f, 0}});
    return m.Done();
}

AnimationClip FigureClips::Hit(FigureKind kind) {
    ClipMaker m(kind, "Hit", 0.35f, false);
    // The flash starts at 0.8 on the very first key so the hit reads at once, while the body needs
    // 0.08 to reach its recoil. All of it returns to zero by the end.
    m.Angle("torso", {{0, 0}, {0.08f, 14}, {0.35f, 0}})
        .Angle("head", {{0, 0}, {0.08f, 12}, {0.35f, 0}})
        .Angle("armF", {{0, 0}, {0.08f, 20}, {0.35f, 0}})
        .Angle("armB", {{0, 0}, {0.08f, -20}, {0.35f, 0}})
        .Bone("hips", "x", {{0, 0}, {0.08f, -0.05f}, {0.35f, 0}})
        .Whole("flash", {{0, 0.8f}, {0.08f, 0.5f}, {0.3f, 0}});
    return m.Done();
}

AnimationClip FigureClips::Stun(FigureKind kind) {
    ClipMaker m(kind, "Stun", 0.8f, true);
    // Only head and torso move, swaying against each other: the torso is at -14 when the head is
    // at 10, and at -6 when it is at -30. Pairs of equal keys hold the other parts in a slump.
    m.Angle("head", {{0, -15}, {0.2f, 10}, {0.4f, -15}, {0.6f, -30}, {0.8f, -15}})
        .Angle("torso", {{0, -10}, {0.2f, -14}, {0.4f, -10}, {0.6f, -6}, {0.8f, -10}})
        .Angle("armF", {{0, -20}, {0.8f, -20}})
        .Angle("armB", {{0, 15}, {0.8f, 15}})
        .Angle("weapon", {{0, -30}, {0.8f, -30}})
        .Angle("shinF", {{0, -12}, {0.8f, -12}})
        .Angle("shinB", {{0, -12}, {0.8f, -12}})
        .Bone("hips", "y", {{0, -0.03f}, {0.8f, -0.03f}});
    return m.Done();
}

AnimationClip FigureClips::Frozen(FigureKind kind) {
    ClipMaker m(kind, "Frozen", 1.0f, true);
    // Both curves are flat, so the loop shows no motion, only a slight lean and a steady tint.
    m.Angle("torso", {{0, -3}, {1.0f, -3}}).Whole("flash", {{0, 0.45f}, {1.0f, 0.45f}});
    return m.Done();
}

AnimationClip FigureClips::Die(FigureKind kind) {
    ClipMaker m(kind, "Die", 1.4f, false);
    // The torso tips to 92 and settles at 90 while the hips drop by 0.48 and slide back, leaving
    // the body lying down. The legs turn along with it so that they end up flat too.
    m.Bone("hips", "y", {{0, 0}, {0.15f, 0}, {0.5f, -0.25f}, {0.8f, -0.45f}, {1.0f, -0.48f}})
        .Bone("hips", "x", {{0, 0}, {0.15f, -0.03f}, {0.5f, -0.08f}, {0.8f, -0.15f}, {1.0f, -0.18f}})
        .Angle("torso", {{0, 0}, {0.15f, 15}, {0.5f, 40}, {0.8f, 85}, {1.0f, 92}, {1.4f, 90}})
        .Angle("head", {{0, 0}, {0.15f, 15}, {0.5f, 10}, {0.8f, 5}, {1.0f, 0}})
        .Angle("legF", {{0, 0}, {0.15f, 5}, {0.5f, 30}, {0.8f, 75}, {1.0f, 85}})
        .Angle("shinF", {{0, 0}, {0.15f, -10}, {0.5f, -60}, {0.8f, -30}, {1.0f, -5}})
        .Angle("legB", {{0, 0}, {0.15f, 5}, {0.5f, 40}, {0.8f, 85}, {1.0f, 90}})
        .Angle("shinB", {{0, 0}, {0.15f, -10}, {0.5f, -70}, {0.8f, -30}, {1.0f, -8}})
        .Angle("armF", {{0, 0}, {0.15f, 40}, {0.5f, 60}, {0.8f, 30}, {1.0f, 20}})
        .Angle("armB", {{0, 0}, {0.15f, -20}, {0.5f, -40}, {0.8f, -30}, {1.0f, -20}})
        .Angle("weapon", {{0, 0}, {0.15f, 20}, {0.5f, 60}, {0.8f, 90}})
        .Angle("wingB", {{0, 0}, {0.5f, -40}, {1.0f, -60}})
        .Angle("wingF", {{0, 0}, {0.5f, -40}, {1.0f, -60}})
        .Whole("flash", {{0, 0.6f}, {0.2f, 0}});
    return m.Done();
}

AnimationClip FigureClips::Die2(FigureKind kind) {
    ClipMaker m(kind, "Die2", 1.4f, false);
    // The mirror of Die: the torso turns to -90 and the hips slide to 0.15, so the body falls the
    // other way.
    m.Bone("hips", "y", {{0, 0}, {0.2f, -0.05f}, {0.6f, -0.3f}, {0.9f, -0.46f}, {1.1f, -0.48f}})
        .Bone("hips", "x", {{0, 0}, {0.6f, 0.08f}, {1.1f, 0.15f}})
        .Angle("torso", {{0, 0}, {0.2f, -10}, {0.6f, -45}, {0.9f, -85}, {1.1f, -92}, {1.4f, -90}})
        .Angle("head", {{0, 0}, {0.2f, -10}, {0.9f, 10}, {1.1f, 15}})
        .Angle("legF", {{0, 0}, {0.2f, -5}, {0.6f, -40}, {0.9f, -85}, {1.1f, -100}})
        .Angle("shinF", {{0, 0}, {0.6f, -50}, {0.9f, -20}, {1.1f, 0}})
        .Angle("legB", {{0, 0}, {0.2f, -5}, {0.6f, -35}, {0.9f, -75}, {1.1f, -83}})
        .Angle("shinB", {{0, 0}, {0.6f, -40}, {0.9f, -20}, {1.1f, 0}})
        .Angle("armF", {{0, 0}, {0.6f, 40}, {1.1f, 80}})
        .Angle("armB", {{0, 0}, {0.6f, 50}, {1.1f, 90}})
        .Whole("flash", {{0, 0.6f}, {0.2f, 0}});
    return m.Done();
}

AnimationClip FigureClips::Victory(FigureKind kind) {
    ClipMaker m(kind, "Victory", 1.0f, true);
    // Two hops per loop. The knees are bent at ground level, at 0, 0.5 and 1.0, and straight at
    // the top of each hop.
    m.Bone("hips", "y", {{0, 0}, {0.25f, 0.1f}, {0.5f, 0}, {0.75f, 0.1f}, {1.0f, 0}})
        .Angle("armF", {{0, 60}, {0.25f, 80}, {0.5f, 60}, {0.75f, 80}, {1.0f, 60}})
        .Angle("armB", {{0, 120}, {0.25f, 150}, {0.5f, 120}, {0.75f, 150}, {1.0f, 120}})
        .Angle("foreB", {{0, -10}, {1.0f, -10}})
        .Angle("head", {{0, 10}, {1.0f, 10}})
        .Angle("legF", {{0, 10}, {0.25f, 0}, {0.5f, 10}, {0.75f, 0}, {1.0f, 10}})
        .Angle("shinF", {{0, -20}, {0.25f, 0}, {0.5f, -20}, {0.75f, 0}, {1.0f, -20}})
        .Angle("legB", {{0, 10}, {0.25f, 0}, {0.5f, 10}, {0.75f, 0}, {1.0f, 10}})
        .Angle("shinB", {{0, -20}, {0.25f, 0}, {0.5f, -20}, {0.75f, 0}, {1.0f, -20}});
    return m.Done();
}

AnimationClip FigureClips::Spawn(FigureKind kind) {
    ClipMaker m(kind, "Spawn", 1.0f, false);
    // The figure rises from 1.1 below its place and is up by 0.8. It is fully opaque at 0.4, while
    // still 0.58 down, and the dirt stays until 0.95 to cover the end of the climb.
    m.Bone("hips", "y", {{0, -1.1f}, {0.5f, -0.45f}, {0.8f, 0}, {1.0f, 0}})
        .Angle("legF", {{0, 40}, {0.8f, 0}})
        .Angle("shinF", {{0, -60}, {0.8f, 0}})
        .Angle("armF", {{0, 120}, {0.6f, 40}, {0.9f, 0}})
        .Show("dirt", {{0, 1}, {0.95f, 0}})
        .Whole("alpha", {{0, 0}, {0.4f, 1}});
    return m.Done();
}

std::vector<AnimationClip> FigureClips::All(FigureKind kind) {
    // These eight suit every kind; each branch below adds three more, making eleven.
    std::vector<AnimationClip> clips = {Idle(kind), Walk(kind),   Shoot(kind), Hit(kind),
                                        Stun(kind), Frozen(kind), Die(kind),   Spawn(kind)};
    if (IsArcher(kind)) {
        clips.push_back(Reload(kind));
        clips.push_back(Die2(kind));
        clips.push_back(Victory(kind));
    } else {
        // All non-archers get all three attacks, whichever they use. For a kind without a grenade
        // bone, Throw just lacks that curve but keeps its event.
        clips.push_back(Attack(kind));
        clips.push_back(Throw(kind));
        clips.push_back(Cast(kind));
    }
    return clips;
}

}  // namespace content
