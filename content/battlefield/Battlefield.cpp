#include "content/battlefield/Battlefield.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/battlefield/BattlefieldArt.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/view/BackGroundControllerX.h"
#include "game/view/BezierCollider2D.h"
#include "game/view/CameraController.h"
#include "game/view/FixedCamera.h"
#include "game/view/GetTouchListener.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vec3;

// Widths of the scenery pictures, in world units.
constexpr float kReferenceAspect = 1280.0f / 720.0f;
constexpr float kHillsWidth = 5.12f;
constexpr float kCloudsWidth = 5.12f;
constexpr float kGroundWidth = 2.56f;
constexpr float kEarthTile = 1.28f;
constexpr int kEarthBands = 4;
constexpr float kEarthBandRows = 5;
constexpr float kSkyWidth = 0.16f;
constexpr float kSkyHeight = 5.12f;
// How far above the first row of clouds the second one drifts.
constexpr float kHighClouds = 4.5f;
// The grass edge stands a little above the line the units walk on, so their feet sink into it.
constexpr float kGrassAboveLine = 0.12f;
// The camera never shows further than this past a limit, even on the widest screens.
constexpr float kMargin = 14;

SpriteRenderer& Picture(SceneObject& o, const char* sprite, const char* layer, int order) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = engine::ArtBook::Find(sprite);
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
}

/// A picture repeated sideways across `width` world units: the quad is stretched and the texture
/// repeats inside it, so scrolling its offset slides the repeats along.
SpriteRenderer& Strip(SceneObject& o, const char* sprite, float spriteWidth, float width, const char* layer,
                      int order) {
    float repeats = std::ceil(width / spriteWidth);
    Vec3 scale = o.GetTransform().LocalScale();
    o.GetTransform().SetLocalScale({repeats, scale.y, scale.z});
    SpriteRenderer& r = Picture(o, sprite, layer, order);
    r.GetMaterial().mainTextureScale = {repeats, 1};
    return r;
}

void BuildCamera(engine::Scene& scene, const BattlefieldOptions& o, Battlefield& field) {
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    // The controller keeps the view inside the limits; starting there saves a glide at the level's start.
    const float restLeft = o.limitLeft + o.orthographicSize * kReferenceAspect;
    cam.GetTransform().SetLocalPosition({std::max(o.cameraX, restLeft), o.cameraY, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = o.orthographicSize;
    camera.backgroundColor = palette::skyTop;
    cam.AddComponent<game::FixedCamera>().orthographicSize = o.orthographicSize;
    auto& controller = cam.AddComponent<game::CameraController>();
    controller.limitLeft = o.limitLeft;
    controller.limitRight = o.limitRight;
    controller.distanceScale = o.distanceScale;
    controller.moveSpeed = o.moveSpeed;

    // Sky and hills hang in front of the camera; the hills slide by texture, slower than the ground.
    const float horizon = o.groundY - o.cameraY;
    SceneObject& sky = cam.CreateChild("Sky");
    float skyBottom = horizon - 0.5f, skyTop = o.orthographicSize + 0.4f;
    sky.GetTransform().SetLocalPosition({0, (skyBottom + skyTop) * 0.5f, 10});
    sky.GetTransform().SetLocalScale({40 / kSkyWidth, (skyTop - skyBottom) / kSkyHeight, 1});
    Picture(sky, "world/sky", "Background", -1);  // behind everything, a level's own picture too

    struct Row {
        const char* name;
        const char* sprite;
        float above;
        int order;
    };
    const Row rows[] = {{"Hills Far", "world/hills-far", 0.25f, 2},
                        {"Hills", "world/hills", 0.12f, 3},
                        {"Hills Near", "world/hills-near", -0.1f, 4}};
    SpriteRenderer* layers[3] = {};
    for (int i = 0; i < 3; ++i) {
        SceneObject& row = cam.CreateChild(rows[i].name);
        row.GetTransform().SetLocalPosition({0, horizon + rows[i].above, 10});
        layers[i] = &Strip(row, rows[i].sprite, kHillsWidth, 25, "Background", rows[i].order);
    }
    // Added after the controller, so in each frame the layers follow where the camera has just moved.
    auto& parallax = cam.AddComponent<game::BackGroundControllerX>();
    parallax.autoScrolling = false;
    parallax.timeBase = game::BackGroundControllerX::Follow::FrameStep;
    parallax.Background = layers[0];
    parallax.Midground = layers[1];
    parallax.Forceground = layers[2];
    parallax.speedBG = o.speedFar;
    parallax.speedMG = o.speedMid;
    parallax.speedFG = o.speedNear;
    // Clouds drift by themselves.
    SceneObject& clouds = cam.CreateChild("Clouds");
    clouds.GetTransform().SetLocalPosition({0, horizon + 4.3f, 10});
    auto& drift = cam.AddComponent<game::BackGroundControllerX>();
    drift.autoScrolling = true;
    drift.autoScrollingSpeed = o.cloudDrift;
    drift.timeBase = game::BackGroundControllerX::Follow::FrameStep;
    drift.Background = &Strip(clouds, "battlefield/clouds", kCloudsWidth, 25, "Background", 1);
    drift.speedBG = 1;
    // A higher, slower row that only a tall (portrait) view reaches, so its sky is not left bare.
    SceneObject& high = cam.CreateChild("Clouds High");
    high.GetTransform().SetLocalPosition({0, horizon + 4.3f + kHighClouds, 10});
    drift.Midground = &Strip(high, "battlefield/clouds", kCloudsWidth, 25, "Background", 1);
    drift.speedMG = 0.6f;
    cam.AddComponent<game::GetTouchListener>();

    field.camera = &cam;
    field.view = &camera;
    field.cameraController = &controller;
    field.parallax = &parallax;
    field.clouds = &drift;
}

void BuildGround(engine::Scene& scene, const BattlefieldOptions& o, Battlefield& field) {
    const float left = o.limitLeft - kMargin, right = o.limitRight + kMargin, width = right - left;
    SceneObject& ground = scene.CreateObject("Ground");
    ground.layer = GroundLayer();
    ground.GetTransform().SetLocalPosition({0, o.groundY, 0});
    auto& line = ground.AddComponent<engine::EdgeCollider2D>();
    auto& curve = ground.AddComponent<game::BezierCollider2D>();
    curve.firstPoint = {left, 0};
    curve.secondPoint = {right, 0};
    curve.handlerFirstPoint = {left + width / 3, 0};
    curve.handlerSecondPoint = {right - width / 3, 0};
    curve.Apply();

    SceneObject& strip = ground.CreateChild("Grass");
    strip.GetTransform().SetLocalPosition({(left + right) * 0.5f, kGrassAboveLine, 0});
    Strip(strip, "world/ground", kGroundWidth, width, "Default", 0);
    // Deep soil under the strip, for tall screens: bands of tiled soil, each darker than the one above.
    float top = kGrassAboveLine - 1.2f;
    for (int band = 0; band < kEarthBands; ++band) {
        SceneObject& earth = ground.CreateChild("Earth " + std::to_string(band + 1));
        earth.GetTransform().SetLocalPosition({(left + right) * 0.5f, top, 0});
        earth.GetTransform().SetLocalScale({1, kEarthBandRows, 1});
        SpriteRenderer& soil = Strip(earth, "battlefield/earth", kEarthTile, width, "Default", -1);
        soil.GetMaterial().mainTextureScale.y = kEarthBandRows;
        float tone = 1.0f - 0.1f * static_cast<float>(band);
        soil.GetMaterial().color = {tone, tone, tone, 1};
        top -= kEarthTile * kEarthBandRows;
    }

    field.ground = &ground;
    field.groundLine = &line;
}

void BuildWall(engine::Scene& scene, const BattlefieldOptions& o, Battlefield& field) {
    SceneObject& wall = scene.CreateObject("Wall");
    const float foot = o.groundY - 0.06f;
    wall.GetTransform().SetLocalPosition({o.wallX, foot, 0});
    field.wallPicture = &Picture(wall, "battlefield/wall", "Default", 1);
    field.wall = &wall;
    // Archers stand in the gaps between the battlements.
    const float stand = foot + WallPicture::kWalkwayHeight;
    field.wallSlots = {Vec3{o.wallX - 0.95f, stand, 0}, Vec3{o.wallX, stand, 0},
                       Vec3{o.wallX + 0.95f, stand, 0}};
}

void BuildSpawnArea(engine::Scene& scene, const BattlefieldOptions& o, Battlefield& field) {
    SceneObject& spawn = scene.CreateObject("Spawn Area");
    spawn.GetTransform().SetLocalPosition({o.spawnX, o.groundY - 0.05f, 0});
    Picture(spawn, "battlefield/spawn", "Background", 8);
    field.spawnArea = &spawn;
    field.spawnPoint = {o.spawnX, o.groundY, 0};
}

}  // namespace

int GroundLayer() {
    int layer = engine::Layers::NameToLayer("Ground");
    if (layer >= 0) return layer;
    for (int i = 8; i < engine::Layers::Count; ++i)
        if (engine::Layers::LayerToName(i).empty()) {
            engine::Layers::SetName(i, "Ground");
            return i;
        }
    engine::Log::Error(
        "battlefield: every physics layer is named and none is \"Ground\"; the ground uses Default");
    return 0;
}

Battlefield BuildBattlefield(engine::Scene& scene, const BattlefieldOptions& options) {
    RegisterArt();
    RegisterLandArt();
    AddBattlefieldArt();
    Battlefield field;
    BuildCamera(scene, options, field);
    BuildGround(scene, options, field);
    BuildWall(scene, options, field);
    BuildSpawnArea(scene, options, field);
    return field;
}

}  // namespace content
