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
}

void FloatingText::LateUpdate() {
    PlaceOnScreen();
}

void FloatingText::Disable() {
    Object().SetActive(false);
}

}  // namespace game
