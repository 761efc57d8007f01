/*
 * Builds the home, settings and shop panels and the coin plate, and wires them to one
 * MainMenuHomeScene. Data flows both ways through that controller: buttons call its methods by
 * name, and the builders store in it the icons, labels and objects it works with. Sound and music
 * icons and coin labels go into lists, because the same control appears on more than one panel.
 * Builders return the object to show or hide, which for a modal panel is the parent of the plate
 * that holds the widgets.
 */
#include "content/menu/MenuPanels.h"

#include "content/art/Palette.h"
#include "content/menu/LanguageMenu.h"
#include "content/menu/MenuTexts.h"
#include "content/shop/ShopPanel.h"
#include "content/widgets/UiKit.h"
#include "engine/render/ArtBook.h"

namespace content {

using engine::ArtBook;
using engine::SceneObject;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;

namespace {

// Every button is at least 88 canvas units across: 49 pixels on a 720 × 1280 screen.
constexpr Vec2 kSquare{88, 88};
constexpr Vec2 kColumnButton{400, 96};
// 96 canvas units are 96 pixels at 1280 × 720 and 54 at 720 × 1280: above a 50-pixel banner.
constexpr float kAboveBanner = 96;

// Makes a square button with a picture instead of a caption. `operation` is the name of a
// controller method, so it must change together with that method. `icon` is optional and receives
// the created picture for callers that need to keep hold of it.
engine::Button& IconButton(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at,
                           const char* sprite, game::MainMenuHomeScene& home, const char* operation,
                           engine::Image** icon = nullptr) {
    engine::Button& b = UiKit::TextButton(parent, name, anchor, at, kSquare, "ui/button-dark", "", home, operation);
    engine::Image& i = UiKit::Icon(b.Object(), sprite, {52, 52});
    if (icon) *icon = &i;
    return b;
}

// Runs once for the home panel and once for the settings, so each list ends up with two icons. It
// must append: an assignment would lose the icon of the panel built earlier.
void AddToggles(SceneObject& parent, UiAnchor anchor, Vec2 sound, Vec2 music, game::MainMenuHomeScene& home) {
    engine::Image* icon = nullptr;
    IconButton(parent, "Sound Button", anchor, sound, "icon/sound-on", home, "TurnSound", &icon);
    // Stored before the next call, which overwrites `icon` with the music picture.
    home.soundImage.emplace_back(icon);
    IconButton(parent, "Music Button", anchor, music, "icon/music-on", home, "TurnMusic", &icon);
    home.musicImage.emplace_back(icon);
}

}  // namespace

// Also called by the map panel, so the label is appended to the controller's list and the balance
// has one label per plate.
void AddCoinPlate(SceneObject& parent, game::MainMenuHomeScene& home) {
    engine::Image& plate = UiBuilder::CreateImage(parent, "Coins", UiAnchor::TopRight, {-24, -24}, {230, 88},
                                                  ArtBook::Find("ui/panel"), palette::white);
    plate.raycastTarget = false;
    UiBuilder::CreateImage(plate.Object(), "Coin Icon", UiAnchor::Left, {16, 0}, {48, 48}, ArtBook::Find("icon/coin"),
                           palette::white)
        .raycastTarget = false;
    // The icon covers x 16 to 64, so the text starts 10 units after it and ends at 214, inside the
    // 230-wide plate.
    engine::Text& coins = UiKit::Label(plate.Object(), "Coin Text", UiAnchor::Left, {74, 0}, {140, 56}, "0", 34,
                                       engine::TextAnchor::MiddleLeft);
    coins.color = palette::gold;
    home.coinTxt.emplace_back(&coins);
}

SceneObject& BuildHomePanel(SceneObject& canvas, game::MainMenuHomeScene& home) {
    SceneObject& panel = UiBuilder::CreateStretched(canvas, "Home").Object();
    engine::Text& title = UiKit::LocalLabel(panel, "Title", UiAnchor::Center, {0, 258}, {760, 110}, MenuTexts::kTitle, 72);
    title.color = palette::gold;
    title.outlineWidth = 5;
    title.outlineColor = palette::textOutline;

    // Buttons are 96 high and placed 114 apart, leaving gaps of 18. The fourth starts at 342 and
    // ends at 438, just inside the height of 440; a fifth would need a taller column.
    SceneObject& column = UiBuilder::CreateWidget(panel, "Buttons", UiAnchor::Center, {0, -84}, {420, 440}).Object();
    UiKit::TextButton(column, "Play Button", UiAnchor::Top, {0, 0}, kColumnButton, "ui/button-gold",
                      MenuTexts::kPlay, home, "OpenMap", 40);
    UiKit::TextButton(column, "Shop Button", UiAnchor::Top, {0, -114}, kColumnButton, "ui/button-blue",
                      MenuTexts::kShop, home, "OpenShop", 34);
    UiKit::TextButton(column, "Settings Button", UiAnchor::Top, {0, -228}, kColumnButton, "ui/button-blue",
                      MenuTexts::kSettings, home, "OpenSettings", 34);
    // The one button in this column whose object the controller keeps, under TutorialButton.
    home.TutorialButton = &UiKit::TextButton(column, "Tutorial Button", UiAnchor::Top, {0, -342}, kColumnButton,
                                             "ui/button-dark", MenuTexts::kTutorial, home, "Tutorial", 34)
                               .Object();

    AddCoinPlate(panel, home);
    // The first button spans x 24 to 112 and the second starts at 124, a gap of 12.
    AddToggles(panel, UiAnchor::TopLeft, {24, -24}, {124, -24}, home);
    // The bottom row stands clear of the ad banner's 50-pixel strip on every screen shape.
    IconButton(panel, "Social Button 1", UiAnchor::BottomRight, {-124, kAboveBanner}, "icon/chat", home, "Facebook");
    // Offsets count inwards from the right edge, so the two buttons, 100 apart and 88 wide, also
    // stand 12 apart.
    IconButton(panel, "Social Button 2", UiAnchor::BottomRight, {-24, kAboveBanner}, "icon/globe", home, "Twitter");
    UiKit::TextButton(panel, "Quit Button", UiAnchor::BottomLeft, {24, kAboveBanner}, {170, 88}, "ui/button-dark",
                      MenuTexts::kQuit, home, "ExitGame", 30);
    return panel;
}

// Builds two modal panels, the settings and the reset question. Only the settings are returned;
// the question reaches the caller through home.ResetConfirm.
SceneObject& BuildSettingsPanel(SceneObject& canvas, game::MainMenuHomeScene& home) {
    SceneObject& panel = UiKit::ModalPanel(canvas, "Settings Panel", {860, 660}, 0.6f, true);
    UiKit::LocalLabel(panel, "Title", UiAnchor::Top, {0, -24}, {560, 60}, MenuTexts::kSettings, 44).outlineWidth = 3;
    // The label spans x -200 to 0 around the middle and is aligned right, so its text ends next to
    // the toggle, whose left edge is at 16.
    UiKit::LocalLabel(panel, "Sound Label", UiAnchor::Top, {-100, -110}, {200, 88}, MenuTexts::kSound, 30,
                 engine::TextAnchor::MiddleRight);
    UiKit::LocalLabel(panel, "Music Label", UiAnchor::Top, {-100, -200}, {200, 88}, MenuTexts::kMusic, 30,
                 engine::TextAnchor::MiddleRight);
    // The offsets repeat those of the two labels, -110 and -200; move each pair together.
    AddToggles(panel, UiAnchor::Top, {60, -110}, {60, -200}, home);
    // The language buttons are 124 high, so the row ends at 424 below the top, 16 above the reset
    // button. The scene is passed because the language manager gets its own root object there.
    BuildLanguageMenu(canvas.GetScene(), panel, UiAnchor::Top, {0, -300});
    // Bound to AskReset, not ResetData. The erasing call hangs on the Erase button of the question
    // below.
    UiKit::TextButton(panel, "Reset Button", UiAnchor::Top, {0, -440}, {320, 88}, "ui/button-red",
                      MenuTexts::kResetData, home, "AskReset", 30);
    UiKit::TextButton(panel, "Close Settings Button", UiAnchor::Bottom, {0, 24}, {240, 88}, "ui/button-blue",
                      MenuTexts::kClose, home, "CloseSettings", 30);

    // The question opens over the settings. Like them it stands on a solid plate, so what is under
    // it does not show through.
    SceneObject& confirm = UiKit::ModalPanel(canvas, "Reset Confirm", {600, 380}, 0.5f, true);
    engine::Text& question =
        UiKit::LocalLabel(confirm, "Question", UiAnchor::Top, {0, -28}, {540, 60}, MenuTexts::kResetQuestion, 40);
    question.color = palette::enemy;
    question.outlineWidth = 3;
    UiKit::LocalLabel(confirm, "Warning", UiAnchor::Center, {0, 30}, {540, 90}, MenuTexts::kResetWarning, 26);
    // At 130 to either side and 220 wide, the two buttons leave 40 units between them, which helps
    // to keep a press on Cancel from landing on Erase.
    UiKit::TextButton(confirm, "Erase Button", UiAnchor::Bottom, {-130, 28}, {220, 88}, "ui/button-red",
                      MenuTexts::kResetConfirm, home, "ResetData", 30);
    UiKit::TextButton(confirm, "Cancel Button", UiAnchor::Bottom, {130, 28}, {220, 88}, "ui/button-blue",
                      MenuTexts::kCancel, home, "CancelReset", 30);
    // The parent is stored, as it is for the returned settings, so that hiding it takes the whole
    // modal away and not just the plate.
    home.ResetConfirm = confirm.Parent();
    return *panel.Parent();
}

// ShopPanel::Build is not given the controller, so its Back button is connected here.
SceneObject& BuildShopPanel(SceneObject& canvas, game::MainMenuHomeScene& home) {
    ShopPanel shop = ShopPanel::Build(canvas, ShopStock::Shipped());
    shop.back->onClick.AddPersistentCall(home, "CloseShop");
    return *shop.root;
}

}  // namespace content
