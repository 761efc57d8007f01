/*
 * Turns a scene object into the battlefield wall, driven by a levels file. BuildWall creates and
 * places the object, then hands it to AttachWall, which reads and checks the levels through
 * ReadWallLevels, fills in drawn pictures where an entry has none, and adds the collider and
 * TheFortrest. A refused file doesn't stop the build: the error is logged and default levels take
 * its place.
 */
#include "content/wall/WallBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/battlefield/BattlefieldArt.h"
#include "content/wall/WallArt.h"
#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ArtBook.h"
#include "engine/render/SpriteRenderer.h"

namespace content {

std::string WallLevelsPath() {
    return std::string(FORTRESS_ASSETS_DIR) + "/wall/levels.json";
}

bool ReadWallLevels(const std::string& path, WallLevelsData& data, std::string& error) {
    engine::DataError err;
    // Parsed into a local and moved out only after every check passes, so a failed read leaves the
    // caller's data untouched.
    WallLevelsData read;
    if (!engine::DataFile::Load(path, read, err)) {
        error = err.Message();
        return false;
    }
    if (read.levels.empty()) {
        error = path + ": levels: the wall needs at least one level";
        return false;
    }
    for (size_t i = 0; i < read.levels.size(); ++i) {
        float h = read.levels[i].maxHealth;
        // isfinite is needed beside the sign test: NaN <= 0 is false and infinity is above 0, so
        // both would slip through.
        if (!std::isfinite(h) || h <= 0) {
            error = path + ": levels[" + std::to_string(i) + "].maxHealth: " + std::to_string(h) +
                    " is no health; it must be a number above 0";
            return false;
        }
    }
    data = std::move(read);
    return true;
}

game::TheFortrest& AttachWall(engine::SceneObject& wall, engine::SpriteRenderer& picture,
                              const WallOptions& options) {
    WallArt::Register();
    WallLevelsData data;
    std::string error;
    std::string path = options.levelsPath.empty() ? WallLevelsPath() : options.levelsPath;
    if (!ReadWallLevels(path, data, error)) {
        engine::Log::Error("wall levels refused: " + error);
        data.levels.assign(WallArt::kLevels, game::FortrestLevel{});
    }
    for (size_t i = 0; i < data.levels.size(); ++i) {
        auto& pictures = data.levels[i].stateFortrestSprites;
        if (!pictures.empty()) continue;
        // With eight entries, indices 6 and 7 both become 5, the last level that has drawn
        // pictures.
        int level = std::min(static_cast<int>(i), WallArt::kLevels - 1);
        for (int state = 0; state < WallArt::kStates; ++state)
            pictures.emplace_back(engine::ArtBook::Find(WallArt::SpriteName(level, state)));
    }

    // Filled while inactive: in a live scene the wall picks its level as soon as it wakes.
    bool wasActive = wall.ActiveSelf();
    wall.SetActive(false);
    wall.layer = options.layer;
    auto& body = wall.AddComponent<engine::BoxCollider2D>();
    body.SetSize({WallArt::kBodyWidth, WallPicture::kWalkwayHeight});
    // The origin is at the wall's foot, so lifting the box by half its height makes it span from 0
    // up to the walkway.
    body.SetOffset({0, WallPicture::kWalkwayHeight * 0.5f});
    auto& fortrest = wall.AddComponent<game::TheFortrest>();
    fortrest.fortrestLevels = std::move(data.levels);
    fortrest.fortrestSprite = &picture;
    fortrest.shakeX = true;
    fortrest.amount = 0.06f;
    // Restores the caller's state, so an object handed over inactive stays inactive.
    wall.SetActive(wasActive);
    return fortrest;
}

game::TheFortrest& BuildWall(engine::Scene& scene, const WallOptions& options) {
    engine::SceneObject& wall = scene.CreateObject(options.name);
    wall.GetTransform().SetLocalPosition(options.position);
    auto& picture = wall.AddComponent<engine::SpriteRenderer>();
    picture.sortingLayerName = "Default";
    picture.sortingOrder = 1;
    return AttachWall(wall, picture, options);
}

}  // namespace content
