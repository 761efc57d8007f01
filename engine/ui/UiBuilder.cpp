/*
 * Assembles UI objects in code, from bare rectangles up to buttons and bars. The larger helpers
 * build on the smaller ones: CreateWidget makes the child and pins it, CreateImage and CreateText
 * add a graphic to it, and CreateButton and CreateSlider add the control to the image's own
 * object. Each returns the component it was asked for, so the caller can go on setting fields or
 * reach the object through it.
 */
#include "engine/ui/UiBuilder.h"

namespace engine {

Vec2 UiBuilder::Point(UiAnchor a) {
    // Relies on the order of UiAnchor, three to a row from the bottom: Top is 7, so column 1 and
    // row 2, which gives (0.5, 1). TextAnchor counts its rows from the top, so the two cannot be
    // swapped.
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

Canvas& UiBuilder::CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    Canvas& c = scene.CreateObject(name).AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

RectTransform& UiBuilder::CreateWidget(SceneObject& parent, const std::string& name, UiAnchor anchor,
                                       Vec2 position, Vec2 size) {
    RectTransform& rt = parent.CreateChild(name).AddComponent<RectTransform>();
    rt.Pin(Point(anchor), position, size);
    return rt;
}

RectTransform& UiBuilder::CreateStretched(SceneObject& parent, const std::string& name, float inset) {
    RectTransform& rt = parent.CreateChild(name).AddComponent<RectTransform>();
    rt.Stretch(inset);
    return rt;
}

Image& UiBuilder::CreateImage(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 position,
                              Vec2 size, SpriteRef sprite, Rgba colour) {
    SceneObject& o = CreateWidget(parent, name, anchor, position, size).Object();
    Image& img = o.AddComponent<Image>();
    img.sprite = sprite;
    img.color = colour;
    // Without a sprite the type keeps its default, and the border is not looked at.
    if (sprite && !sprite->border.IsZero()) img.type = Image::Type::Sliced;
    return img;
}

Text& UiBuilder::CreateText(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 position,
                            Vec2 size, const std::string& text, int fontSize, TextAnchor alignment) {
    SceneObject& o = CreateWidget(parent, name, anchor, position, size).Object();
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = alignment;
    return t;
}

Text& UiBuilder::AddLabel(SceneObject& widget, const std::string& text, int fontSize) {
    // The label is a child, so it is drawn after the widget's own graphic and lies over it.
    Text& t = CreateStretched(widget, "Label", 4).Object().AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = TextAnchor::MiddleCenter;
    t.bold = true;
    // Makes fontSize an upper limit: a longer text shrinks to stay inside the widget.
    t.bestFit = true;
    return t;
}

Button& UiBuilder::CreateButton(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 position,
                                Vec2 size, SpriteRef sprite, Rgba colour, const std::string& label,
                                int fontSize) {
    Image& img = CreateImage(parent, name, anchor, position, size, sprite, colour);
    Button& b = img.Object().AddComponent<Button>();
    // Names the background as the graphic that shows the button's state; the label keeps its own
    // colour.
    b.targetGraphic = &img;
    // An empty label adds no child object at all.
    if (!label.empty()) AddLabel(img.Object(), label, fontSize);
    return b;
}

Slider& UiBuilder::CreateSlider(SceneObject& parent, const std::string& name, UiAnchor anchor, Vec2 position,
                                Vec2 size, SpriteRef background, Rgba backgroundColour, SpriteRef fill,
                                Rgba fillColour, float fillInset) {
    Image& back = CreateImage(parent, name, anchor, position, size, background, backgroundColour);
    // The inset belongs to this in-between object, not to the fill: the slider rewrites the fill's
    // anchors as fractions of its parent, so the parent marks out the full range of the bar. No
    // handle is made, so pointer positions are measured against this area too.
    SceneObject& area = CreateStretched(back.Object(), "Fill Area", fillInset).Object();
    RectTransform& fillRect = area.CreateChild("Fill").AddComponent<RectTransform>();
    // The slider later changes only the anchors on its own axis, so these values keep the fill at
    // full height in a horizontal bar. With no sizeDelta the anchors alone set its extent.
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 1};
    fillRect.sizeDelta = {0, 0};
    Image& fillImage = fillRect.Object().AddComponent<Image>();
    fillImage.sprite = fill;
    fillImage.color = fillColour;
    if (fill && !fill->border.IsZero()) fillImage.type = Image::Type::Sliced;
    Slider& s = back.Object().AddComponent<Slider>();
    // The fill takes up the slider's value at the next UpdateVisuals, which LateUpdate calls.
    s.fillRect = &fillRect;
    s.targetGraphic = &back;
    // A bar shows its value, not its state: display bars are usually not interactable.
    s.highlightedColor = s.pressedColor = s.disabledColor = s.normalColor;
    return s;
}

}  // namespace engine
