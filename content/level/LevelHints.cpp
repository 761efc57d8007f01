/*
 * Builds three hints for the level HUD: the speed button with its bubble, the first-shot bubble
 * and the drag bubble. Each builder first makes sure the shared pictures exist, then lays out its
 * widgets and gives them to a game component that runs them later. The builders keep nothing
 * themselves, so the pointers set on the components are the link between layout and behaviour.
 * Where the component sits decides how its hint is hidden at the start: by switching the object
 * off or by making it transparent.
 */
#include "content/level/LevelHints.h"

#include "content/art/Palette.h"
#include "content/widgets/UiKit.h"
#include "engine/render/ArtBook.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/Helper_Swipe.h"
#include "game/menus/IncreaseGameSpeed.h"
#include "game/menus/Tutorial.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Brush;
using engine::Image;
using engine::Painter;
using engine::SceneObject;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;

Image& Picture(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size,
               const char* sprite) {
    Image& i = UiBuilder::CreateImage(parent, name, anchor, at, size, ArtBook::Find(sprite), palette::white);
    // Lets clicks and drags through to whatever lies under the picture, such as the button that
    // carries it.
    i.raycastTarget = false;
    i.preserveAspect = true;
    return i;
}

/// A hint bubble: a panel with a gold rim so it stands out from the HUD's own panels.
Image& Bubble(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size) {
    // The rim is the gold frame showing around a smaller fill. The fill is 8 less in both
    // directions, which leaves 4 on each side: a 280 by 52 bubble gets a 272 by 44 fill.
    Image& frame = UiBuilder::CreateImage(parent, name, anchor, at, size, ArtBook::Find("ui/panel"),
                                          palette::gold);
    frame.raycastTarget = false;
    UiBuilder::CreateImage(frame.Object(), "Fill", UiAnchor::Center, {0, 0}, size - Vec2{8, 8},
                           ArtBook::Find("ui/panel"), palette::white)
        .raycastTarget = false;
    return frame;
}

}  // namespace

void AddLevelHintArt() {
    // This one name stands for both pictures, so a new hint picture belongs below this check and
    // needs no test of its own.
    if (ArtBook::Has("icon/swipe")) return;
    // Two arrow heads on one shaft: drag either way.
    ArtBook::Add("icon/swipe", 96, 48, [](Painter& p) {
        Brush b = Brush::Fill(palette::gold).Outline(palette::goldOutline, 2);
        // The shaft goes first and runs 4 units under each head (22 to 74 against head bases at 26
        // and 70), so no gap shows where they join.
        p.Capsule({22, 24}, {74, 24}, 5, b);
        p.Polygon({{4, 24}, {26, 8}, {26, 40}}, b);
        p.Polygon({{92, 24}, {70, 8}, {70, 40}}, b);
    });
    ArtBook::Add("ui/pointer-up", 32, 20, [](Painter& p) {
        p.Polygon({{16, 2}, {30, 19}, {2, 19}}, Brush::Fill(palette::gold));
    });
}

void BuildSpeedButton(SceneObject& hud, Vec2 at) {
    AddLevelHintArt();
    constexpr float kButtonWidth = 176, kHintWidth = 280, kInset = 4;
    engine::Button& button = UiBuilder::CreateButton(hud, "Speed Button", UiAnchor::TopRight, at, {kButtonWidth, 56},
                                                     ArtBook::Find("ui/button-dark"), palette::white, "", 22);
    auto& speed = button.Object().AddComponent<game::IncreaseGameSpeed>();
    // The click is bound by the method's name, so renaming ChangeSpeed means changing this string
    // too.
    button.onClick.AddPersistentCall(speed, "ChangeSpeed");

    Image& indicator = Picture(button.Object(), "Speed Indicator", UiAnchor::Left, {8, 0}, {36, 36}, "icon/speed");
    indicator.color = palette::gold;
    speed.blinkingObj = &indicator.Object();
    engine::Text& label = UiKit::Label(button.Object(), "Speed Text", UiAnchor::Right, {-8, 0}, {120, 44}, "", 22);
    speed.speedTxt = &UiKit::Localize(label, "speed.normal");

    // The hint hangs under the button, right edges aligned (the help button is to the right), its
    // pointer under the button's middle, touching its lower edge.
    Image& hint = Bubble(hud, "Speed Hint", UiAnchor::TopRight, {at.x - kInset, at.y - 76}, {kHintWidth, 52});
    // Distance from the hint's middle to the button's: (280 + 8 - 176) / 2 = 56. With the button
    // at x = -96 its middle is at -184, and the hint's is at -100 - 140 = -240, which is 56
    // further left.
    const float underButton = (kHintWidth + 2 * kInset - kButtonWidth) / 2;
    Picture(hint.Object(), "Pointer", UiAnchor::Top, {underButton, 18}, {32, 20}, "ui/pointer-up").color =
        palette::white;
    UiKit::LocalLabel(hint.Object(), "Text", UiAnchor::Center, {0, 0}, {248, 40}, "hint.speed", 20);
    speed.helperObj = &hint.Object();
    // Switching the hint off does not stop IncreaseGameSpeed, which sits on the button and reaches
    // the hint through helperObj.
    hint.Object().SetActive(false);
}

void BuildFirstShotHint(SceneObject& hud) {
    AddLevelHintArt();
    Image& hint = Bubble(hud, "First Shot Hint", UiAnchor::Top, {0, -132}, {560, 64});
    auto& group = hint.Object().AddComponent<engine::CanvasGroup>();
    // Hidden by transparency, not by SetActive: Tutorial sits on this same object and would not
    // run if the object were off.
    group.alpha = 0;
    // Even at alpha 0 the bubble would otherwise catch input meant for the field behind it.
    group.blocksRaycasts = false;
    Picture(hint.Object(), "Bow", UiAnchor::Left, {12, 0}, {44, 44}, "icon/bow");
    UiKit::LocalLabel(hint.Object(), "Text", UiAnchor::Right, {-14, 0}, {480, 48}, "hint.first_shot", 22);
    auto& tutorial = hint.Object().AddComponent<game::Tutorial>();
    tutorial.canvasG = &group;
}

void BuildSwipeHint(SceneObject& hud) {
    AddLevelHintArt();
    // The helper stays on a holder that is always there; the picture is what comes and goes.
    SceneObject& holder = UiBuilder::CreateStretched(hud, "Swipe Helper").Object();
    Image& hint = Bubble(holder, "Swipe Hint", UiAnchor::Center, {0, 40}, {520, 150});
    Picture(hint.Object(), "Arrows", UiAnchor::Top, {0, -12}, {96, 48}, "icon/swipe");
    // The text keeps a margin inside the rim: it shrinks to fit rather than touch it.
    UiKit::LocalLabel(hint.Object(), "Text", UiAnchor::Center, {0, 4}, {456, 36}, "hint.swipe", 24);
    engine::Button& dismiss = UiBuilder::CreateButton(hint.Object(), "Dont Show Again Button", UiAnchor::Bottom,
                                                      {0, 10}, {260, 40}, ArtBook::Find("ui/button-dark"),
                                                      palette::white, "", 18);
    UiKit::ButtonLabel(dismiss, "hint.dont_show", 18);
    auto& helper = holder.AddComponent<game::Helper_Swipe>();
    helper.helperObj = &hint.Object();
    // The button is inside the bubble but calls the helper on the holder, so the call's target
    // outlives the hiding of the bubble.
    dismiss.onClick.AddPersistentCall(helper, "DontShowAgain");
    hint.Object().SetActive(false);
}

}  // namespace content
