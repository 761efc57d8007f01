/*
 * Builds the tutorial by wrapping the ordinary playing scene: scratch progress goes in first, then
 * the level itself, then a guide with six text bubbles on the level's HUD. The bubbles are plain
 * HUD objects made by one helper, and the guide component receives their addresses.
 */
#include "content/tutorial/TutorialScene.h"

#include "content/art/Palette.h"
#include "content/widgets/UiKit.h"
#include "content/level/LevelHints.h"
#include "content/level/PlayingScene.h"
#include "engine/render/ArtBook.h"
#include "engine/ui/UiBuilder.h"
#include "game/level/GlobalValue.h"
#include "game/menus/ScratchProgress.h"
#include "game/menus/TutorialGuide.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::SceneObject;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;

/// One lesson's bubble: the step's text in a gold-rimmed panel, with a picture on its left.
SceneObject& Lesson(SceneObject& hud, const std::string& name, UiAnchor anchor, Vec2 at, const char* icon,
                    const std::string& key) {
    // The frame is 580 by 84 and the fill inside it 572 by 76, both centred, which leaves a gold
    // rim 4 wide on each side.
    engine::Image& frame = UiBuilder::CreateImage(hud, name, anchor, at, {580, 84}, ArtBook::Find("ui/panel"),
                                                  palette::gold);
    // Frame, fill and picture all let touches through, so a bubble doesn't block the battlefield
    // or the buttons it talks about.
    frame.raycastTarget = false;
    UiBuilder::CreateImage(frame.Object(), "Fill", UiAnchor::Center, {0, 0}, {572, 76}, ArtBook::Find("ui/panel"),
                           palette::white)
        .raycastTarget = false;
    engine::Image& picture = UiBuilder::CreateImage(frame.Object(), "Icon", UiAnchor::Left, {14, 0}, {64, 48},
                                                    ArtBook::Find(icon), palette::white);
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    engine::Text& text = UiKit::LocalLabel(frame.Object(), "Text", UiAnchor::Right, {-14, 0}, {480, 68}, key, 24);
    text.wrap = true;
    return frame.Object();
}

}  // namespace

std::string TutorialLevelPath() {
    return std::string(FORTRESS_ASSETS_DIR) + "/levels/tutorial.json";
}

void BuildTutorialScene(engine::Scene& scene) {
    // First of all: nothing of the lesson reaches the player's own progress.
    auto& scratch = scene.CreateObject("Scratch Progress").AddComponent<game::ScratchProgress>();
    scratch.Begin();
    // Set before the build, so anything that reads it while the playing scene is put together
    // already sees level 1.
    game::GlobalValue::levelPlaying = 1;
    BuildPlayingScene(scene, TutorialLevelPath());

    SceneObject* hud = scene.Find("HUD");
    // The bubbles need the HUD as their parent; without one the level stays playable on scratch
    // progress, but with no guide.
    if (!hud) return;
    for (const char* hint : {"First Shot Hint", "Swipe Helper"})
        if (SceneObject* o = scene.Find(hint)) o->SetActive(false);
    // Comes ahead of the Lesson calls, which look their pictures up in the art book at once.
    AddLevelHintArt();
    auto& guide = scene.CreateObject("Tutorial Guide").AddComponent<game::TutorialGuide>();
    // The watch and drag bubbles share one spot, so they would cover each other if shown together.
    guide.watchHint = &Lesson(*hud, "Lesson Watch", UiAnchor::Top, {0, -132}, "icon/bow", "tutorial.watch");
    guide.dragHint = &Lesson(*hud, "Lesson Drag", UiAnchor::Top, {0, -132}, "icon/swipe", "tutorial.drag");
    guide.boostHint = &Lesson(*hud, "Lesson Boost", UiAnchor::BottomRight, {-24, 200}, "icon/boost", "tutorial.boost");
    guide.powerHint = &Lesson(*hud, "Lesson Power", UiAnchor::BottomLeft, {24, 180}, "icon/lightning", "tutorial.power");
    guide.archerHint = &Lesson(*hud, "Lesson Archer", UiAnchor::Bottom, {0, 180}, "icon/bow", "tutorial.archer");
    guide.doneHint = &Lesson(*hud, "Lesson Done", UiAnchor::Center, {0, 60}, "icon/star", "tutorial.done");
}

}  // namespace content
