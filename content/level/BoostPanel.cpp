/*
 * Paints the boost icons, registers two small animator controllers and assembles the boost widgets
 * of the level HUD under one stretched root. BuildBoostPanel prepares art and controllers before
 * any widget, because the widgets refer to both by name. Control then runs through the
 * `game::BoostItemUI` on the root: button clicks are bound to it by operation name, and it
 * receives pointers to the texts, buttons, icon objects and animators it works with. Those
 * pointers refer to objects below its own root, so the tree must stay whole while the component is
 * in use.
 */
#include "content/level/BoostPanel.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/ArtBook.h"
#include "engine/ui/UiBuilder.h"
#include "game/archers/BoostItemUI.h"

namespace content {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::ArtBook;
using engine::Brush;
using engine::Painter;
using engine::Rgba;
using engine::SceneObject;
using engine::Text;
using engine::TextAnchor;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;

// These sizes are canvas units, and the positions in BuildBoostPanel are sums of them, so a change
// here moves the toggle, the panel and the icon row together.
constexpr float kMargin = 16;
constexpr float kToggle = 88;
constexpr float kItem = 92;
constexpr float kGap = 10;
constexpr float kPeriodIcon = 60;

// Darkens for k below 1 and leaves alpha alone, so an outline keeps the opacity of its fill.
Rgba Shade(Rgba c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

/// A small arrow from `tail` to `tip`: fletching, shaft and head.
void MiniArrow(Painter& p, Vec2 tail, Vec2 tip) {
    // d is the unit direction of flight and n the same vector turned a quarter, so offsets along
    // and across the shaft hold for any angle. The two points must differ, since a zero vector has
    // no direction.
    Vec2 d = (tip - tail).Normalized();
    Vec2 n{-d.y, d.x};
    // The shaft stops 11 units short of the tip to leave room for the head. For a tip at {44, 58}
    // on a 45 degree arrow the neck lies near {36.2, 50.2}.
    Vec2 neck = tip - d * 11;
    const Brush vane = Brush::Fill(palette::player).Outline(Shade(palette::player, 0.5f), 1.2f);
    // The sign of side mirrors the vane across the shaft, which gives the two halves of the
    // fletching.
    for (float side : {1.0f, -1.0f})
        p.Polygon({tail, tail + n * (6 * side) + d * 3, tail + n * (6 * side) + d * 12, tail + d * 10}, vane);
    p.Capsule(tail, neck, 2.4f,
              Brush::Fill(Rgba::Hex(0x9C5A1E)).Outline(Shade(Rgba::Hex(0x9C5A1E), 0.5f), 1));
    // The last point lies 3 units ahead of the neck and cuts a notch into the back of the head.
    // The head is painted after the shaft and so covers its end.
    p.Polygon({neck + n * 6, tip, neck - n * 6, neck + d * 3},
              Brush::Fill(palette::stoneLight).Outline(palette::mortar, 1.5f));
}

void AddBoostArt() {
    // Both RegisterBoostArt and BuildBoostPanel come through here; the flag lets whichever is
    // first add the pictures and turns later calls into no-ops.
    static bool done = false;
    if (done) return;
    done = true;
    ArtBook::Add("icon/boost-double", 64, 64, [](Painter& p) {
        MiniArrow(p, {6, 20}, {44, 58});
        MiniArrow(p, {20, 6}, {58, 44});
    });
    ArtBook::Add("icon/boost-poison", 64, 64, [](Painter& p) {
        MiniArrow(p, {4, 22}, {42, 60});
        // A drop with bubbles: the cue does not rest on colour alone.
        p.Shape(
            {30, 2}, {62, 40},
            [](Vec2 q) {
                // The function is negative inside the drop and positive outside. Below y 16 the
                // drop is a circle of radius 12 around c.
                Vec2 c{46, 16};
                float round = std::hypot(q.x - c.x, q.y - c.y) - 12;
                // Above y 16 the half width shrinks from 12 to 0 at y 38. At y 27, k is 0.5 and
                // the half width 6, so the outline crosses x 40 and x 52. At y 16 both formulas
                // give a half width of 12, so the two parts join without a step.
                float k = engine::math::Clamp01((q.y - 16) / 22);
                float cone = std::fabs(q.x - 46) - 12 * (1 - k);
                return q.y < 16 ? round : std::fmax(cone, q.y - 38);
            },
            Brush::Fill(palette::poison).Outline(Shade(palette::poison, 0.45f), 2.5f));
        p.Circle({42, 14}, 3, Brush::Fill(palette::white.WithAlpha(0.7f)));
        p.Circle({50, 20}, 2, Brush::Fill(palette::white.WithAlpha(0.7f)));
    });
    ArtBook::Add("icon/boost-freeze", 64, 64, [](Painter& p) {
        MiniArrow(p, {4, 22}, {42, 60});
        Vec2 c{46, 18};
        for (int i = 0; i < 3; ++i) {
            // The strokes lie at 30, 90 and 150 degrees. Each runs both ways from the centre, so
            // three of them make six arms 60 degrees apart.
            float a = static_cast<float>(i) * engine::math::Pi / 3 + engine::math::Pi / 6;
            Vec2 d{std::cos(a) * 14, std::sin(a) * 14};
            p.Capsule(c - d, c + d, 3, Brush::Fill(palette::ice).Outline(palette::white, 1.2f));
        }
        p.Circle(c, 4.5f, Brush::Fill(palette::white));
    });
}

/// A controller with one bool that moves one float of `path` from `rest` to `on` and back:
/// "Rest" (held at `rest`, where it starts), "On" and "Off".
std::string RegisterSwing(const std::string& name, const std::string& parameter, const std::string& path,
                          const std::string& property, float rest, float on, float seconds) {
    // Clip names carry the controller's name as a prefix, so the clips of the two swings stay
    // distinct, as in "BoostPanelOn" and "BoostToggleOn".
    auto c = std::make_shared<AnimatorController>(name);
    c->Bool(parameter);
    c->AddClip(
        AnimationClip(name + "Rest", 0.1f, false).Curve(path, property, AnimationCurve::Constant(rest)));
    c->AddClip(AnimationClip(name + "On", seconds, false)
                   .Curve(path, property, AnimationCurve::Linear({{0, rest}, {seconds, on}})));
    // Runs the On curve backwards: it starts at `on`, where the On clip ended, so a completed
    // swing turns round without a jump.
    c->AddClip(AnimationClip(name + "Off", seconds, false)
                   .Curve(path, property, AnimationCurve::Linear({{0, on}, {seconds, rest}})));
    c->AddState("Rest", name + "Rest");
    c->AddState("On", name + "On");
    c->AddState("Off", name + "Off");
    c->defaultState = "Rest";
    c->AddTransition("Rest", "On").When(parameter, AnimatorConditionMode::If);
    c->AddTransition("Off", "On").When(parameter, AnimatorConditionMode::If);
    // Off has no way back to Rest and needs none, because its clip ends on the `rest` value. From
    // there the parameter leads to On again, just as it does from Rest.
    c->AddTransition("On", "Off").When(parameter, AnimatorConditionMode::IfNot);
    AnimatorController::Register(c);
    return name;
}

Text& Label(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size,
            const std::string& text, int fontSize, TextAnchor align) {
    Text& t = UiBuilder::CreateText(parent, name, anchor, at, size, text, fontSize, align);
    t.color = palette::text;
    t.bold = true;
    t.outlineWidth = 2.5f;
    // The label takes no part in hit testing, so a tap on a button's count still belongs to the
    // button beneath it.
    t.raycastTarget = false;
    return t;
}

// The child is named "Icon" whatever the sprite. The toggle's rotation curve uses that name as its
// path, so renaming it here would leave the curve without its target.
engine::Image& Icon(SceneObject& parent, const char* sprite, float size) {
    engine::Image& icon = UiBuilder::CreateImage(parent, "Icon", UiAnchor::Center, {0, 2}, {size, size},
                                                 ArtBook::Find(sprite), palette::white);
    icon.raycastTarget = false;
    return icon;
}

/// Packs the shown period icons against the right edge of their row, in the panel's order, so a
/// single running period sits in the corner rather than beside two gaps.
class BoostIconRow : public engine::Component {
    FORTRESS_COMPONENT(BoostIconRow)
  public:
    // The step from one icon to the next is icon width plus gap, 60 + 10 = 70.
    float spacing = kPeriodIcon + kGap;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("spacing", spacing); }
    void LateUpdate() override {
        const auto& icons = Object().Children();
        float x = 0;
        // Walking the children backwards puts the last shown one at x 0, the right edge, and each
        // earlier one a step further left. With the middle icon hidden, the third sits at 0 and
        // the first at -70. Hidden icons are skipped before x moves, so they take no space.
        for (auto it = icons.rbegin(); it != icons.rend(); ++it) {
            if (!(*it)->ActiveSelf()) continue;
            if (auto* rect = (*it)->GetComponent<engine::RectTransform>()) rect->anchoredPosition.x = x;
            x -= spacing;
        }
    }
};

struct ItemLook {
    const char* name;
    const char* icon;
    const char* operation;
};
// The order matters: the switch in BuildBoostPanel assigns the widgets by index. The operation
// strings go to AddPersistentCall exactly as spelled here, so they have to change together with
// the names the receiver answers to.
constexpr ItemLook kItems[3] = {{"Double Arrow", "icon/boost-double", "ActiveDoubleArror"},
                                {"Poison Arrow", "icon/boost-poison", "ActivePoisonArrow"},
                                {"Freeze Arrow", "icon/boost-freeze", "ActiveFrezzeArrow"}};

}  // namespace

void RegisterBoostArt() {
    AddBoostArt();
}

game::BoostItemUI& BuildBoostPanel(SceneObject& hud) {
    RegisterArt();
    AddBoostArt();
    // The empty path makes the panel's clip scale the object that carries the animator, while the
    // toggle's clip turns only its "Icon" child and leaves the button face still.
    const std::string panelSwing = RegisterSwing("BoostPanel", "show", "", "scale.x", 0, 1, 0.18f);
    const std::string toggleSwing = RegisterSwing("BoostToggle", "on", "Icon", "rotation.z", 0, 180, 0.15f);

    SceneObject& root = UiBuilder::CreateStretched(hud, "Boost Items").Object();
    auto& ui = root.AddComponent<game::BoostItemUI>();

    // The toggle in the corner; its arrow turns down while the panel is out.
    engine::Button& toggle =
        UiBuilder::CreateButton(root, "Boost Button", UiAnchor::BottomRight, {-kMargin, kMargin},
                                {kToggle, kToggle}, ArtBook::Find("ui/round-blue"), palette::white, "", 0);
    Icon(toggle.Object(), "icon/boost", 52);
    toggle.onClick.AddPersistentCall(ui, "BoostItem");
    auto& toggleAnim = toggle.Object().AddComponent<engine::Animator>();
    toggleAnim.controller = toggleSwing;
    toggleAnim.unscaledTime = true;
    ui.boostButtonAnim = &toggleAnim;

    // The panel unfolds leftwards from the toggle.
    const float width = 3 * kItem + 4 * kGap;
    // The width is 3 * 92 + 4 * 10 = 316 and the height 92 + 2 * 10 = 112. The right edge lies 2 *
    // 16 + 88 = 120 from the corner, one margin to the left of the toggle.
    engine::Image& panel =
        UiBuilder::CreateImage(root, "Panel", UiAnchor::BottomRight, {-(2 * kMargin + kToggle), 10},
                               {width, kItem + 2 * kGap}, ArtBook::Find("ui/panel"), palette::white);
    panel.raycastTarget = false;
    // Starts folded, with the same x scale of 0 that the Rest clip holds, so the panel does not
    // depend on the animator's first step to be hidden.
    panel.Object().GetTransform().SetLocalScale({0, 1, 1});
    auto& panelAnim = panel.Object().AddComponent<engine::Animator>();
    panelAnim.controller = panelSwing;
    panelAnim.unscaledTime = true;
    ui.boostItemAnim = &panelAnim;

    // The period icons sit above the corner while their periods run.
    SceneObject& running = UiBuilder::CreateWidget(root, "Active Icons", UiAnchor::BottomRight,
                                                   {-kMargin, 2 * kMargin + kItem + kGap},
                                                   {3 * (kPeriodIcon + kGap), kPeriodIcon + 24})
                               .Object();
    // The row starts at 2 * 16 + 92 + 10 = 134 above the corner, 12 above the panel's top edge at
    // 10 + 112 = 122, so the two do not overlap.
    running.AddComponent<BoostIconRow>();
    ui.activeIcons = &running;

    for (int i = 0; i < 3; ++i) {
        const ItemLook& look = kItems[i];
        // The buttons start at x 10, 112 and 214. The last ends at 306, which leaves the same gap
        // of 10 at the right edge of the 316 wide panel.
        engine::Button& button =
            UiBuilder::CreateButton(panel.Object(), look.name + std::string(" Button"), UiAnchor::Left,
                                    {kGap + i * (kItem + kGap), 0}, {kItem, kItem},
                                    ArtBook::Find("ui/button-dark"), palette::white, "", 0);
        // The picture greys out while the item cannot be used; the face behind it stays.
        button.targetGraphic = &Icon(button.Object(), look.icon, 64);
        button.disabledColor = {0.5f, 0.5f, 0.5f, 0.45f};
        button.onClick.AddPersistentCall(ui, look.operation);
        Text& remain = Label(button.Object(), "Remain", UiAnchor::BottomRight, {-6, 4}, {60, 30}, "x0", 22,
                             TextAnchor::LowerRight);

        // All period icons are created at the same spot and BoostIconRow spreads them. Creation
        // order is child order, so the last table entry ends up rightmost.
        engine::Image& icon = UiBuilder::CreateImage(
            running, look.name + std::string(" Icon"), UiAnchor::BottomRight, {0, 0},
            {kPeriodIcon, kPeriodIcon}, ArtBook::Find("ui/round-dark"), palette::white);
        icon.raycastTarget = false;
        Icon(icon.Object(), look.icon, 44);
        Text& timer = Label(icon.Object(), "Timer", UiAnchor::Top, {0, 26}, {kPeriodIcon + 10, 28}, "", 24,
                            TextAnchor::MiddleCenter);

        switch (i) {
            case 0:
                ui.DA_remainTxt = &remain;
                ui.DA_Button = &button;
                ui.DA_Icon = &icon.Object();
                ui.DA_timerTxt = &timer;
                break;
            case 1:
                ui.PA_remainTxt = &remain;
                ui.PA_Button = &button;
                ui.PA_Icon = &icon.Object();
                ui.PA_timerTxt = &timer;
                break;
            default:
                ui.FA_remainTxt = &remain;
                ui.FA_Button = &button;
                ui.FA_Icon = &icon.Object();
                ui.FA_timerTxt = &timer;
                break;
        }
    }
    // The row is hidden only after its children are built. The icons themselves stay active, so
    // showing the row through `ui.activeIcons` shows those that have not been switched off
    // individually.
    running.SetActive(false);
    return ui;
}

}  // namespace content
