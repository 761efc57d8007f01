/*
 * Assembles the shared widgets by calling UiBuilder and then setting colours, text fitting and
 * click behaviour. Label makes plain text and Localize binds a text to a string table key;
 * LocalLabel chains the two, while ButtonLabel localizes a text added to a button. Backdrop
 * supplies the full-screen colour for both ModalPanel and the loading screen. The returned
 * references and pointers lead to objects in the scene, so they are usable only while those
 * objects exist.
 */
#include "content/widgets/UiKit.h"

#include <algorithm>

#include "content/art/Palette.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "engine/render/ArtBook.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/level/BlackScreenUI.h"

namespace content {

using engine::ArtBook;
using engine::Rgba;
using engine::SceneObject;
using engine::UiAnchor;
using engine::UiBuilder;
using engine::Vec2;

engine::Text& UiKit::Label(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size,
                           const std::string& text, int fontSize, engine::TextAnchor align) {
    engine::Text& t = UiBuilder::CreateText(parent, name, anchor, at, size, text, fontSize, align);
    t.color = palette::text;
    t.bold = true;
    t.wrap = false;
    return t;
}

engine::Text& UiKit::Localize(engine::Text& label, const std::string& key, std::vector<std::string> arguments) {
    label.bestFit = true;
    // The floor is half the size the label has now, but at least 10: 44 gives 22, while 18 gives
    // 10 instead of 9. Set fontSize before calling this.
    label.minFontSize = std::max(10, label.fontSize / 2);
    engine::LocalizeStringEvent::Bind(label, key, std::move(arguments));
    return label;
}

engine::Text& UiKit::LocalLabel(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at, Vec2 size,
                                const std::string& key, int fontSize, engine::TextAnchor align) {
    // Starts empty because Localize supplies the words from the key.
    return Localize(Label(parent, name, anchor, at, size, "", fontSize, align), key);
}

engine::Text& UiKit::ButtonLabel(engine::Button& button, const std::string& key, int fontSize) {
    engine::Text& label = Localize(UiBuilder::AddLabel(button.Object(), "", fontSize), key);
    label.wrap = false;  // a word broken across lines reads worse than a smaller one
    // A long word (in another language) shrinks before it reaches the button's rim.
    if (auto* rect = label.GetComponent<engine::RectTransform>()) rect->sizeDelta.x = -2 * kButtonTextInset;
    return label;
}

engine::Button& UiKit::TextButton(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 at,
                                  Vec2 size, const char* sprite, const std::string& label,
                                  engine::Component& target, const char* operation, int fontSize) {
    engine::Button& b = UiBuilder::CreateButton(parent, name, anchor, at, size, ArtBook::Find(sprite),
                                                palette::white, "", fontSize);
    // An empty key is never bound, so a button can go without words, for instance when an Icon is
    // put on it.
    if (!label.empty()) ButtonLabel(b, label, fontSize);
    // The call is stored as a target and an operation name, so the string has to match one the
    // target offers.
    b.onClick.AddPersistentCall(target, operation);
    return b;
}

engine::Image& UiKit::Icon(SceneObject& parent, const char* sprite, Vec2 size, Vec2 at) {
    engine::Image& i = UiBuilder::CreateImage(parent, "Icon", UiAnchor::Center, at, size, ArtBook::Find(sprite),
                                              palette::white);
    i.raycastTarget = false;
    i.preserveAspect = true;
    return i;
}

SceneObject& UiKit::Backdrop(SceneObject& parent, const std::string& name, Rgba colour) {
    SceneObject& root = UiBuilder::CreateStretched(parent, name).Object();
    constexpr int kTiles = 4;
    for (int i = 0; i < kTiles; ++i)
        for (int j = 0; j < kTiles; ++j) {
            auto& rect = root.CreateChild("Tile").AddComponent<engine::RectTransform>();
            // Tile i = 1 spans 0.25 to 0.5 of the parent's width and tile 2 starts at the same
            // 0.5, so neighbours meet without gap or overlap at any screen size.
            rect.anchorMin = {static_cast<float>(i) / kTiles, static_cast<float>(j) / kTiles};
            rect.anchorMax = {static_cast<float>(i + 1) / kTiles, static_cast<float>(j + 1) / kTiles};
            rect.sizeDelta = {0, 0};
            rect.Object().AddComponent<engine::Image>().color = colour;
        }
    return root;
}

SceneObject& UiKit::ModalPanel(SceneObject& canvas, const std::string& name, Vec2 size, float dim, bool opaque) {
    SceneObject& root = UiBuilder::CreateStretched(canvas, name).Object();
    // Siblings draw in the order they're created, so the backdrop comes first, then the plate, and
    // the panel last on top. Under a 400 × 300 panel the plate measures 388 × 288.
    Backdrop(root, "Backdrop", palette::black.WithAlpha(dim));
    // Six units in, the plate's corners stay inside the panel's rounded ones.
    if (opaque)
        UiBuilder::CreateImage(root, "Plate", UiAnchor::Center, {0, 0}, size - Vec2{12, 12}, {},
                               palette::panel.WithAlpha(1));
    return UiBuilder::CreateImage(root, "Panel", UiAnchor::Center, {0, 0}, size, ArtBook::Find("ui/panel"),
                                  palette::white)
        .Object();
}

UiKit::LoadingScreen UiKit::BuildLoadingScreen(engine::Scene& scene, const std::string& title) {
    SceneObject& canvas = UiBuilder::CreateCanvas(scene, "Loading Canvas", 20).Object();
    SceneObject& screen = UiBuilder::CreateStretched(canvas, "Loading Screen").Object();
    Backdrop(screen, "Backdrop", Rgba::Hex(0x1D3557));
    LocalLabel(screen, "Loading Title", UiAnchor::Center, {0, 70}, {600, 64}, title, 44).outlineWidth = 3;
    auto& bar = UiBuilder::CreateSlider(screen, "Loading Bar", UiAnchor::Center, {0, 0}, {560, 36},
                                        ArtBook::Find("ui/bar-back"), palette::white, ArtBook::Find("ui/bar-fill"),
                                        palette::gold);
    // The bar only displays progress, so the player mustn't be able to drag it.
    bar.interactable = false;
    // A plain Label, since a percentage needs no string table entry.
    engine::Text& percent = Label(screen, "Loading Text", UiAnchor::Center, {0, -48}, {300, 40}, "0%", 28);
    return {&screen, &bar, &percent};
}

void UiKit::BuildBlackScreen(engine::Scene& scene) {
    SceneObject& canvas = UiBuilder::CreateCanvas(scene, "Black Screen Canvas", 30).Object();
    SceneObject& group = UiBuilder::CreateStretched(canvas, "Black Screen Group").Object();
    // The fade level sits on the group, not on the black Image, whose own colour is left alone; at
    // 0 nothing below the group shows.
    group.AddComponent<engine::CanvasGroup>().alpha = 0;
    SceneObject& black = UiBuilder::CreateStretched(group, "Black Screen").Object();
    black.AddComponent<engine::Image>().color = palette::black;
    black.AddComponent<game::BlackScreenUI>();
}

}  // namespace content
