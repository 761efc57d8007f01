/*
 * Builds the start scene in one pass: the run settings, the scenery without the wall, a canvas
 * with the title and a loading group, and last the component that drives them. That component is
 * given the group, its slider and its percentage text, along with the startup steps and the name
 * of the next scene, so the widgets have to exist before it is filled in.
 */
#include "content/menu/SplashScene.h"

#include "content/Startup.h"
#include "content/art/Palette.h"
#include "content/menu/MenuScenery.h"
#include "content/menu/MenuTexts.h"
#include "content/widgets/UiKit.h"
#include "engine/render/ArtBook.h"
#include "game/menus/FlashScene.h"
#include "game/menus/GameMode.h"
#include "game/core/DeveloperMode.h"

namespace content {

using engine::ArtBook;
using engine::SceneObject;
using engine::UiAnchor;
using engine::UiBuilder;

void BuildSplashScene(engine::Scene& scene) {
    // The run settings live from the first scene on; the camera fitting reads them.
    scene.CreateObject("GameMode").AddComponent<game::GameMode>().showInfor = game::DeveloperMode::enabled;
    BuildMenuScenery(scene, false);

    // Both blocks hang from the canvas centre: the title 120 above it, the loading group 90 below
    // it.
    SceneObject& canvas = UiBuilder::CreateCanvas(scene, "Splash Canvas").Object();
    engine::Text& title = UiKit::LocalLabel(canvas, "Title", UiAnchor::Center, {0, 120}, {1100, 160},
                                       SplashTexts::kTitle, 96);
    title.color = palette::gold;
    title.outlineWidth = 6;
    title.outlineColor = palette::textOutline;

    SceneObject& loading = UiBuilder::CreateWidget(canvas, "Loading", UiAnchor::Center, {0, -90}, {640, 150})
                               .Object();
    UiKit::LocalLabel(loading, "Loading Title", UiAnchor::Top, {0, 0}, {600, 48}, SplashTexts::kLoading, 32)
        .outlineWidth = 3;
    auto& bar = UiBuilder::CreateSlider(loading, "Loading Bar", UiAnchor::Center, {0, 0}, {600, 40},
                                        ArtBook::Find("ui/bar-back"), palette::white, ArtBook::Find("ui/bar-fill"),
                                        palette::gold);
    // The bar only reports progress, so the player must not be able to drag it.
    bar.interactable = false;
    engine::Text& percent = UiKit::Label(loading, "Loading Text", UiAnchor::Bottom, {0, 0}, {300, 44}, "0%", 30);
    percent.outlineWidth = 3;

    auto& flash = scene.CreateObject("FlashScene").AddComponent<game::FlashScene>();
    flash.sceneLoad = "Menu";
    flash.delay = 1;
    flash.LoadingObj = &loading;
    flash.slider = &bar;
    flash.progressText = &percent;
    flash.startupSteps = Startup::Steps();
    // Hidden only once it is built and wired. The flash component holds a pointer to it and sits
    // on another object, so it can still show the group later.
    loading.SetActive(false);
}

}  // namespace content
