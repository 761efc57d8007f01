#include "game/enemies/FloatingText.h"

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

void FloatingText::PlaceOnScreen() {
    engine::Camera* camera = engine::Camera::main.Get();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!camera || !rect) return;
    engine::Vec3 screen = camera->WorldToScreenPoint({currentPos.x, currentPos.y, 0});
    rect->SetScreenPosition({screen.x, screen.y});
    placedAt = {screen.x, screen.y};
    placedOn = {static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height)};
    placedFor = rect->anchoredPosition;
}

float FloatingText::Risen() const {
    engine::Camera* camera = engine::Camera::main.Get();
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Text* label = floatingText.Get();
    auto* labelRect = label ? label->GetComponent<engine::RectTransform>() : nullptr;
    if (!camera || !rect || !labelRect || engine::Screen::height <= 0) return 0;
    const float pixels = labelRect->ScreenRect().Center().y - rect->ScreenRect().Center().y;
    return pixels * 2 * camera->orthographicSize / static_cast<float>(engine::Screen::height);
}

void FloatingText::LateUpdate() {
    // Laying a widget out walks its canvas chain; most frames the camera stands still and the text
    // is where it was, so only a move of the point, the screen or the widget itself places it again.
    engine::Camera* camera = engine::Camera::main.Get();
    auto* rect = GetComponent<engine::RectTransform>();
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
