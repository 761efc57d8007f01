#include "content/menu/MenuScene.h"

#include <algorithm>
#include <string>

#include "content/ads/AdServices.h"
#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "content/level/LevelData.h"
#include "content/level/SoundService.h"
#include "content/wall/WallArt.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::UiAnchor;
using engine::UiBuilder;

SpriteRenderer& Picture(engine::Scene& scene, const std::string& name, const std::string& sprite,
                        engine::Vec3 at, engine::Vec3 scale, const char* layer, int order) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalScale(scale);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = ArtBook::Find(sprite);
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
}

void BuildScenery(engine::Scene& scene) {
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.GetTransform().SetLocalPosition({0, 0.1f, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = 3.8f;
    camera.backgroundColor = palette::skyTop;
    Picture(scene, "Sky", "world/sky", {0, 0, 0}, {250, 1.6f, 1}, "Background", 0);
    const char* hills[3] = {"world/hills-far", "world/hills", "world/hills-near"};
    for (int i = 0; i < 3; ++i) {
        SpriteRenderer& r = Picture(scene, hills[i], hills[i], {0, -2.2f - 0.15f * static_cast<float>(i), 0},
                                    {8, 1, 1}, "Background", 1 + i);
        r.GetMaterial().mainTextureScale = {8, 1};
    }
    SpriteRenderer& ground =
        Picture(scene, "Ground", "world/ground", {0, -2.45f, 0}, {16, 1, 1}, "Default", 0);
    ground.GetMaterial().mainTextureScale = {16, 1};
    // The wall as the shop has built it so far.
    int level = std::min(game::GlobalValue::UpgradeStrongWall(), WallArt::kLevels - 1);
    Picture(scene, "Wall", WallArt::SpriteName(level, 0), {-4.6f, -2.5f, 0}, {1, 1, 1}, "Default", 1);
}

}  // namespace

void MenuScene::Build(engine::Scene& scene) {
    RegisterArt();
    WallArt::Register();
    BuildLevelData(scene, CampaignPath());
    AddSoundService(scene.CreateObject("SoundManager"), "MenuTheme");
    AddAdServices(scene);
    BuildScenery(scene);

    auto& menu = scene.CreateObject("Menu").AddComponent<MenuScene>();
    engine::Canvas& canvas = UiBuilder::CreateCanvas(scene, "Menu Canvas");
    engine::Text& title = UiBuilder::CreateText(canvas.Object(), "Title", UiAnchor::Top, {0, -90}, {900, 120},
                                                "Fortress Defence", 84, engine::TextAnchor::MiddleCenter);
    title.color = palette::gold;
    title.bold = true;
    title.outlineWidth = 5;
    title.outlineColor = palette::textOutline;

    engine::Button& play =
        UiBuilder::CreateButton(canvas.Object(), "Play Button", UiAnchor::Center, {0, -10}, {300, 96},
                                ArtBook::Find("ui/button-gold"), palette::white, "Play", 44);
    play.onClick.AddPersistentCall(menu, "Play");
    engine::Text& level = UiBuilder::CreateText(canvas.Object(), "Level", UiAnchor::Center, {0, -90},
                                                {400, 50}, "", 30, engine::TextAnchor::MiddleCenter);
    level.color = palette::text;
    level.outlineWidth = 3;
    level.outlineColor = palette::textOutline;
    menu.levelLabel = &level;
}

int MenuScene::LevelToPlay() {
    int next = game::GlobalValue::SaturatingAdd(game::GlobalValue::LevelPass(), 1);
    game::GameLevelSetup* setup = game::GameLevelSetup::Instance();
    int total = setup ? setup->getTotalLevels() : 0;
    return total > 0 ? std::clamp(next, 1, total) : 1;
}

void MenuScene::DeclareOperations(engine::Operations& ops) {
    ops.Add("Play", &MenuScene::Play);
}

void MenuScene::Start() {
    if (levelLabel) levelLabel->text = "Level " + std::to_string(LevelToPlay());
}

void MenuScene::Play() {
    game::SoundManager::Click();
    game::GlobalValue::levelPlaying = LevelToPlay();
    engine::SceneManager::LoadScene("Playing");
}

}  // namespace content
