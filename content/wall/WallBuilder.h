#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "game/level/FortrestLevel.h"
#include "game/level/TheFortrest.h"

namespace content {

/// The wall levels' data file: one entry per level, index = wall upgrades bought. An entry gives the
/// level's base health and may name its pictures; an entry without pictures gets the drawn ones of its
/// level (levels past the sixth get the sixth's).
struct WallLevelsData {
    std::vector<game::FortrestLevel> levels;
    void VisitFields(engine::FieldVisitor& v) { v.Field("levels", levels); }
};

/// Where and how the wall stands.
struct WallOptions {
    std::string name = "TheFortrest";
    /// The middle of the wall's foot.
    engine::Vec3 position{-5.0f, -2.4f, 0};
    /// Physics layer of the wall's collider, where the enemies' probes and attacks look for it.
    int layer = 0;
    std::string levelsPath;  // empty: the shipped file
};

/// Reads a wall levels file and checks it whole: at least one level, every health a finite number
/// above 0. On a fault nothing is returned and `error` names the file, the entry and the reason.
bool ReadWallLevels(const std::string& path, WallLevelsData& data, std::string& error);

/// The shipped wall levels.
std::string WallLevelsPath();

/// Makes `wall` the wall: a collider over its body on `options.layer`, and `TheFortrest` with every
/// level and its four pictures, shown by `picture` (the battlefield's wall object and picture, for
/// instance). Shakes sideways. A levels file that cannot be read is logged and the wall gets six levels
/// of the record's default health instead, so the level can still be played. `options.name` and
/// `options.position` are left to the caller's object.
game::TheFortrest& AttachWall(engine::SceneObject& wall, engine::SpriteRenderer& picture,
                              const WallOptions& options = {});

/// A wall object of its own: `options.name` at `options.position`, with its picture and `AttachWall`.
game::TheFortrest& BuildWall(engine::Scene& scene, const WallOptions& options = {});

}  // namespace content
