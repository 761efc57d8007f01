#include "content/demo/UnitsDemoScene.h"

#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/figures/FigureBuilder.h"
#include "content/figures/StatusLook.h"
#include "content/wall/WallArt.h"
#include "content/wall/WallBuilder.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/enemies/Enemy.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec3;

engine::Camera& MakeCamera(engine::Scene& scene, Vec3 at, float size) {
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.GetTransform().SetLocalPosition({at.x, at.y, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = size;
    camera.backgroundColor = palette::skyHorizon;
    return camera;
}

void MakeGround(engine::Scene& scene, float y) {
    SceneObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetLocalPosition({0, y, 0});
    ground.GetTransform().SetLocalScale({12, 1, 1});
    auto& r = ground.AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::ArtBook::Find("world/ground");
    r.sortingLayerName = "Background";
    r.GetMaterial().mainTextureScale = {12, 1};
}

/// Puts each unit under its status one frame in, for as long as the scene runs.
class StatusScript : public engine::Component {
    FORTRESS_COMPONENT(StatusScript)
  public:
    std::vector<engine::Ref<game::Enemy>> units;
    void Start() override { StartTask(Run()); }

  private:
    engine::TimedTask Run() {
        co_await engine::NextFrame();
        const float forever = 1e6f;
        if (auto* u = units[1].Get()) u->Freeze(forever, nullptr);
        if (auto* u = units[2].Get()) u->Lighting(forever, nullptr);
        if (auto* u = units[3].Get()) u->Poison(0, forever, nullptr);
        if (auto* u = units[4].Get()) u->Burning(0, nullptr);
        if (auto* u = units[5].Get()) u->Shoking(0, nullptr);
        // A burn and a shock end on their own; light them again as soon as they do.
        for (;;) {
            co_await engine::NextFrame();
            game::Enemy* burning = units[4].Get();
            if (burning && burning->enemyEffect != game::ENEMYEFFECT::BURNING) burning->Burning(0, nullptr);
            game::Enemy* shocked = units[5].Get();
            if (shocked && shocked->enemyEffect != game::ENEMYEFFECT::SHOKING) shocked->Shoking(0, nullptr);
        }
    }
};

}  // namespace

void BuildUnitsDemoScene(engine::Scene& scene) {
    RegisterArt();
    const Vec3 view{0.6f, 0.3f, 0};
    const float halfHeight = 2.2f;
    MakeCamera(scene, view, halfHeight);
    MakeGround(scene, -1.0f);
    WallOptions wall;
    wall.position = {-3.3f, -1.06f, 0};
    BuildWall(scene, wall);

    const FigureKind kinds[6] = {FigureKind::SwordFighter, FigureKind::Brute,    FigureKind::Gunner,
                                 FigureKind::Grenadier,    FigureKind::Summoner, FigureKind::Bomber};
    const char* labels[6] = {"none", "frozen", "lightning", "poisoned", "burning", "shocked"};
    auto& script = scene.CreateObject("Script").AddComponent<StatusScript>();
    engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(scene, "Labels");
    for (int i = 0; i < 6; ++i) {
        SceneObject& o = scene.CreateObject(std::string("Unit ") + labels[i]);
        o.SetActive(false);
        float x = -1.5f + 1.02f * static_cast<float>(i);
        o.GetTransform().SetLocalPosition({x, -1.0f, 0});
        auto& unit = o.AddComponent<game::Enemy>();
        unit.startBehavior = game::STARTBEHAVIOR::PARACHUTE;  // stands where it is put
        unit.health = 1000000;
        FigureBuilder::Attach(o, kinds[i]);
        StatusLook::Attach(o);
        o.SetActive(true);
        script.units.emplace_back(&unit);
        auto& label = engine::UiBuilder::CreateText(canvas.Object(), labels[i], engine::UiAnchor::Bottom,
                                                    {(x - view.x) * 360.0f / halfHeight, 70}, {160, 40},
                                                    labels[i], 26, engine::TextAnchor::MiddleCenter);
        label.color = palette::text;
        label.outlineWidth = 2;
    }
}

void BuildWallGalleryScene(engine::Scene& scene) {
    RegisterArt();
    WallArt::Register();
    MakeCamera(scene, {0, 0, 0}, 7.4f);
    for (int level = 0; level < WallArt::kLevels; ++level)
        for (int state = 0; state < WallArt::kStates; ++state) {
            SceneObject& o = scene.CreateObject(WallArt::SpriteName(level, state));
            o.GetTransform().SetLocalPosition(
                {-8.75f + 3.5f * static_cast<float>(level), 3.7f - 3.6f * static_cast<float>(state), 0});
            auto& r = o.AddComponent<engine::SpriteRenderer>();
            r.sprite = engine::ArtBook::Find(WallArt::SpriteName(level, state));
        }
}

}  // namespace content
