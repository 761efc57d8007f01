#include "game/enemies/FloatingText.h"

#include <algorithm>

#include "engine/render/Camera.h"

namespace game {

void FloatingText::VisitFields(engine::FieldVisitor& v) {
    v.Field("floatingText", floatingText);
    v.Field("defaultFontSize", defaultFontSize);
}

void FloatingText::DeclareOperations(engine::Operations& ops) {
    ops.Add("Disable", &FloatingText::Disable);
}

void FloatingText::SetText(const std::string& text, engine::Rgba color, engine::Vec2 worldPos, int fontSize) {
    currentPos = worldPos;
    engine::Text* label = floatingText.Get();
    if (!label) return;
    label->color = color;
    label->text = text;
    label->fontSize = fontSize > 0 ? fontSize : defaultFontSize;
}

namespace {
// A bold capital, with its outline, is about three quarters of the font size wide (small sizes a
// little more); lower-case and digits are narrower, so the estimate errs on the side of room.
constexpr float kGlyphWidth = 0.78f;

size_t Glyphs(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;  // UTF-8: count the first byte of each
    return n;
}
}  // namespace

engine::RectTransform* FloatingText::OwnRect() const {
    if (!ownRect) ownRect = GetComponent<engine::RectTransform>();
    return ownRect.Get();
}

engine::RectTransform* FloatingText::LabelRect() const {
    const engine::Text* label = floatingText.Get();
    if (!label) return nullptr;
    if (labelRectOf != label || !labelRect) {
        labelRect = label->GetComponent<engine::RectTransform>();
        labelRectOf = label;
    }
    return labelRect.Get();
}

void FloatingText::PlaceOnScreen() {
    engine::Camera* camera = engine::Camera::main.Get();
    auto* rect = OwnRect();
    if (!camera || !rect) return;
    engine::Vec3 screen = camera->WorldToScreenPoint({currentPos.x, currentPos.y, 0});
    // Over a unit at the screen's edge the text moves in just enough to be read whole; over one off
    // the screen it stays off it.
    float x = screen.x;
    const float width = static_cast<float>(engine::Screen::width);
    const engine::Text* label = floatingText.Get();
    if (label && rect->sizeDelta.x > 0 && x >= 0 && x <= width) {
        const float pixelsPerUnit = rect->ScreenRect().width / rect->sizeDelta.x;
        const float half = 0.5f * kGlyphWidth * static_cast<float>(label->fontSize) *
                           static_cast<float>(Glyphs(label->text)) * pixelsPerUnit;
        if (2 * half < width) x = std::clamp(x, half, width - half);
    }
    rect->SetScreenPosition({x, screen.y});
    placedAt = {screen.x, screen.y};
    placedOn = {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    placedFor = rect->anchoredPosition;
}

float FloatingText::Risen() const {
    engine::Camera* camera = engine::Camera::main.Get();
    auto* rect = OwnRect();
    auto* label = LabelRect();
    if (!camera || !rect || !label || engine::Screen::height <= 0) return 0;
    const float pixels = label->ScreenRect().Center().y - rect->ScreenRect().Center().y;
    return pixels * 2 * camera->orthographicSize / static_cast<float>(engine::Screen::height);
}

void FloatingText::LateUpdate() {
    // Laying a widget out walks its canvas chain; most frames the camera stands still and the text
    // is where it was, so only a move of the point, the screen or the widget itself places it again.
    engine::Camera* camera = engine::Camera::main.Get();
    auto* rect = OwnRect();
    if (!camera || !rect) return;
    engine::Vec3 screen = camera->WorldToScreenPoint({currentPos.x, currentPos.y, 0});
    engine::Vec2 size{static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    if (engine::Vec2{screen.x, screen.y} == placedAt && size == placedOn &&
        rect->anchoredPosition == placedFor)
        return;
    PlaceOnScreen();
}

void FloatingText::Disable() {
    Object().SetActive(false);
}

}  // namespace game
