#include "content/menu/MenuScenery.h"

#include <algorithm>
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/wall/WallArt.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GlobalValue.h"
#include "game/view/FixedCamera.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::SceneObject;
using engine::SpriteRenderer;

constexpr float kOrthographicSize = 3.8f;
constexpr float kGroundY = -2.45f;

/// Keeps the ground line at the same height of the screen on every shape, once the camera has been
/// fitted (the fitting comes first, on the same object), and again after each refit (a resized
/// window, a turned phone): a tall portrait screen shows its extra height as sky above the menu
/// rather than as earth under it.
class GroundFraming : public engine::Component {
    FORTRESS_COMPONENT(GroundFraming)
  public:
    /// The ground line's height from the bottom of the view, as a fraction of the view.
    float groundFromBottom = 0.16f;
    void Start() override { Frame(); }
    void LateUpdate() override {
        auto* camera = GetComponent<engine::Camera>();
        if (camera && camera->orthographicSize != framedSize) Frame();
    }

  private:
    void Frame() {
        auto* camera = GetComponent<engine::Camera>();
        if (!camera) return;
        framedSize = camera->orthographicSize;
        engine::Vec3 at = GetTransform().LocalPosition();
        at.y = kGroundY + framedSize * (1 - 2 * groundFromBottom);
        GetTransform().SetLocalPosition(at);
    }
    float framedSize = 0;
};

SpriteRenderer& Picture(engine::Scene& scene, const std::string& name, const engine::Sprite* sprite,
                        engine::Vec3 at, engine::Vec3 scale, const char* layer, int order) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalScale(scale);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = sprite;
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
}

}  // namespace

void BuildMenuScenery(engine::Scene& scene, bool withWall) {
    RegisterArt();
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.GetTransform().SetLocalPosition({0, 0.1f, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = kOrthographicSize;
    camera.backgroundColor = palette::skyTop;
    cam.AddComponent<game::FixedCamera>().orthographicSize = kOrthographicSize;
    cam.AddComponent<GroundFraming>();

    Picture(scene, "Sky", ArtBook::Find("world/sky"), {0, 0, 0}, {250, 1.6f, 1}, "Background", 0);
    const char* hills[3] = {"world/hills-far", "world/hills", "world/hills-near"};
    for (int i = 0; i < 3; ++i) {
        SpriteRenderer& r = Picture(scene, hills[i], ArtBook::Find(hills[i]),
                                    {0, -2.2f - 0.15f * static_cast<float>(i), 0}, {8, 1, 1}, "Background", 1 + i);
        r.GetMaterial().mainTextureScale = {8, 1};
    }
    SpriteRenderer& ground = Picture(scene, "Ground", ArtBook::Find("world/ground"), {0, kGroundY, 0}, {16, 1, 1},
                                     "Default", 0);
    ground.GetMaterial().mainTextureScale = {16, 1};
    // A portrait screen sees about twelve units below the centre: earth all the way down.
    SpriteRenderer& earth = Picture(scene, "Earth", &ArtBook::White(), {0, -10.5f, 0}, {1000, 400, 1},
                                    "Default", -1);
    earth.color = palette::earth;
    if (withWall) {
        int level = std::min(game::GlobalValue::UpgradeStrongWall(), WallArt::kLevels - 1);
        WallArt::Register();
        Picture(scene, "Wall", ArtBook::Find(WallArt::SpriteName(level, 0)), {-4.6f, -2.5f, 0}, {1, 1, 1},
                "Default", 1);
    }
}

}  // namespace content
