/*
 * Builds the demo screen in code: a world of sprites and particles, a HUD laid out from the
 * screen's corners and edges, a panel in the middle and a black cover on top. A single
 * UiDemoController is created first and passed to each builder, which stores in it the objects
 * that must move or change later. Buttons reach the controller through operation names given as
 * strings. The numbers shown for health, coins, waves and prices are fixed samples.
 */
#include "content/ui_demo/UiDemoScene.h"

#include <string>

#include "content/art/Palette.h"
#include "content/ui_demo/UiDemoController.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"

namespace content {
namespace {

using engine::ArtBook;
using engine::Button;
using engine::Image;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Text;
using engine::TextAnchor;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;
using engine::Vec3;

// Adds a sprite renderer to an object. The layer name picks the group it is drawn in, and a higher
// order puts it in front of others in that group.
SpriteRenderer& Sprite(SceneObject& o, const char* sprite, const char* layer, int order) {
    auto& r = o.AddComponent<SpriteRenderer>();
    r.sprite = ArtBook::Find(sprite);
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
}

/// A strip that repeats its sprite `repeat` times across a width `repeat` sprites wide.
SpriteRenderer& Strip(engine::Scene& scene, const char* name, const char* sprite, Vec3 at, float repeat,
                      int order) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalScale({repeat, 1, 1});
    auto& r = Sprite(o, sprite, "Background", order);
    // The object is stretched by the same factor as the texture repeats, so each copy keeps its
    // natural width: at 8 the strip is eight sprites wide and shows eight copies.
    r.GetMaterial().mainTextureScale = {repeat, 1};
    return r;
}

// Creates the camera and everything behind the interface. Only the three hill strips, the pulsing
// coin and the fountain are handed to the controller; the rest stands still.
void BuildWorld(engine::Scene& scene, UiDemoController& demo) {
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = 3.6f;
    camera.backgroundColor = palette::skyTop;

    SceneObject& sky = scene.CreateObject("Sky");
    sky.GetTransform().SetLocalScale({250, 1.5f, 1});
    Sprite(sky, "world/sky", "Background", 0);

    // The strips are ordered 1 to 3 from far to near above the sky's 0, so each hides the foot of
    // the one behind. The controller scrolls them by their texture offset, so the objects
    // themselves never move.
    demo.hillsFar = &Strip(scene, "Hills Far", "world/hills-far", {0, -2.2f, 0}, 8, 1);
    demo.hills = &Strip(scene, "Hills", "world/hills", {0, -2.3f, 0}, 8, 2);
    demo.hillsNear = &Strip(scene, "Hills Near", "world/hills-near", {0, -2.55f, 0}, 8, 3);
    SpriteRenderer& ground = Strip(scene, "Ground", "world/ground", {0, -2.45f, 0}, 16, 0);
    // Strip puts its sprite in the Background layer. The ground moves to the wall's layer instead,
    // where its order of 0 keeps it behind the stones, which begin at 1.
    ground.sortingLayerName = "Default";

    SceneObject& wall = scene.CreateObject("Wall");
    wall.GetTransform().SetLocalPosition({-5.3f, -2.45f, 0});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            SceneObject& block = wall.CreateChild("Stone " + std::to_string(row) + "," + std::to_string(col));
            // Positions are relative to the wall. Odd rows shift by 0.1 so the joints don't line
            // up: row 1, column 0 lands at -0.54, 0.94.
            block.GetTransform().SetLocalPosition(
                {-0.64f + 0.64f * col + (row % 2 ? 0.1f : 0.0f), 0.32f + 0.62f * row, 0});
            // Rows take orders 1 to 4, so each overlaps the one below; the battlements at 6 and
            // the banner at 7 stay in front of them all.
            Sprite(block, "world/stone", "Default", 1 + row);
        }
    for (int i = 0; i < 3; ++i) {
        SceneObject& b = wall.CreateChild("Battlement " + std::to_string(i));
        b.GetTransform().SetLocalPosition({-0.64f + 0.64f * i, 2.5f, 0});
        Sprite(b, "world/battlement", "Default", 6);
    }
    SceneObject& banner = wall.CreateChild("Banner");
    banner.GetTransform().SetLocalPosition({0.75f, 2.3f, 0});
    Sprite(banner, "world/banner", "Default", 7);

    // Three coins overlapping: order inside a layer decides which is in front; one is mirrored.
    for (int i = 0; i < 3; ++i) {
        SceneObject& coin = scene.CreateObject("Coin " + std::to_string(i));
        coin.GetTransform().SetLocalPosition({-1.2f + 0.25f * i, -1.9f + 0.12f * i, 0});
        // The orders run 3, 2, 1, so the first coin is in front although it is created first.
        auto& r = Sprite(coin, "world/coin", "Foreground", 3 - i);
        r.flipX = i == 1;
    }
    SceneObject& pulse = scene.CreateObject("Pulsing Coin");
    pulse.GetTransform().SetLocalPosition({2.6f, -1.2f, 0});
    pulse.GetTransform().SetLocalScale({1.6f, 1.6f, 1});
    demo.pulsingCoin = &Sprite(pulse, "world/coin", "Foreground", 0);

    SceneObject& fx = scene.CreateObject("Fountain");
    fx.GetTransform().SetLocalPosition({1.2f, -2.4f, 0});
    auto& ps = fx.AddComponent<engine::ParticleSystem>();
    ps.sprite = ArtBook::Find("fx/soft");
    ps.sortingLayerName = "Effects";
    ps.startColor = palette::gold;
    // Ending at zero alpha lets a particle fade away instead of vanishing at the end of its life.
    ps.colorOverLifetimeEnd = palette::fire.WithAlpha(0);
    ps.startLifetime = {1.2f, 1.8f};
    ps.startSpeed = {2.5f, 3.5f};
    ps.startSize = {0.2f, 0.34f};
    ps.sizeOverLifetimeEnd = 0.4f;
    ps.gravityModifier = 0.35f;
    ps.rateOverTime = 36;
    ps.spread = 40;
    ps.radius = 0.1f;
    ps.bursts.push_back({0, 20});
    // The Burst button emits its 40 extra particles from this same system, on top of the steady
    // stream.
    demo.fountain = &ps;
}

// Creates a text in the demo's common style and returns it, so the caller can refine it, as the
// title does with its outline, or keep it for the controller.
Text& Label(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size,
            const std::string& text, int fontSize, TextAnchor align) {
    Text& t = UiBuilder::CreateText(parent, name, anchor, at, size, text, fontSize, align);
    t.color = palette::text;
    t.bold = true;
    return t;
}

// Lays out the HUD one screen edge at a time. Offsets count from the anchor, so a widget on the
// right or at the top uses negative numbers to move inwards, and the layout holds on any screen
// size.
void BuildHud(SceneObject& hud, UiDemoController& demo) {
    // Top left: wall health and wave progress.
    Image& status = UiBuilder::CreateImage(hud, "Status Panel", UiAnchor::TopLeft, {16, -16}, {320, 100},
                                           ArtBook::Find("ui/panel"), palette::white);
    auto& health = UiBuilder::CreateSlider(status.Object(), "Health Bar", UiAnchor::Top, {0, -14}, {288, 36},
                                           ArtBook::Find("ui/bar-back"), palette::white,
                                           ArtBook::Find("ui/bar-fill"), palette::player);
    // A slider serves as a plain bar here; switching interaction off stops the player from
    // dragging it.
    health.interactable = false;
    // The fill matches the label below: 960 of 1200 is 0.8. Both are fixed, so change them
    // together.
    health.SetValueWithoutNotify(0.8f);
    Label(health.Object(), "Health Text", UiAnchor::Center, {0, 0}, {280, 32}, "960/1200", 20,
          TextAnchor::MiddleCenter);
    auto& wave = UiBuilder::CreateSlider(status.Object(), "Wave Bar", UiAnchor::Bottom, {0, 14}, {288, 28},
                                         ArtBook::Find("ui/bar-back"), palette::white,
                                         ArtBook::Find("ui/bar-fill"), palette::enemy);
    wave.interactable = false;
    wave.SetValueWithoutNotify(0.35f);
    Label(wave.Object(), "Wave Text", UiAnchor::Center, {0, 0}, {280, 26}, "Wave 2/6", 16,
          TextAnchor::MiddleCenter);

    // Top centre: the level title.
    Text& title = Label(hud, "Level Title", UiAnchor::Top, {0, -18}, {300, 52}, "Level 3", 36,
                        TextAnchor::MiddleCenter);
    // Only the title asks for its own outline width; the other labels keep what CreateText gives
    // them.
    title.outlineWidth = 3;

    // Top right: coins, experience, speed, pause.
    Image& counters = UiBuilder::CreateImage(hud, "Counters", UiAnchor::TopRight, {-16, -16}, {420, 60},
                                             ArtBook::Find("ui/panel"), palette::white);
    UiBuilder::CreateImage(counters.Object(), "Coin Icon", UiAnchor::Left, {14, 0}, {36, 36},
                           ArtBook::Find("icon/coin"), palette::white);
    Label(counters.Object(), "Coin Text", UiAnchor::Left, {56, 0}, {110, 40}, "1250", 24,
          TextAnchor::MiddleLeft);
    UiBuilder::CreateImage(counters.Object(), "Exp Icon", UiAnchor::Left, {160, 0}, {36, 36},
                           ArtBook::Find("icon/exp"), palette::white);
    Label(counters.Object(), "Exp Text", UiAnchor::Left, {200, 0}, {90, 40}, "340", 24,
          TextAnchor::MiddleLeft);
    Button& speed = UiBuilder::CreateButton(hud, "Speed Button", UiAnchor::TopRight, {-92, -88}, {150, 56},
                                            ArtBook::Find("ui/button-blue"), palette::white, "Speed x1", 22);
    // The call is bound by name, so the string must be one that
    // UiDemoController::DeclareOperations adds.
    speed.onClick.AddPersistentCall(demo, "ToggleSpeed");
    // The button's caption is a text among its children. The controller rewrites it on each press,
    // and the caption given above has to match its starting speed of 1.
    demo.speedLabel = speed.Object().GetComponentInChildren<Text>();
    Button& pause = UiBuilder::CreateButton(hud, "Pause Button", UiAnchor::TopRight, {-16, -88}, {64, 56},
                                            ArtBook::Find("ui/button-dark"), palette::white, "", 0);
    // The icon takes the place of a caption and lies over the button, so it must ignore touches or
    // it would catch those meant for the button.
    UiBuilder::CreateImage(pause.Object(), "Icon", UiAnchor::Center, {0, 2}, {36, 36},
                           ArtBook::Find("icon/pause"), palette::white)
        .raycastTarget = false;
    pause.onClick.AddPersistentCall(demo, "TogglePause");

    // Bottom left: three area powers; the first one cools down.
    const char* icons[3] = {"icon/lightning", "icon/ice", "icon/poison"};
    const char* names[3] = {"Lightning Power", "Ice Power", "Poison Power"};
    for (int i = 0; i < 3; ++i) {
        // Buttons 96 wide placed 108 apart, at 16, 124 and 232, leave gaps of 12.
        Button& power =
            UiBuilder::CreateButton(hud, names[i], UiAnchor::BottomLeft, {16.0f + 108.0f * i, 16}, {96, 96},
                                    ArtBook::Find("ui/round-dark"), palette::white, "", 0);
        UiBuilder::CreateImage(power.Object(), "Icon", UiAnchor::Center, {0, 2}, {60, 60},
                               ArtBook::Find(icons[i]), palette::white)
            .raycastTarget = false;
        if (i == 0) {
            Image& shade =
                UiBuilder::CreateImage(power.Object(), "Cooldown", UiAnchor::Center, {0, 2}, {86, 86},
                                       ArtBook::Find("ui/disc"), palette::black.WithAlpha(0.6f));
            // A radial fill lets the controller shrink the shade like a clock face by writing one
            // number, fillAmount, every frame.
            shade.type = Image::Type::Filled;
            shade.fillMethod = Image::FillMethod::Radial360;
            shade.fillOrigin = 2;
            shade.raycastTarget = false;
            demo.cooldownFill = &shade;
            // The starting text equals the controller's default cooldown of 4 seconds; Update
            // replaces it from the first frame on.
            demo.cooldownText = &Label(power.Object(), "Timer", UiAnchor::Center, {0, 0}, {90, 40}, "4.0", 26,
                                       TextAnchor::MiddleCenter);
            // The button stays disabled, as the countdown only repeats for show and the controller
            // never switches it on again.
            power.interactable = false;
            // A white disabled colour leaves the picture untinted, so the shade alone does the
            // darkening.
            power.disabledColor = palette::white;
        }
    }

    // Bottom centre: buy archers, one affordable and one not.
    for (int i = 0; i < 2; ++i) {
        std::string name = i == 0 ? "Buy Archer" : "Buy Elite Archer";
        // The two buttons are 160 wide and 176 apart, at -88 and 88, so they sit evenly around the
        // middle with a gap of 16.
        Button& buy =
            UiBuilder::CreateButton(hud, name, UiAnchor::Bottom, {-88.0f + 176.0f * i, 16}, {160, 96},
                                    ArtBook::Find("ui/button-blue"), palette::white, "", 0);
        UiBuilder::CreateImage(buy.Object(), "Icon", UiAnchor::Left, {10, 8}, {48, 48},
                               ArtBook::Find("icon/bow"), palette::white)
            .raycastTarget = false;
        Label(buy.Object(), "Price", UiAnchor::Right, {-10, 14}, {90, 32}, i == 0 ? "120" : "450", 22,
              TextAnchor::MiddleRight);
        Label(buy.Object(), "Count", UiAnchor::Right, {-10, -18}, {90, 28}, i == 0 ? "1/3" : "0/1", 18,
              TextAnchor::MiddleRight);
        // Keeps the button's own disabled colour, unlike the cooling power, so this is where that
        // look can be seen.
        if (i == 1) buy.interactable = false;
    }

    // Bottom right: the boost toggle and its panel of three boosts.
    Button& toggle = UiBuilder::CreateButton(hud, "Boost Toggle", UiAnchor::BottomRight, {-16, 16}, {96, 96},
                                             ArtBook::Find("ui/button-gold"), palette::white, "", 0);
    UiBuilder::CreateImage(toggle.Object(), "Icon", UiAnchor::Center, {0, 2}, {60, 60},
                           ArtBook::Find("icon/boost"), palette::white)
        .raycastTarget = false;
    toggle.onClick.AddPersistentCall(demo, "ToggleBoost");
    // The toggle is 96 wide and starts 16 from the right edge, so it ends at 112; the panel begins
    // at 124 and leaves a gap of 12.
    Image& boosts = UiBuilder::CreateImage(hud, "Boost Panel", UiAnchor::BottomRight, {-124, 16}, {264, 96},
                                           ArtBook::Find("ui/panel"), palette::white);
    const char* boostIcons[3] = {"icon/bow", "icon/poison", "icon/ice"};
    for (int i = 0; i < 3; ++i) {
        // Offsets of 10, 94 and 178 with a width of 76 end at 254, which leaves the same margin of
        // 10 on both sides of the 264 wide panel.
        Button& b = UiBuilder::CreateButton(boosts.Object(), "Boost " + std::to_string(i + 1), UiAnchor::Left,
                                            {10.0f + 84.0f * i, 0}, {76, 76}, ArtBook::Find("ui/button-dark"),
                                            palette::white, "", 0);
        UiBuilder::CreateImage(b.Object(), "Icon", UiAnchor::Center, {0, 6}, {44, 44},
                               ArtBook::Find(boostIcons[i]), palette::white)
            .raycastTarget = false;
        Label(b.Object(), "Count", UiAnchor::BottomRight, {-4, 2}, {50, 26}, "x3", 18,
              TextAnchor::LowerRight);
    }
    // ToggleBoost shows or hides this object, and its three buttons go with it as children.
    demo.boostPanel = &boosts.Object();
}

// Builds the panel with the slider and the two action buttons. Here the controller needs both the
// slider and its label, because ShowVolume does nothing while either is missing.
void BuildCentrePanel(SceneObject& hud, UiDemoController& demo) {
    Image& panel = UiBuilder::CreateImage(hud, "Demo Panel", UiAnchor::Center, {0, 40}, {420, 230},
                                          ArtBook::Find("ui/panel"), palette::white);
    Label(panel.Object(), "Heading", UiAnchor::Top, {0, -14}, {380, 40}, "Interface demo", 28,
          TextAnchor::MiddleCenter);
    auto& volume = UiBuilder::CreateSlider(panel.Object(), "Volume Slider", UiAnchor::Top, {0, -76},
                                           {340, 28}, ArtBook::Find("ui/bar-back"), palette::white,
                                           ArtBook::Find("ui/bar-fill"), palette::experience);
    // Set silently and before the handler is attached. The label's text already says 60%, and the
    // controller writes it again in Start.
    volume.SetValueWithoutNotify(0.6f);
    volume.onValueChanged.AddPersistentCall(demo, "ShowVolume");
    demo.volume = &volume;
    demo.volumeLabel = &Label(panel.Object(), "Volume Text", UiAnchor::Top, {0, -108}, {340, 28},
                              "Volume 60%", 18, TextAnchor::MiddleCenter);
    Button& burst =
        UiBuilder::CreateButton(panel.Object(), "Burst Button", UiAnchor::Bottom, {-95, 18}, {170, 56},
                                ArtBook::Find("ui/button-gold"), palette::white, "Burst", 24);
    // Burst and Quit are bound by operation name like the HUD's buttons. At -95 and 95 with a
    // width of 170, they leave a gap of 20 between them.
    burst.onClick.AddPersistentCall(demo, "Burst");
    Button& quit =
        UiBuilder::CreateButton(panel.Object(), "Quit Button", UiAnchor::Bottom, {95, 18}, {170, 56},
                                ArtBook::Find("ui/button-red"), palette::white, "Quit", 24);
    quit.onClick.AddPersistentCall(demo, "Quit");
}

}  // namespace

// Creates the controller before anything else, because the builders write their references into
// it. They must all be set before the controller starts, since its Start uses the black screen and
// the coin at once.
void BuildUiDemoScene(engine::Scene& scene) {
    auto& demo = scene.CreateObject("Demo").AddComponent<UiDemoController>();
    BuildWorld(scene, demo);

    engine::Canvas& canvas = UiBuilder::CreateCanvas(scene, "HUD Canvas", 0);
    BuildHud(canvas.Object(), demo);
    BuildCentrePanel(canvas.Object(), demo);

    // A black screen over everything that fades out at the start.
    engine::Canvas& top = UiBuilder::CreateCanvas(scene, "Black Screen Canvas", 10);
    SceneObject& black = UiBuilder::CreateStretched(top.Object(), "Black Screen").Object();
    black.AddComponent<Image>().color = palette::black;
    // The controller fades this group's alpha, so the image itself can stay plain opaque black.
    demo.blackScreen = &black.AddComponent<engine::CanvasGroup>();
}

}  // namespace content
