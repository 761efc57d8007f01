/*
 * Assembles the main-menu scene: art first, then the service objects, then the canvas with its
 * controller and panels, and finally the loading and black screens. The home controller is the
 * hub: panels receive it while they are built, and the objects they return are stored in it.
 */
#include "content/menu/MenuScene.h"

#include "content/ads/AdServices.h"
#include "content/level/LevelData.h"
#include "content/level/LevelHud.h"
#include "content/level/SoundService.h"
#include "content/menu/MapPanel.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuScenery.h"
#include "content/menu/MenuTexts.h"
#include "content/widgets/UiKit.h"
#include "engine/render/ArtBook.h"
#include "game/core/DeveloperMode.h"
#include "game/menus/GameMode.h"
#include "game/menus/MainMenuHomeScene.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/SaveNotice.h"

namespace content {

using engine::ArtBook;
using engine::SceneObject;

void BuildMenuScene(engine::Scene& scene) {
    // Art goes first because the panels look pictures up by name while they are being built.
    MenuArt::Register();
    AddLevelHudArt();
    scene.CreateObject("GameMode").AddComponent<game::GameMode>().showInfor = game::DeveloperMode::enabled;
    scene.CreateObject("MainMenuManager").AddComponent<game::MainMenuManager>();
    BuildLevelData(scene, CampaignPath());
    AddSoundService(scene.CreateObject("SoundManager"), "MenuTheme");
    scene.CreateObject("Save Notice").AddComponent<game::SaveNotice>();
    AddAdServices(scene);
    BuildMenuScenery(scene, true);

    SceneObject& canvas = engine::UiBuilder::CreateCanvas(scene, "Menu Canvas").Object();
    // Created before any panel, since their buttons bind to this component and they fill its
    // lists.
    auto& home = canvas.AddComponent<game::MainMenuHomeScene>();
    home.soundImageOn = ArtBook::Find("icon/sound-on");
    home.soundImageOff = ArtBook::Find("icon/sound-off");
    home.musicImageOn = ArtBook::Find("icon/music-on");
    home.musicImageOff = ArtBook::Find("icon/music-off");

    BuildHomePanel(canvas, home);
    // Missing from the hiding loop at the end because Build already returns the map inactive.
    home.MapUI = &MapPanel::Build(canvas, home);
    home.ShopUI = &BuildShopPanel(canvas, home);
    // This call also sets home.ResetConfirm, so it must come before the loop that hides that
    // object.
    home.Settings = &BuildSettingsPanel(canvas, home);
    UiKit::LoadingScreen loading = UiKit::BuildLoadingScreen(scene, MenuTexts::kLoading);
    home.Loading = loading.screen;
    home.slider = loading.bar;
    home.progressText = loading.percent;
    UiKit::BuildBlackScreen(scene);
    // Hidden in the scene as well as by the home screen's Awake, so that none of them wakes up shown.
    for (const auto* panel : {&home.ShopUI, &home.Settings, &home.ResetConfirm, &home.Loading})
        if (SceneObject* o = panel->Get()) o->SetActive(false);
}

}  // namespace content
