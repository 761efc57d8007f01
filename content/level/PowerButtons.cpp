/*
 * Lays out the area-power buttons in a row, with a line above that prompts for a zone. Each row of
 * `kPowers` goes through `PowerButton`, which builds the widgets first and then hands references
 * to them to an `AffectZoneButton`, the component that works them in play. The prompt is not wired
 * to the buttons: `PowerPickHint` polls the shared `AffectZoneManager` instead, so it follows the
 * pick whoever opened or closed it.
 */
#include "content/level/PowerButtons.h"

#include <string>

#include "content/art/Art.h"
#include "content/art/Palette.h"
#include "engine/localization/Localization.h"
#include "engine/render/ArtBook.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "game/archers/AffectZoneButton.h"
#include "game/archers/AffectZoneManager.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Rgba;
using engine::SceneObject;
using engine::Text;
using engine::TextAnchor;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;

constexpr float kMargin = 16;
constexpr float kSize = 96;
constexpr float kGap = 12;

struct PowerLook {
    const char* name;
    game::AffectZoneType type;
    const char* icon;
    Rgba colour;
};
constexpr PowerLook kPowers[3] = {
    {"Lightning Power", game::AffectZoneType::Lighting, "icon/lightning", palette::lightning},
    {"Frozen Power", game::AffectZoneType::Frozen, "icon/ice", palette::ice},
    {"Poison Power", game::AffectZoneType::Poison, "icon/poison", palette::poison},
};

/// Shows its line while the player is to tap a zone, and nothing otherwise.
class PowerPickHint : public engine::Component {
    FORTRESS_COMPONENT(PowerPickHint)
  public:
    engine::Ref<Text> label;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("label", label); }
    // Polls each frame. A manager that does not exist yet, or is gone, counts as no pick and
    // clears the line; looking the string up every time also keeps it current if the language
    // changes.
    void LateUpdate() override {
        const game::AffectZoneManager* manager = game::AffectZoneManager::Instance();
        Text* t = label.Get();
        if (!t) return;
        if (manager && manager->isChecking)
            t->text = engine::Localization::GetString(PowerTexts::kPickHint);
        else
            t->text.clear();
    }
};

Text& Label(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size, int fontSize) {
    Text& t = UiBuilder::CreateText(parent, name, anchor, at, size, "", fontSize, TextAnchor::MiddleCenter);
    t.color = palette::text;
    t.bold = true;
    t.wrap = false;
    t.outlineWidth = 3;
    // The text must not catch the pointer: the timer label is as large as its button and lies over
    // it, so it would otherwise take the taps.
    t.raycastTarget = false;
    return t;
}

// Slots count from 0 and step by kSize + kGap = 108, so the left edges fall at 16, 124 and 232.
game::AffectZoneButton& PowerButton(SceneObject& root, const PowerLook& look, int slot) {
    engine::Button& button = UiBuilder::CreateButton(
        root, look.name, UiAnchor::BottomLeft, {kMargin + static_cast<float>(slot) * (kSize + kGap), kMargin},
        {kSize, kSize}, ArtBook::Find("ui/round-dark"), palette::white, "", 0);
    SceneObject& o = button.Object();
    // The recharge sweeps clockwise from the top; full, the disc glows in the power's colour.
    engine::Image& fill = UiBuilder::CreateImage(o, "Cool Down", UiAnchor::Center, {0, 0}, {kSize - 14, kSize - 14},
                                                 ArtBook::Find("ui/disc"), look.colour.WithAlpha(0.55f));
    // The disc is 82 wide on a button of 96, which leaves a rim of 7 around the sweep.
    fill.type = engine::Image::Type::Filled;
    fill.fillMethod = engine::Image::FillMethod::Radial360;
    fill.fillOrigin = 2;
    fill.fillAmount = 0;
    fill.raycastTarget = false;
    engine::Image& icon = UiBuilder::CreateImage(o, "Icon", UiAnchor::Center, {0, 0}, {60, 60},
                                                 ArtBook::Find(look.icon), palette::white);
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    // Disabled, the icon greys out and the seconds stay readable over it.
    button.targetGraphic = &icon;
    button.disabledColor = {0.45f, 0.45f, 0.45f, 0.55f};
    Text& timer = Label(o, "Timer", UiAnchor::Center, {0, 0}, {kSize, kSize}, 40);

    o.AddComponent<engine::CanvasGroup>();
    auto& power = o.AddComponent<game::AffectZoneButton>();
    power.affectType = look.type;
    power.ownBtn = &button;
    power.image = &fill;
    power.timerTxt = &timer;
    return power;
}

}  // namespace

std::array<game::AffectZoneButton*, 3> BuildPowerButtons(SceneObject& hud) {
    RegisterArt();
    SceneObject& root = UiBuilder::CreateStretched(hud, "Area Powers").Object();
    std::array<game::AffectZoneButton*, 3> buttons{};
    for (int i = 0; i < 3; ++i) buttons[static_cast<size_t>(i)] = &PowerButton(root, kPowers[i], i);
    // The buttons end at 16 + 96 = 112, so y = 128 leaves one margin above them. The width, 3 * 96
    // + 2 * 12 = 312, spans the row and centres the text over it.
    Text& hint = Label(root, "Pick Hint", UiAnchor::BottomLeft, {kMargin, 2 * kMargin + kSize},
                       {3 * kSize + 2 * kGap, 40}, 26);
    hint.color = palette::gold;
    root.AddComponent<PowerPickHint>().label = &hint;
    return buttons;
}

}  // namespace content
