/*
 * Builds the level's whole interface and connects it to the game components that drive it.
 * BuildLevelHud adds the pictures, makes the HUD on one canvas and the panels on a higher one,
 * then adds the loading and black screens. The builders share one MenuManager: each stores its
 * screen there, and buttons call its methods by name. UI_UI, BossBar and Menu_Victory likewise
 * receive pointers to the labels, bars and stars they work with. Pictures must come before the
 * widgets that look them up, and every screen must be built before the last step hides them all.
 */
#include "content/level/LevelHud.h"

#include <cmath>
#include <string>

#include "content/art/Palette.h"
#include "content/level/LevelHints.h"
#include "content/widgets/UiKit.h"
#include "engine/render/ArtBook.h"
#include "engine/ui/UiBuilder.h"
#include "game/level/BossBar.h"
#include "game/level/GlobalValue.h"
#include "game/level/Menu_Victory.h"
#include "game/level/UI_UI.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Brush;
using engine::Button;
using engine::Image;
using engine::Painter;
using engine::Rgba;
using engine::SceneObject;
using engine::Text;
using engine::TextAnchor;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;

constexpr Rgba kOff = Rgba::Hex(0xE63946);

// Shared by the on and off icons, so the speaker stays in place when one replaces the other. The
// cone starts at x = 14, one unit inside the box, which hides the seam.
void Speaker(Painter& p) {
    p.RoundedRect({6, 17}, {15, 31}, 2, Brush::Fill(palette::text));
    p.Polygon({{14, 17}, {25, 8}, {25, 40}, {14, 31}}, Brush::Fill(palette::text));
}

void Note(Painter& p) {
    p.Ellipse({15, 12}, {8, 6}, Brush::Fill(palette::text));
    p.Capsule({21, 12}, {21, 41}, 2.2f, Brush::Fill(palette::text));
    p.Capsule({21, 41}, {35, 33}, 3, Brush::Fill(palette::text));
}

}  // namespace

void AddLevelHudArt() {
    // The first picture answers for the whole set, so a new HUD picture belongs below this check.
    if (ArtBook::Has("icon/sound-on")) return;
    ArtBook::Add("icon/sound-on", 48, 48, [](Painter& p) {
        Speaker(p);
        for (float r : {8.0f, 15.0f})
            p.Shape(
                {26, 6}, {46, 42},
                [r](Vec2 q) {
                    // Distance to a ring around (24, 24), negative inside the stroke. For r = 8
                    // the stroke covers radii 6.4 to 9.6.
                    float ring = std::fabs(std::hypot(q.x - 24, q.y - 24) - r) - 1.6f;
                    // The larger of two distances keeps only what lies inside both shapes, here
                    // the part of the ring right of x = 28. At (32, 24) the values are -1.6 and
                    // -4, so the point is drawn; at (16, 24) they are -1.6 and 12, so it is not.
                    return std::max(ring, 28 - q.x);
                },
                Brush::Fill(palette::text));
    });
    ArtBook::Add("icon/sound-off", 48, 48, [](Painter& p) {
        Speaker(p);
        // The cross fills the space right of the cone, where the other icon has its sound waves.
        p.Capsule({30, 17}, {42, 31}, 2.2f, Brush::Fill(kOff));
        p.Capsule({30, 31}, {42, 17}, 2.2f, Brush::Fill(kOff));
    });
    ArtBook::Add("icon/music-on", 48, 48, [](Painter& p) { Note(p); });
    ArtBook::Add("icon/music-off", 48, 48, [](Painter& p) {
        Note(p);
        // The thin dark outline keeps the red stroke apart from the note it crosses.
        p.Capsule({7, 41}, {41, 7}, 2.6f, Brush::Fill(kOff).Outline(palette::mortar, 1));
    });
    ArtBook::Add("icon/star-empty", 64, 64, [](Painter& p) {
        p.Polygon(Painter::StarPoints({32, 31}, 30, 13, 5),
                  Brush::Fill(palette::mortar.WithAlpha(0.8f)).Outline(palette::stoneDark, 3));
    });
    ArtBook::Add("icon/wall", 48, 48, [](Painter& p) {
        // Three battlements, each 8 wide, with gaps 6 wide and 7 deep between them (y = 40 down to
        // 33).
        p.Polygon({{6, 4},
                   {42, 4},
                   {42, 40},
                   {34, 40},
                   {34, 33},
                   {28, 33},
                   {28, 40},
                   {20, 40},
                   {20, 33},
                   {14, 33},
                   {14, 40},
                   {6, 40}},
                  Brush::Fill(palette::stoneLight).Outline(palette::mortar, 2.5f));
        p.Line({6, 18}, {42, 18}, 2, palette::mortar);
        p.Line({24, 4}, {24, 18}, 2, palette::mortar);
    });
}

namespace {

/// Under the title: the boss's name over its health bar, shown while a boss is out.
void BuildBossBar(SceneObject& hud) {
    // BossBar sits on the HUD and not on the panel it shows, so hiding the panel does not switch
    // off the component that has to bring it back.
    auto& bar = hud.AddComponent<game::BossBar>();
    SceneObject& panel = UiBuilder::CreateWidget(hud, "Boss Bar", UiAnchor::Top, {0, -84}, {420, 72}).Object();
    Text& name = UiKit::Label(panel, "Boss Name", UiAnchor::Top, {0, 0}, {420, 34}, "", 26);
    name.color = palette::gold;
    name.outlineWidth = 3;
    auto& health = UiBuilder::CreateSlider(panel, "Boss Health", UiAnchor::Bottom, {0, 2}, {400, 30},
                                           ArtBook::Find("ui/bar-back"), palette::white,
                                           ArtBook::Find("ui/bar-fill"), palette::enemy);
    // The slider only displays a value; the player must not be able to drag it.
    health.interactable = false;
    // Sets the starting value without raising the slider's change event.
    health.SetValueWithoutNotify(1);
    bar.panel = &panel;
    bar.nameTxt = &name;
    bar.healthSlider = &health;
    bar.arrivalSound = engine::SoundClip::Named("BossHorn");
    panel.SetActive(false);
}

// Offsets count from the named corner or edge with y growing upwards, so a negative y moves down
// from the top and a negative x moves in from the right.
void BuildHud(SceneObject& hud, game::MenuManager& menu, game::UI_UI& ui) {
    // Top left: the wall's health and the waves.
    Image& status = UiBuilder::CreateImage(hud, "Status Panel", UiAnchor::TopLeft, {16, -16}, {356, 104},
                                           ArtBook::Find("ui/panel"), palette::white);
    UiBuilder::CreateImage(status.Object(), "Wall Icon", UiAnchor::Left, {12, 0}, {40, 40},
                           ArtBook::Find("icon/wall"), palette::white)
        .raycastTarget = false;
    // The bar's left edge falls at 356 - 14 - 284 = 58, clear of the wall icon, which ends at 52.
    // Widening either bar past 290 would run it into the icon.
    auto& health = UiBuilder::CreateSlider(status.Object(), "Health Bar", UiAnchor::TopRight, {-14, -12},
                                           {284, 40}, ArtBook::Find("ui/bar-back"), palette::white,
                                           ArtBook::Find("ui/bar-fill"), palette::player);
    health.interactable = false;
    health.SetValueWithoutNotify(1);
    ui.healthSlider = &health;
    // The text is a child of the bar, so it moves with the bar and is drawn over its fill.
    ui.health = &UiKit::Label(health.Object(), "Health Text", UiAnchor::Center, {0, 0}, {276, 34}, "0/0", 22);
    auto& wave = UiBuilder::CreateSlider(status.Object(), "Wave Bar", UiAnchor::BottomRight, {-14, 14},
                                         {284, 28}, ArtBook::Find("ui/bar-back"), palette::white,
                                         ArtBook::Find("ui/bar-fill"), palette::enemy);
    wave.interactable = false;
    ui.enemyWavePercentSlider = &wave;
    UiKit::LocalLabel(wave.Object(), "Wave Text", UiAnchor::Center, {0, 0}, {276, 24}, "hud.waves", 16);

    // Top centre: the level's title.
    Text& title = UiKit::Localize(UiKit::Label(hud, "Level Title", UiAnchor::Top, {0, -18}, {300, 52}, "", 36),
                                  "hud.level", {"1"});
    title.outlineWidth = 3;
    // The title was built with 1 as its level number; this pointer is what lets UI_UI put another
    // in its place.
    ui.levelName = &title;
    BuildBossBar(hud);

    // Top right: coins and experience, then pause; the speed button comes to the left of pause.
    Image& counters = UiBuilder::CreateImage(hud, "Counters", UiAnchor::TopRight, {-16, -16}, {300, 60},
                                             ArtBook::Find("ui/panel"), palette::white);
    UiBuilder::CreateImage(counters.Object(), "Coin Icon", UiAnchor::Left, {14, 0}, {36, 36},
                           ArtBook::Find("icon/coin"), palette::white)
        .raycastTarget = false;
    // Left-aligned, so a growing number extends away from its icon. The field runs from 56 to 152
    // and the experience icon starts at 160.
    ui.coinTxt = &UiKit::Label(counters.Object(), "Coin Text", UiAnchor::Left, {56, 0}, {96, 40}, "0", 24,
                        TextAnchor::MiddleLeft);
    UiBuilder::CreateImage(counters.Object(), "Exp Icon", UiAnchor::Left, {160, 0}, {36, 36},
                           ArtBook::Find("icon/exp"), palette::white)
        .raycastTarget = false;
    Text& exp = UiKit::Label(counters.Object(), "Exp Text", UiAnchor::Left, {200, 0}, {90, 40}, "0", 24,
                      TextAnchor::MiddleLeft);
    exp.color = palette::experience;
    ui.expTxt = &exp;

    // The column continues below the counters: they end at 16 + 60 = 76, pause starts at 88 and
    // ends at 144, and help starts at 152. Changing one height means moving those below it.
    Button& pause = UiKit::TextButton(hud, "Pause Button", UiAnchor::TopRight, {-16, -88}, {64, 56},
                               "ui/button-dark", "", menu, "Pause");
    UiKit::Icon(pause.Object(), "icon/pause", {36, 36});
    Button& help = UiKit::TextButton(hud, "Help Button", UiAnchor::TopRight, {-16, -152}, {64, 56}, "ui/button-dark",
                                     "", menu, "OpenHelper");
    UiKit::Label(help.Object(), "Text", UiAnchor::Center, {0, 0}, {56, 50}, "?", 26);
    // Pause reaches 16 + 64 = 80 in from the right edge, so 96 leaves a gap of 16 between the two
    // buttons.
    BuildSpeedButton(hud, {-96, -88});
    BuildFirstShotHint(hud);
    BuildSwipeHint(hud);
}

void BuildStartBanner(SceneObject& canvas, game::MenuManager& menu) {
    Image& banner = UiBuilder::CreateImage(canvas, "Start Banner", UiAnchor::Center, {0, 60}, {520, 150},
                                           ArtBook::Find("ui/panel"), palette::white);
    banner.raycastTarget = false;
    // The level number is read once, while the scene is built, so GlobalValue::levelPlaying must
    // be set before then.
    Text& title = UiKit::Localize(UiKit::Label(banner.Object(), "Banner Title", UiAnchor::Top, {0, -18}, {480, 64}, "", 48),
                                  "hud.level", {std::to_string(game::GlobalValue::levelPlaying)});
    title.color = palette::gold;
    title.outlineWidth = 3;
    UiKit::LocalLabel(banner.Object(), "Banner Text", UiAnchor::Bottom, {0, 20}, {480, 40}, "banner.text", 26);
    // The banner has no backdrop, so the image itself is the object to switch. The modal panels
    // hand over their parent instead.
    menu.StartUI = &banner.Object();
}

void BuildPausePanel(SceneObject& canvas, game::MenuManager& menu) {
    SceneObject& panel = UiKit::ModalPanel(canvas, "Pause Panel", {460, 430});
    // The parent is stored and not the panel, so the dimmed backdrop comes and goes together with
    // the panel.
    menu.PauseUI = panel.Parent();
    UiKit::LocalLabel(panel, "Title", UiAnchor::Top, {0, -20}, {400, 56}, "pause.title", 40).outlineWidth = 3;
    // Resume calls the same method as the HUD's pause button, so Pause has to work in both
    // directions.
    UiKit::TextButton(panel, "Resume Button", UiAnchor::Top, {0, -96}, {300, 64}, "ui/button-blue", "button.resume", menu,
               "Pause");
    // The string must match the method's name exactly, spelling included. Changing it here alone
    // would cut off all three restart buttons' shared target for this one.
    UiKit::TextButton(panel, "Pause Restart Button", UiAnchor::Top, {0, -170}, {300, 64}, "ui/button-gold",
               "button.restart", menu, "RestarLevel");
    UiKit::TextButton(panel, "Pause Menu Button", UiAnchor::Top, {0, -244}, {300, 64}, "ui/button-dark", "button.menu",
               menu, "LoadHomeMenuScene");
    Button& sound = UiKit::TextButton(panel, "Sound Button", UiAnchor::Bottom, {-44, 18}, {72, 56}, "ui/button-dark",
                               "", menu, "TurnSound");
    // The icon starts as "on". MenuManager gets the image and, below, both sprites for it, so it
    // can swap them when the setting changes.
    menu.soundImage = &UiKit::Icon(sound.Object(), "icon/sound-on", {40, 40});
    Button& music = UiKit::TextButton(panel, "Music Button", UiAnchor::Bottom, {44, 18}, {72, 56}, "ui/button-dark",
                               "", menu, "TurnMusic");
    menu.musicImage = &UiKit::Icon(music.Object(), "icon/music-on", {40, 40});
    menu.soundImageOn = ArtBook::Find("icon/sound-on");
    menu.soundImageOff = ArtBook::Find("icon/sound-off");
    menu.musicImageOn = ArtBook::Find("icon/music-on");
    menu.musicImageOff = ArtBook::Find("icon/music-off");
}

void BuildVictoryPanel(SceneObject& canvas, game::MenuManager& menu) {
    SceneObject& panel = UiKit::ModalPanel(canvas, "Victory Panel", {600, 400});
    menu.VictotyUI = panel.Parent();
    // Menu_Victory goes on the same object that VictotyUI switches, so it becomes active together
    // with the panel.
    auto& victory = panel.Parent()->AddComponent<game::Menu_Victory>();
    Text& title = UiKit::LocalLabel(panel, "Title", UiAnchor::Top, {0, -20}, {540, 60}, "victory.title", 46);
    title.color = palette::gold;
    title.outlineWidth = 3;
    // Pointers to the three star fields, so that one loop can lay out the stars and fill in Star1
    // to Star3 in order.
    engine::Ref<SceneObject>* stars[3] = {&victory.Star1, &victory.Star2, &victory.Star3};
    for (int i = 0; i < 3; ++i) {
        // The middle star sits higher and larger, as on a podium.
        float size = i == 1 ? 112.0f : 92.0f;
        // The centres come out at x = -130, 0 and 130. The middle star reaches 56 to each side and
        // the outer ones 46, which leaves 28 between neighbours.
        Vec2 at{-130.0f + 130.0f * static_cast<float>(i), i == 1 ? 18.0f : 6.0f};
        Image& slot =
            UiBuilder::CreateImage(panel, "Star Slot " + std::to_string(i + 1), UiAnchor::Center, at,
                                   {size, size}, ArtBook::Find("icon/star-empty"), palette::white);
        slot.raycastTarget = false;
        // The full star lies over its empty slot at the same size. With the star hidden the slot
        // still shows, so an unearned star appears as an empty one.
        Image& star =
            UiBuilder::CreateImage(slot.Object(), "Star " + std::to_string(i + 1), UiAnchor::Center, {0, 0},
                                   {size, size}, ArtBook::Find("icon/star"), palette::white);
        star.raycastTarget = false;
        *stars[i] = &star.Object();
    }
    // Menu_Victory gets the buttons as whole objects, so it can show or hide them. Three widths of
    // 170 at a spacing of 190 leave gaps of 20 and a margin of 25 at each side of the 600 panel.
    victory.Menu = &UiKit::TextButton(panel, "Victory Menu Button", UiAnchor::Bottom, {-190, 24}, {170, 64},
                               "ui/button-dark", "button.menu", menu, "LoadHomeMenuScene")
                        .Object();
    victory.Restart = &UiKit::TextButton(panel, "Victory Restart Button", UiAnchor::Bottom, {0, 24}, {170, 64},
                                  "ui/button-gold", "button.restart", menu, "RestarLevel")
                           .Object();
    victory.Next = &UiKit::TextButton(panel, "Next Button", UiAnchor::Bottom, {190, 24}, {170, 64}, "ui/button-blue",
                               "button.next", menu, "LoadNextLevel")
                        .Object();
}

void BuildFailurePanel(SceneObject& canvas, game::MenuManager& menu) {
    SceneObject& panel = UiKit::ModalPanel(canvas, "Failure Panel", {500, 320});
    menu.FailUI = panel.Parent();
    Text& title = UiKit::LocalLabel(panel, "Title", UiAnchor::Top, {0, -22}, {440, 60}, "defeat.title", 46);
    title.color = palette::enemy;
    title.outlineWidth = 3;
    UiKit::LocalLabel(panel, "Message", UiAnchor::Center, {0, 16}, {440, 40}, "defeat.message", 26);
    // Two buttons of 190 centred at -105 and 105 leave a gap of 20 between them.
    UiKit::TextButton(panel, "Failure Menu Button", UiAnchor::Bottom, {-105, 26}, {190, 64}, "ui/button-dark",
               "button.menu", menu, "LoadHomeMenuScene");
    UiKit::TextButton(panel, "Failure Restart Button", UiAnchor::Bottom, {105, 26}, {190, 64}, "ui/button-gold",
               "button.restart", menu, "RestarLevel");
}

void BuildFaultPanel(SceneObject& canvas, game::MenuManager& menu) {
    SceneObject& panel = UiKit::ModalPanel(canvas, "Fault Panel", {600, 320});
    menu.FaultUI = panel.Parent();
    Text& title = UiKit::LocalLabel(panel, "Title", UiAnchor::Top, {0, -22}, {540, 60}, "fault.title", 40);
    title.color = palette::enemy;
    title.outlineWidth = 3;
    // A plain label without a text key, because the message is only known at run time; MenuManager
    // fills it in through faultText.
    menu.faultText = &UiKit::Label(panel, "Message", UiAnchor::Center, {0, 12}, {540, 90}, "", 24);
    UiKit::TextButton(panel, "Fault Menu Button", UiAnchor::Bottom, {0, 26}, {220, 64}, "ui/button-dark", "button.menu",
               menu, "LoadHomeMenuScene");
}

void BuildHelpPanel(SceneObject& canvas, game::MenuManager& menu) {
    SceneObject& panel = UiKit::ModalPanel(canvas, "Help Panel", {700, 440}, 0.45f, true);
    menu.HelperUI = panel.Parent();
    UiKit::LocalLabel(panel, "Title", UiAnchor::Top, {0, -20}, {600, 56}, "help.title", 38).outlineWidth = 3;
    Text& body = UiBuilder::CreateText(panel, "Body", UiAnchor::Top, {0, -86}, {600, 220}, "", 24,
                                       TextAnchor::UpperCenter);
    // The body is made with CreateText directly, so its colour is set here by hand.
    body.color = palette::text;
    UiKit::Localize(body, "help.body");
    UiKit::TextButton(panel, "Close Help Button", UiAnchor::Bottom, {0, 24}, {220, 64}, "ui/button-blue", "button.close",
               menu, "CloseHelper");
}

void BuildLoadingScreen(engine::Scene& scene, game::MenuManager& menu) {
    // The loading screen is built on the scene and not on the panels canvas; the returned parts
    // only need to be passed on to the menu.
    UiKit::LoadingScreen loading = UiKit::BuildLoadingScreen(scene, "loading.title");
    menu.slider = loading.bar;
    menu.progressText = loading.percent;
    menu.LoadingUI = loading.screen;
}

}  // namespace

game::MenuManager& BuildLevelHud(engine::Scene& scene) {
    // Has to come first: the builders below look these pictures up by name as they create their
    // widgets.
    AddLevelHudArt();
    SceneObject& menuCanvas = UiBuilder::CreateCanvas(scene, "Menu Canvas", 0).Object();
    SceneObject& hud = UiBuilder::CreateStretched(menuCanvas, "HUD").Object();
    auto& ui = hud.AddComponent<game::UI_UI>();
    // MenuManager sits on the canvas, above the HUD it switches. On the HUD itself it would go
    // inactive with it and could not bring it up.
    auto& menu = menuCanvas.AddComponent<game::MenuManager>();
    menu.UI = &hud;
    BuildHud(hud, menu, ui);
    // The HUD comes up when the start banner goes.
    hud.SetActive(false);

    // The higher order draws these panels over the HUD, which is on order 0.
    SceneObject& panels = UiBuilder::CreateCanvas(scene, "Panels Canvas", 5).Object();
    BuildStartBanner(panels, menu);
    BuildPausePanel(panels, menu);
    BuildVictoryPanel(panels, menu);
    BuildFailurePanel(panels, menu);
    BuildFaultPanel(panels, menu);
    BuildHelpPanel(panels, menu);
    // Must stay ahead of the loop below, which goes through all seven screen pointers; a screen
    // not yet built would have nothing to switch off.
    BuildLoadingScreen(scene, menu);
    UiKit::BuildBlackScreen(scene);
    // Hidden in the scene as well as by the menus' Awake, so a HUD built straight into a running
    // scene (whose Awake runs as the component is added, before these are set) shows none of them.
    for (const auto* panel :
         {&menu.StartUI, &menu.PauseUI, &menu.VictotyUI, &menu.FailUI, &menu.FaultUI, &menu.HelperUI,
          &menu.LoadingUI})
        (*panel)->SetActive(false);
    return menu;
}

}  // namespace content
