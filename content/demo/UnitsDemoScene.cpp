#include "content/demo/UnitsDemoScene.h"

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/wall/WallArt.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace content {
namespace {

using engine::SceneObject;

engine::Camera& MakeCamera(engine::Scene& scene, engine::Vec3 at, float size) {
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.GetTransform().SetLocalPosition({at.x, at.y, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = size;
    camera.backgroundColor = palette::skyHorizon;
    return camera;
}

}  // namespace

void BuildWallGalleryScene(engine::Scene& scene) {
    RegisterArt();
    WallArt::Register();
    MakeCamera(scene, {0, 0, 0}, 6.8f);
    for (int level = 0; level < WallArt::kLevels; ++level)
        for (int state = 0; state < WallArt::kStates; ++state) {
            SceneObject& o = scene.CreateObject(WallArt::SpriteName(level, state));
            o.GetTransform().SetLocalPosition(
                {-7.0f + 2.8f * static_cast<float>(level), 3.2f - 3.3f * static_cast<float>(state), 0});
            auto& r = o.AddComponent<engine::SpriteRenderer>();
            r.sprite = engine::ArtBook::Find(WallArt::SpriteName(level, state));
        }
}

}  // namespace content
