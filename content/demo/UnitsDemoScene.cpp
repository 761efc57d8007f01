/*
 * Builds three scenes for looking at units and walls: a row of units held under status effects, a
 * wall struck until the level is won or lost, and a gallery of wall pictures. The builders lay out
 * objects and return; what happens over time is left to two script components, whose tasks start
 * in Start and then wait frame by frame. The builders fill the scripts' public fields after adding
 * them, and the tasks rely on those fields being set. Art is registered first in each scene
 * because pictures are looked up by name.
 */
#include "content/demo/UnitsDemoScene.h"

#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/battlefield/Battlefield.h"
#include "content/figures/FigureBuilder.h"
#include "content/figures/StatusLook.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/LevelData.h"
#include "content/level/LevelHud.h"
#include "content/level/SoundService.h"
#include "content/wall/WallArt.h"
#include "content/wall/WallBuilder.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/level/TheFortrest.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec3;

// Takes just x and y from `at`; the depth is fixed at -10, in front of the sprites placed around z
// = 0.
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
    // Matches the twelvefold stretch of the transform, so the ground picture repeats along the
    // strip instead of being pulled wide.
    r.GetMaterial().mainTextureScale = {12, 1};
}

/// Puts each unit under its status one frame in, for as long as the scene runs.
class StatusScript : public engine::Component {
    FORTRESS_COMPONENT(StatusScript)
  public:
    // The position in this list decides the effect: 0 stays untouched and 1 to 5 are frozen,
    // struck, poisoned, burning and shocked. Run reads up to index 5 without a size check, so six
    // entries must be there before it starts.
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
            // Yielding on each pass is what lets the rest of the scene run; without it this
            // endless loop would never give control back.
            co_await engine::NextFrame();
            game::Enemy* burning = units[4].Get();
            // The effect is compared first, so a burn still going is not started afresh on each
            // frame.
            if (burning && burning->enemyEffect != game::ENEMYEFFECT::BURNING) burning->Burning(0, nullptr);
            game::Enemy* shocked = units[5].Get();
            if (shocked && shocked->enemyEffect != game::ENEMYEFFECT::SHOKING) shocked->Shoking(0, nullptr);
        }
    }
};

/// Strikes the wall as the enemies would, once the level is under way.
class SiegeScript : public engine::Component {
    FORTRESS_COMPONENT(SiegeScript)
  public:
    // Both fields are filled in by BuildWallSiegeScene after the component is added. An empty wall
    // reference ends the blows.
    engine::Ref<game::TheFortrest> wall;
    bool win = true;
    void Start() override { StartTask(Run()); }

  private:
    engine::TimedTask Run() {
        // Polls once a frame, as the manager may not have its instance yet and the level is not
        // playing from the start. Blows struck earlier would fall outside the level.
        while (!game::GameManager::Instance() ||
               game::GameManager::Instance()->State != game::GameState::Playing)
            co_await engine::NextFrame();
        // When winning, the blows end once health is at 86 % or less; when losing, the fraction is
        // ignored and the exit inside the loop ends them.
        for (int blow = 0; wall && (!win || wall->HealthFraction() > 0.86f); ++blow) {
            // Blows grow so that successive damage numbers differ: 30, 32, 34 when winning, and
            // 95, 98, 101 when losing.
            wall->TakeDamage(
                win ? 30.0f + 2.0f * static_cast<float>(blow) : 95.0f + 3.0f * static_cast<float>(blow),
                {-2, 0}, {wall->StartingPos().x + 1.4f, wall->StartingPos().y + 1}, nullptr,
                game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NONE);
            // Leaves the whole task, not just the loop, so a wall that has fallen is never
            // followed by the victory call below.
            if (wall->currentHealth <= 0) co_return;
            co_await engine::WaitSeconds(0.3f);
        }
        if (!win) co_return;
        co_await engine::WaitSeconds(0.5f);
        // The manager is looked up again because it may have gone during the half-second wait.
        if (auto* gm = game::GameManager::Instance()) gm->Victory();
    }
};

}  // namespace

void BuildWallSiegeScene(engine::Scene& scene, bool win) {
    RegisterArt();
    Battlefield field = BuildBattlefield(scene);
    BuildLevelData(scene, CampaignPath());
    AddSoundService(scene.CreateObject("SoundManager"), "BattleTheme");
    scene.CreateObject("GameManager").AddComponent<game::GameManager>();
    BuildLevelHud(scene);
    auto& pool = scene.CreateObject("Pool").AddComponent<game::SpawnSystemHelper>();
    AddFloatingTextManager(scene.CreateObject("Floating Texts"), pool, 16);
    auto& script = scene.CreateObject("Siege").AddComponent<SiegeScript>();
    // The battlefield supplies the wall object and its picture; AttachWall returns the wall
    // component that the script will strike.
    script.wall = &AttachWall(*field.wall, *field.wallPicture);
    script.win = win;
}

void BuildUnitsDemoScene(engine::Scene& scene) {
    RegisterArt();
    // The centre of the view is kept because the label positions below are worked out from it as
    // well as the camera.
    const Vec3 view{0.6f, 0.3f, 0};
    const float halfHeight = 2.2f;
    MakeCamera(scene, view, halfHeight);
    MakeGround(scene, -1.0f);
    WallOptions wall;
    wall.position = {-3.3f, -1.06f, 0};
    BuildWall(scene, wall);

    // Kinds and labels run in parallel, and the labels must keep the order in which StatusScript
    // hands out effects: index 3 is the grenadier, labelled and made "poisoned".
    const FigureKind kinds[6] = {FigureKind::SwordFighter, FigureKind::Brute,    FigureKind::Gunner,
                                 FigureKind::Grenadier,    FigureKind::Summoner, FigureKind::Bomber};
    const char* labels[6] = {"none", "frozen", "lightning", "poisoned", "burning", "shocked"};
    auto& script = scene.CreateObject("Script").AddComponent<StatusScript>();
    engine::Canvas& canvas = engine::UiBuilder::CreateCanvas(scene, "Labels");
    for (int i = 0; i < 6; ++i) {
        SceneObject& o = scene.CreateObject(std::string("Unit ") + labels[i]);
        // The unit stays switched off until its fields, figure and status look are in place, so
        // that it does not start half built.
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
        // Turns a world x into canvas pixels from the middle: 360 pixels cover the half height of
        // 2.2, about 163.6 a unit. The first unit at x = -1.5 is 2.1 left of the view's centre, so
        // its label sits near -344; the last, at 3.6, near 491.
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
            // Levels go across and states go down. Columns run from -8.75 to 8.75 for levels 0 to
            // 5, centred on the camera; rows for states 0 to 3 are at 3.7, 0.1, -3.5 and -7.1.
            o.GetTransform().SetLocalPosition(
                {-8.75f + 3.5f * static_cast<float>(level), 3.7f - 3.6f * static_cast<float>(state), 0});
            auto& r = o.AddComponent<engine::SpriteRenderer>();
            r.sprite = engine::ArtBook::Find(WallArt::SpriteName(level, state));
        }
}

}  // namespace content
