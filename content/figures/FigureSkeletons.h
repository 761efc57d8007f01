#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/figures/FigureKind.h"
#include "engine/animation/Skeleton.h"

namespace content {

/// The skeletons and palettes of the stick figures. Every kind shares one humanoid frame (feet at
/// the origin, about 1.2 units tall, facing +x) with these bones, so that one clip library poses
/// them all: "hips" (root), "torso", "head", "armB"/"foreB" (far arm), "armF"/"foreF" (near arm),
/// "weapon" (in the near hand), "legB"/"shinB", "legF"/"shinF", "pack" (on the back). Kinds add
/// their own: "arrow" (archers), "flash" (gunner's muzzle), "grenade" (grenadier's, in hand),
/// "fuse" (bomber), "wingB"/"wingF" (flyer, whose legs are hidden), "dirt" (burrower), "robe"
/// (summoner).
class FigureSkeletons {
  public:
    /// Palette slots the strokes use.
    enum Slot { Body = 0, Torso = 1, Weapon = 2, Gear = 3, Glow = 4, Detail = 5 };

    static std::shared_ptr<engine::Skeleton> Build(FigureKind kind);
    static std::string Name(FigureKind kind);
    static std::vector<engine::Rgba> Palette(FigureKind kind);
    /// Size of the figure relative to the common frame (the brute is bigger).
    static float Scale(FigureKind kind);
    static bool Has(FigureKind kind, const char* bone);
};

}  // namespace content
