#pragma once
#include <array>

#include "engine/Engine.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace game {
class BackGroundControllerX;
class CameraController;
}  // namespace game

namespace content {

/// The numbers that shape one battlefield. World units; the defaults are a level's.
struct BattlefieldOptions {
    /// Edges of the scrollable strip (the camera shows nothing left or right of them).
    float limitLeft = -6;
    float limitRight = 30;
    /// Height of the ground line units walk on.
    float groundY = -2.4f;
    /// Centre of the wall's foot.
    float wallX = -4.3f;
    /// Where the enemies come out (the default is 4 units in from the default right edge).
    float spawnX = 26;
    /// Where the camera starts; no further left than the view at the left limit allows.
    float cameraX = 0;
    float cameraY = 0;
    /// The view's half height at the reference screen, before screen fitting.
    float orthographicSize = 3.8f;
    /// Texture scroll of the far, middle and near hills per unit of camera travel. With hills 5.12
    /// units wide these make them drift at about a quarter, a half and three quarters of the ground.
    float speedFar = 0.05f;
    float speedMid = 0.1f;
    float speedNear = 0.15f;
    /// Cloud tiles (5.12 units wide) drifting by per second.
    float cloudDrift = 0.02f;
    /// Drag gain and easing of the camera.
    float distanceScale = 1;
    float moveSpeed = 2;
};

/// What a battlefield is made of, for the scene that builds on it.
struct Battlefield {
    /// The main camera: `Camera`, `FixedCamera`, `CameraController`, `GetTouchListener`, and two
    /// `BackGroundControllerX`: the hills' (following the camera) and the clouds' (drifting by time).
    /// The sky, clouds and hills are its children.
    engine::SceneObject* camera = nullptr;
    engine::Camera* view = nullptr;
    game::CameraController* cameraController = nullptr;
    game::BackGroundControllerX* parallax = nullptr;
    game::BackGroundControllerX* clouds = nullptr;
    /// The ground strip, with an edge collider on the "Ground" layer along `groundY`. Its points
    /// come from the object's `BezierCollider2D`, so a level can bend the line (then `Apply()` it).
    engine::SceneObject* ground = nullptr;
    engine::EdgeCollider2D* groundLine = nullptr;
    /// The wall's picture at (`wallX`, `groundY`); the wall's own behaviour goes on this object.
    engine::SceneObject* wall = nullptr;
    engine::SpriteRenderer* wallPicture = nullptr;
    /// Where the three archers on the wall stand (their feet).
    std::array<engine::Vec3, 3> wallSlots{};
    /// The enemies' spawn mound and the point they come out at.
    engine::SceneObject* spawnArea = nullptr;
    engine::Vec3 spawnPoint{};
};

/// Builds a scrolling battlefield into `scene`: sky, three rows of parallax hills that hang in front
/// of the camera and scroll by texture, the ground with deep earth under it, the shaded stone wall on
/// the left and the spawn mound on the right. The level's units, its wall behaviour and its HUD are
/// the calling scene's.
///
///     content::BattlefieldOptions options;
///     options.limitRight = 40;
///     content::Battlefield field = content::BuildBattlefield(scene, options);
///     field.wall->AddComponent<TheFortrest>();
Battlefield BuildBattlefield(engine::Scene& scene, const BattlefieldOptions& options = {});

/// The physics layer of the ground line, named "Ground" (layer 8) unless a layer has that name.
int GroundLayer();

}  // namespace content
