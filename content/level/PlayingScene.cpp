#include "content/level/PlayingScene.h"

#include "content/level/BoostPanel.h"
#include "game/core/DeveloperMode.h"

#include "content/archers/ArcherTemplates.h"
#include "content/archers/ExtraArchers.h"
#include "content/art/Art.h"
#include "content/art/BackgroundArt.h"
#include "content/battlefield/Battlefield.h"
#include "content/enemies/EnemyLayers.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/figures/FigureBuilder.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/LevelData.h"
#include "content/level/LevelHud.h"
#include "content/level/PowerButtons.h"
#include "content/level/PowerEffects.h"
#include "content/level/PowerZones.h"
#include "content/level/SoundService.h"
#include "content/level/WorldThemes.h"
#include "content/projectiles/ProjectileTemplates.h"
#include "content/wall/WallBuilder.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/archers/BoostItemUI.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEnemyManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/menus/GameMode.h"
#include "game/menus/SaveNotice.h"
#include "game/view/BackGroundControllerX.h"
#include "game/view/UpdateBackground.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec3;

/// The level's strip: the wall at the left edge, the enemies coming out near the right one.
BattlefieldOptions LevelField() {
    BattlefieldOptions o;
    o.limitLeft = -7;
    o.limitRight = 22;
    o.wallX = -4.6f;
    o.spawnX = 19;
    return o;
}

/// The land picture of the playing level hangs behind the hills, across the whole view. The picture is
/// set here, as the scene is built: the camera's children wake before the level data does.
void AddLevelBackground(const Battlefield& field, float halfHeight, const std::string& land) {
    SceneObject& back = field.camera->CreateChild("Level Background");
    const std::string name = "background/" + land;
    const engine::Sprite* picked = engine::ArtBook::Find(engine::ArtBook::Has(name) ? name : "background/meadow");
    engine::Vec2 size = picked ? picked->WorldSize() : engine::Vec2{10.24f, 5.12f};
    engine::Vec2 pivot = picked ? picked->pivot : engine::Vec2{0.5f, 0.5f};
    // Tall enough for the view, wide enough for any screen up to twice the reference width.
    float scale = size.y > 0 ? 2.1f * halfHeight / size.y : 1.0f;
    float bottom = -halfHeight - 0.1f * halfHeight;
    back.GetTransform().SetLocalPosition({0, bottom + pivot.y * size.y * scale, 10});
    back.GetTransform().SetLocalScale({scale * 1.8f, scale, 1});
    auto& picture = back.AddComponent<engine::SpriteRenderer>();
    picture.sprite = picked;
    picture.sortingLayerName = "Background";
    picture.sortingOrder = 0;
    back.AddComponent<game::UpdateBackground>();
    // The picture brings its own sky; the plain one would show as a band above it on a tall screen.
    if (engine::Transform* sky = field.camera->GetTransform().Find("Sky")) sky->Object().SetActive(false);
}

/// The world's own hills behind the field, clouds in its light and ground under the units.
void UseLand(const Battlefield& field, const WorldTheme& theme) {
    if (field.clouds)
        for (engine::SpriteRenderer* row : {field.clouds->Background.Get(), field.clouds->Midground.Get()})
            if (row) row->GetMaterial().color = theme.cloudTint;
    if (field.parallax) {
        engine::SpriteRenderer* rows[3] = {field.parallax->Background.Get(), field.parallax->Midground.Get(),
                                           field.parallax->Forceground.Get()};
        for (int i = 0; i < 3; ++i)
            if (rows[i]) rows[i]->sprite = engine::ArtBook::Find(theme.hillSprites[i]);
    }
    if (!field.ground) return;
    engine::Transform* grass = field.ground->GetTransform().Find("Grass");
    auto* strip = grass ? grass->Object().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (strip) strip->sprite = engine::ArtBook::Find(theme.groundSprite);
    for (const auto& child : field.ground->Children())
        if (child->name.rfind("Earth", 0) == 0)
            if (auto* soil = child->GetComponent<engine::SpriteRenderer>()) {
                engine::Rgba& c = soil->GetMaterial().color;
                c = {c.r * theme.soilTint.r, c.g * theme.soilTint.g, c.b * theme.soilTint.b, c.a};
            }
}

engine::SceneObject* Template(const std::string& name) {
    engine::Engine& e = engine::Engine::Current();
    if (!e.HasResource(name)) return nullptr;
    return e.LoadResource(name);
}

/// Every pooled template the level's units use, made up front: the enemies' effects and shots, the
/// arrows' impacts and the archers' arrows.
void PreloadPool(game::SpawnSystemHelper& pool) {
    EnemyTemplates::AddToPool(pool);
    PreloadProjectiles(pool);
    PowerEffects::AddToPool(pool);
    if (SceneObject* arrow = Template(PlayingRoster::ArrowResource())) {
        pool.objectsToPreload.emplace_back(arrow);
        pool.objectsToPreloadTimes.push_back(40);
    }
}

/// Mans the wall once the scene is live: copies can only be made into a live scene.
class WallGarrison : public engine::Component {
    FORTRESS_COMPONENT(WallGarrison)
  public:
    std::vector<Vec3> slots;
    void Awake() override {
        SceneObject* archer = Template(PlayingRoster::WallArcherResource());
        if (!archer) {
            engine::Log::Warning("level: no archer template is registered; the wall stands unmanned");
            return;
        }
        for (const Vec3& slot : slots) {
            SceneObject& copy = engine::Instantiate(*archer, slot, engine::Quat::Euler({0, 180, 0}));
            copy.name = archer->name;
        }
    }
};

void AddArchers(engine::Scene& scene, const Battlefield& field) {
    auto& garrison = scene.CreateObject("Wall Garrison").AddComponent<WallGarrison>();
    garrison.slots.assign(field.wallSlots.begin(), field.wallSlots.end());
}

}  // namespace

std::string PlayingRoster::WallArcherResource() {
    return ArcherTemplates::ResourceName(kWallArcher);
}
std::string PlayingRoster::ArrowResource() {
    return ArcherTemplates::kArrow;
}

const std::vector<std::string>& PlayingRoster::EnemyKinds() {
    static const std::vector<std::string> kinds = {"Enemy.SwordFighter", "Enemy.Brute",    "Enemy.Gunner",
                                                   "Enemy.Grenadier",    "Enemy.Summoner", "Enemy.Flyer",
                                                   "Enemy.Burrower",     "Enemy.Bomber"};
    return kinds;
}

void BuildPlayingScene(engine::Scene& scene) {
    BuildPlayingScene(scene, CampaignPath());
}

void BuildPlayingScene(engine::Scene& scene, const std::string& campaignPath) {
    RegisterArt();
    RegisterLandArt();
    FigureBuilder::RegisterAll();
    // The run settings come first, as in the first scene of the game: the camera fitting reads them.
    // The frame-time overlay is a developer's aid: players see the level without it.
    scene.CreateObject("GameMode").AddComponent<game::GameMode>().showInfor = game::DeveloperMode::enabled;
    const BattlefieldOptions options = LevelField();
    Battlefield field = BuildBattlefield(scene, options);
    SceneObject& levels = BuildLevelData(scene, campaignPath.empty() ? CampaignPath() : campaignPath);
    const std::string land = levels.GetComponent<game::GameLevelSetup>()->GetBackground();
    AddLevelBackground(field, options.orthographicSize, land);
    const WorldTheme& theme = WorldTheme::ForLand(land);
    UseLand(field, theme);
    // A view taller than the picture (a portrait screen) goes on in the colour of its sky's top.
    field.view->backgroundColor = BackgroundSkyTop(land);
    AddSoundService(scene.CreateObject("SoundManager"), theme.music);
    scene.CreateObject("Save Notice").AddComponent<game::SaveNotice>();

    SceneObject& controller = scene.CreateObject("GameManager");
    auto& gm = controller.AddComponent<game::GameManager>();
    gm.layerGround = EnemyLayers::Mask(EnemyLayers::Ground());
    gm.layerEnemy = EnemyLayers::Mask(EnemyLayers::Enemy());
    gm.layerPlayer = EnemyLayers::Mask(EnemyLayers::Player());
    auto& pool = controller.AddComponent<game::SpawnSystemHelper>();
    AddFloatingTextManager(controller, pool);
    PreloadPool(pool);
    // The HUD goes before the wall: the wall reports its full health from its Start, which runs in
    // creation order, and the menu manager must be listening by then.
    BuildLevelHud(scene);
    if (SceneObject* hud = scene.Find("HUD")) {
        BuildBoostPanel(*hud);
        BuildPowerButtons(*hud);
    } else {
        engine::Log::Error("the level HUD has no \"HUD\" object; the boost panel and powers are left out");
    }
    PowerZoneOptions zones;
    zones.groundY = options.groundY;
    BuildPowerZones(scene, zones);

    WallOptions wall;
    wall.layer = EnemyLayers::Player();
    AttachWall(*field.wall, *field.wallPicture, wall);
    AddArchers(scene, field);
    if (SceneObject* hud = scene.Find("HUD")) ExtraArchers::Build(scene, *hud, pool, ExtraArchers::LevelLayout(field));

    SceneObject& spawner = scene.CreateObject("LevelEnemyManager");
    auto& waves = spawner.AddComponent<game::LevelEnemyManager>();
    // The mound sits a little into the ground; units come out just above the ground line, or they
    // would start under it and fall away.
    SceneObject& spawnPoint = field.spawnArea->CreateChild("Spawn Point");
    spawnPoint.GetTransform().SetPosition(field.spawnPoint + Vec3{0, 0.1f, 0});
    waves.spawnPositions.emplace_back(&spawnPoint);
}

}  // namespace content
