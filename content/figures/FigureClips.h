#pragma once
#include <string>
#include <vector>

#include "content/figures/FigureKind.h"
#include "engine/animation/AnimationClip.h"

namespace content {

/// The clip library of the stick figures. Clips animate the bones of the "Figure" child of the unit
/// (see `FigureBuilder`) as angles and shifts added to the rest pose, so one library fits every kind;
/// curves for bones a kind lacks are left out. Events call the unit's attack operations at the
/// frames where the blow lands, the shot leaves, the grenade leaves the hand and the summon happens.
class FigureClips {
  public:
    /// Name of the child object that carries the `StickFigure`; the clips address it by this path.
    static constexpr const char* kFigurePath = "Figure";

    static engine::AnimationClip Idle(FigureKind kind);
    static engine::AnimationClip Walk(FigureKind kind);
    /// Melee swing; "AnimMeleeAttackStart" when the blow lands, "AnimMeleeAttackEnd" after it.
    static engine::AnimationClip Attack(FigureKind kind);
    /// Ranged shot, "AnimShoot" as it fires (archers: the release, no event; the arrow is the game's).
    static engine::AnimationClip Shoot(FigureKind kind);
    /// "AnimThrow" as the grenade leaves the hand.
    static engine::AnimationClip Throw(FigureKind kind);
    /// "AnimCallMinion" at the height of the summoning gesture.
    static engine::AnimationClip Cast(FigureKind kind);
    /// Archers: reaching for the next arrow and nocking it.
    static engine::AnimationClip Reload(FigureKind kind);
    static engine::AnimationClip Hit(FigureKind kind);
    static engine::AnimationClip Stun(FigureKind kind);
    static engine::AnimationClip Frozen(FigureKind kind);
    /// Falling on the back; 1.4 s, long enough to read before the body is removed.
    static engine::AnimationClip Die(FigureKind kind);
    /// Falling forward (archers' second death).
    static engine::AnimationClip Die2(FigureKind kind);
    static engine::AnimationClip Victory(FigureKind kind);
    /// Rising from the ground (in a puff of dirt for the burrower).
    static engine::AnimationClip Spawn(FigureKind kind);

    /// Every clip a kind's controller lists.
    static std::vector<engine::AnimationClip> All(FigureKind kind);
};

}  // namespace content
