#include "content/menu/MapPanel.h"

#include <cmath>
#include <string>

#include "content/art/Palette.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuTexts.h"
#include "content/widgets/UiKit.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/ArtBook.h"
#include "game/menus/Level.h"
#include "game/menus/MapControllerUI.h"
#include "game/menus/MapSwipe.h"

namespace content {

using engine::ArtBook;
using engine::Image;
using engine::RectTransform;
using engine::SceneObject;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;

namespace {

constexpr float kBadge = 132;

Image& Picture(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size,
               const std::string& sprite) {
    Image& i = UiBuilder::CreateImage(parent, name, anchor, at, size, ArtBook::Find(sprite), palette::white);
    i.raycastTarget = false;
    return i;
}

/// A page's backdrop: the sky in four columns (one quad the size of the screen draws badly in the
/// off-screen renderer) and three hill tiles along the bottom, whose rows repeat seamlessly.
void AddWorldBackdrop(SceneObject& page, int world) {
    for (int i = 0; i < 4; ++i) {
        auto& column = page.CreateChild("Sky").AddComponent<RectTransform>();
        column.anchorMin = {static_cast<float>(i) / 4, 0};
        column.anchorMax = {static_cast<float>(i + 1) / 4, 1};
        column.sizeDelta = {0, 0};
        Image& sky = column.Object().AddComponent<Image>();
        sky.sprite = ArtBook::Find(MenuArt::Sky(world));
        sky.raycastTarget = false;
    }
    const float tile = MapPanel::kPageWidth / 3;
    for (int i = 0; i < 3; ++i)
        Picture(page, "Hills", UiAnchor::BottomLeft, {tile * static_cast<float>(i), 0}, {tile + 1, tile * 0.45f},
                MenuArt::Hills(world));
}

/// The dots of the path that leads to `button` from the one before it, leaving both badges clear. They
/// belong to the button they lead to, so a level that the campaign lacks hides its path too. Where the
/// path turns down to the next row it bows towards the page's middle, past the stars under the badge
/// above and clear of the page arrows at the edge.
void AddPathTo(SceneObject& button, Vec2 from, Vec2 to) {
    constexpr float kBow = 85;
    const float bow = from.x == to.x ? (from.x > 0 ? -kBow : kBow) : 0;
    for (float t : {0.35f, 0.5f, 0.65f}) {
        Vec2 at = (from - to) * (1 - t);
        at.x += bow * std::sin(3.14159265f * t);
        Picture(button, "Path", UiAnchor::Center, at, {22, 22}, "map/dot");
    }
}

SceneObject& AddLevelButton(SceneObject& page, int world, int level, Vec2 at) {
    engine::Button& button = UiBuilder::CreateButton(page, "Level " + std::to_string(level), UiAnchor::Center, at,
                                                     {kBadge, kBadge}, ArtBook::Find("map/badge"), palette::white,
                                                     "", 20);
    SceneObject& o = button.Object();
    auto& l = o.AddComponent<game::Level>();
    l.world = world;
    l.level = level;
    button.onClick.AddPersistentCall(l, "Play");

    l.imgOpen = &Picture(o, "Open", UiAnchor::Center, {0, 0}, {kBadge + 40, kBadge + 40}, "map/ring").Object();
    l.imgPass = &Picture(o, "Pass", UiAnchor::Center, {0, 0}, {kBadge, kBadge}, "map/pass").Object();
    engine::Text& number = UiKit::Label(o, "Number", UiAnchor::Center, {0, 4}, {kBadge, 70}, std::to_string(level), 48);
    number.outlineWidth = 3;
    l.numberTxt = &number;
    l.imgLock = &Picture(o, "Lock", UiAnchor::Center, {40, -38}, {60, 60}, "map/lock").Object();
    SceneObject& stars = UiBuilder::CreateWidget(o, "Stars", UiAnchor::Bottom, {0, -36}, {126, 42}).Object();
    l.starGroup = &stars;
    engine::Ref<SceneObject>* marks[3] = {&l.star1, &l.star2, &l.star3};
    for (int s = 0; s < 3; ++s) {
        Vec2 spot{static_cast<float>(s - 1) * 42, s == 1 ? 6.0f : 0.0f};
        Image& frame = Picture(stars, "Star Frame", UiAnchor::Center, spot, {40, 40}, "icon/star-empty");
        *marks[s] = &Picture(frame.Object(), "Star", UiAnchor::Center, {0, 0}, {40, 40}, "icon/star").Object();
    }
    return o;
}

void AddPage(SceneObject& strip, int world) {
    const int index = world - 1;
    auto& rect = strip.CreateChild("World " + std::to_string(world)).AddComponent<RectTransform>();
    rect.anchorMin = {0.5f, 0};
    rect.anchorMax = {0.5f, 1};
    rect.sizeDelta = {MapPanel::kPageWidth, 0};
    rect.anchoredPosition = {MapPanel::kPageWidth * static_cast<float>(index), 0};
    SceneObject& page = rect.Object();
    AddWorldBackdrop(page, world);
    engine::Text& name = UiKit::LocalLabel(page, "World Name", UiAnchor::Top, {0, -36}, {560, 60},
                                      MenuTexts::kWorldNames[index], 40);
    name.outlineWidth = 3;
    for (int i = 0; i < MapPanel::kLevelsPerWorld; ++i) {
        SceneObject& button =
            AddLevelButton(page, world, index * MapPanel::kLevelsPerWorld + i + 1, MapPanel::ButtonPosition(i));
        if (i > 0) AddPathTo(button, MapPanel::ButtonPosition(i - 1), MapPanel::ButtonPosition(i));
    }
}

}  // namespace

Vec2 MapPanel::ButtonPosition(int index) {
    // Five a row, 220 apart, every other one a little higher; the second row comes back.
    const int column = index % 5;
    const bool back = index >= 5;
    const float x = static_cast<float>(back ? 4 - column : column) * 220 - 440;
    const float wiggle = (column % 2 == 0) ? 0.0f : 30.0f;
    return {x, (back ? -90.0f : 130.0f) + wiggle};
}

SceneObject& MapPanel::Build(SceneObject& canvas, game::MainMenuHomeScene& home) {
    SceneObject& map = UiBuilder::CreateStretched(canvas, "Map").Object();
    // A backdrop under the pages catches clicks, so nothing of the home screen can be pressed.
    UiKit::Backdrop(map, "Backdrop", palette::black);
    RectTransform& strip = UiBuilder::CreateStretched(map, "Block Level");
    for (int world = 1; world <= kWorlds; ++world) AddPage(strip.Object(), world);

    auto& controller = map.AddComponent<game::MapControllerUI>();
    controller.BlockLevel = &strip;
    controller.howManyBlocks = kWorlds;
    controller.step = kPageWidth;
    controller.music = engine::SoundClip::Named("MapTheme");
    map.AddComponent<game::MapSwipe>();

    engine::Button& left = UiKit::TextButton(map, "Left Arrow", UiAnchor::Left, {20, 0}, {96, 120}, "ui/button-dark",
                                             "", controller, "Pre");
    UiKit::Icon(left.Object(), "icon/arrow-left", {60, 60});
    engine::Button& right = UiKit::TextButton(map, "Right Arrow", UiAnchor::Right, {-20, 0}, {96, 120},
                                              "ui/button-dark", "", controller, "Next");
    UiKit::Icon(right.Object(), "icon/arrow-right", {60, 60});
    UiKit::TextButton(map, "Back Button", UiAnchor::TopLeft, {24, -24}, {170, 88}, "ui/button-dark",
                      MenuTexts::kBack, home, "CloseMap", 30);
    AddCoinPlate(map, home);
    // Above the ad banner's strip, as the home screen's bottom row, and low enough to leave the stars
    // of the lowest badge a clear gap.
    Image& plate = Picture(map, "Page Plate", UiAnchor::Bottom, {0, 96}, {140, 44}, "ui/panel");
    engine::Text& label = UiKit::Label(plate.Object(), "Page Label", UiAnchor::Center, {0, 0}, {130, 40}, "1/3", 28);
    controller.worldTxt = &label;
    map.SetActive(false);
    return map;
}

}  // namespace content
