/*
 * Draws the flag pictures and builds the language row of the settings panel. BuildLanguageMenu
 * registers the flags, makes one hidden template button with its switcher, and then hands the
 * template, the row and the flag pictures to a LanguageManager. The row itself is left empty here.
 * Flags are tied to locales purely by the name "flag/" plus the locale code.
 */
#include "content/menu/LanguageMenu.h"

#include "content/art/Palette.h"
#include "content/widgets/UiKit.h"
#include "engine/localization/Localization.h"
#include "engine/render/ArtBook.h"
#include "game/menus/LanguageManager.h"
#include "game/menus/LanguageSwitcher.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Brush;
using engine::Painter;
using engine::Rgba;
using engine::SceneObject;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;

// Size of the drawing area and also of the flag image on the button, so one drawing unit is one
// canvas unit.
constexpr int kFlagW = 72, kFlagH = 48;
constexpr Vec2 kButtonSize{150, 124};

/// Bands of equal size, left to right (`vertical`) or top to bottom.
void Bands(Painter& p, std::initializer_list<Rgba> colours, bool vertical) {
    // Kept as a float so that the band edges below are not cut to whole numbers.
    const float n = static_cast<float>(colours.size());
    float i = 0;
    for (Rgba c : colours) {
        // Heights count up from the bottom, so the horizontal case subtracts from n to put the
        // first colour on top. With three colours, vertical band 0 covers x 0 to 24, while
        // horizontal band 0 covers y 32 to 48.
        if (vertical)
            p.Rect({kFlagW * i / n, 0}, {kFlagW * (i + 1) / n, kFlagH}, Brush::Fill(c));
        else
            p.Rect({0, kFlagH * (n - i - 1) / n}, {kFlagW, kFlagH * (n - i) / n}, Brush::Fill(c));
        ++i;
    }
}

// Called last in each flag recipe, since anything painted later would cover the edge line.
void Border(Painter& p) {
    p.Rect({0, 0}, {kFlagW, kFlagH}, Brush::Stroke(palette::mortar, 2));
}

}  // namespace

void AddFlagArt() {
    // This one name stands for the whole set: once "flag/en" exists, none of the flags below are
    // added.
    if (ArtBook::Has("flag/en")) return;
    ArtBook::Add("flag/en", kFlagW, kFlagH, [](Painter& p) {
        const Rgba red = Rgba::Hex(0xB22234), white = Rgba::Hex(0xFFFFFF), blue = Rgba::Hex(0x3C3B6E);
        // 48 / 13 is about 3.7 units a stripe. The count is odd, so red lies at both the bottom
        // and the top.
        const float stripe = kFlagH / 13.0f;
        for (int i = 0; i < 13; ++i)
            p.Rect({0, stripe * static_cast<float>(i)}, {kFlagW, stripe * static_cast<float>(i + 1)},
                   Brush::Fill(i % 2 == 0 ? red : white));
        // The blue field hangs from the top edge and is seven stripes deep, about 25.8 units, so
        // its lower edge falls on a stripe boundary.
        p.Rect({0, kFlagH - 7 * stripe}, {kFlagW * 0.4f, kFlagH}, Brush::Fill(blue));
        // Odd rows move right by 2.75, half of the 5.5 spacing, which staggers the dots.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 5; ++col)
                p.Circle({3.5f + 5.5f * static_cast<float>(col) + (row % 2 ? 2.75f : 0),
                          kFlagH - 3.5f - 6 * static_cast<float>(row)},
                         1.2f, Brush::Fill(white));
        Border(p);
    });
    ArtBook::Add("flag/fr", kFlagW, kFlagH, [](Painter& p) {
        Bands(p, {Rgba::Hex(0x0055A4), Rgba::Hex(0xFFFFFF), Rgba::Hex(0xEF4135)}, true);
        Border(p);
    });
    ArtBook::Add("flag/de", kFlagW, kFlagH, [](Painter& p) {
        Bands(p, {Rgba::Hex(0x000000), Rgba::Hex(0xDD0000), Rgba::Hex(0xFFCE00)}, false);
        Border(p);
    });
    ArtBook::Add("flag/es", kFlagW, kFlagH, [](Painter& p) {
        // Yellow is listed twice to get a middle band of double height: the four equal bands of 12
        // read as 12, 24 and 12.
        Bands(p, {Rgba::Hex(0xAA151B), Rgba::Hex(0xF1BF00), Rgba::Hex(0xF1BF00), Rgba::Hex(0xAA151B)}, false);
        Border(p);
    });
    ArtBook::Add("flag/vi", kFlagW, kFlagH, [](Painter& p) {
        p.Rect({0, 0}, {kFlagW, kFlagH}, Brush::Fill(Rgba::Hex(0xDA251D)));
        p.Polygon(Painter::StarPoints({kFlagW / 2.0f, kFlagH / 2.0f}, 15, 6, 5), Brush::Fill(Rgba::Hex(0xFFFF00)));
        Border(p);
    });
}

void BuildLanguageMenu(engine::Scene& scene, SceneObject& parent, UiAnchor anchor, Vec2 at) {
    // Must come before the flag lookups at the end of this function.
    AddFlagArt();
    SceneObject& row = UiBuilder::CreateWidget(parent, "Language Buttons", anchor, at, {kButtonSize.x, kButtonSize.y}).Object();

    // The template: a button with a frame for the chosen language, a flag, and the name over the code.
    engine::Button& button = UiBuilder::CreateButton(parent, "Language Button", UiAnchor::Center, {0, 0}, kButtonSize,
                                                     ArtBook::Find("ui/button-dark"), palette::white, "", 18);
    // Ten units larger than the button each way, so 5 units show on every side.
    auto& frame = UiBuilder::CreateImage(button.Object(), "Chosen Frame", UiAnchor::Center, {0, 0},
                                         kButtonSize + Vec2{10, 10}, ArtBook::Find("ui/panel"), palette::gold);
    frame.raycastTarget = false;
    frame.Object().SetActive(false);
    engine::Image& flag = UiBuilder::CreateImage(button.Object(), "Flag", UiAnchor::Top, {0, -10},
                                                 {kFlagW, kFlagH}, {}, palette::white);
    flag.raycastTarget = false;
    flag.preserveAspect = true;
    engine::Text& label = UiKit::Label(button.Object(), "Name", UiAnchor::Bottom, {0, 8}, {136, 54}, "", 18);
    label.wrap = true;
    label.bestFit = true;
    label.minFontSize = 11;
    auto& switcher = button.Object().AddComponent<game::LanguageSwitcher>();
    switcher.SetWidgets(&label, &flag);
    switcher.selectedFrame = &frame.Object();
    // The method is bound by its name as text, so renaming SwitchLanguage means changing this
    // string too.
    button.onClick.AddPersistentCall(switcher, "SwitchLanguage");
    button.Object().SetActive(false);

    auto& manager = scene.CreateObject("LanguageManager").AddComponent<game::LanguageManager>();
    manager.useDontDestroy = true;
    manager.langTemplate = &switcher;
    manager.parent = &row;
    // The list follows the order of AvailableLocales, one picture per locale, so positions in both
    // lists correspond. A new locale needs a recipe with its code in AddFlagArt.
    for (const engine::Locale& locale : engine::Localization::AvailableLocales())
        manager.languageImg.emplace_back(ArtBook::Find("flag/" + locale.code));
}

}  // namespace content
