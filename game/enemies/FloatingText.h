#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

/// One floating text (a damage number, "CRIT!", coins earned): a UI object kept over a world point
/// while the camera moves. It neither moves, fades nor ends by itself; its template's animation does
/// that and ends by calling the operation "Disable", which deactivates it so the pool can hand it
/// out again.
///
/// The object is placed each frame; its `floatingText` label is a child, so the animation can raise
/// the label above the point.
class FloatingText : public engine::Component {
    FORTRESS_COMPONENT(FloatingText)
  public:
    engine::Ref<engine::Text> floatingText;
    int defaultFontSize = 18;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void LateUpdate() override;

    /// Colour, text and anchor; a font size of -1 (or any size below 1) means `defaultFontSize`.
    void SetText(const std::string& text, engine::Rgba color, engine::Vec2 worldPos, int fontSize);
    /// Puts the object over its world point as the main camera sees it now (nothing without one).
    void PlaceOnScreen();
    /// Deactivates the object (the end of its animation).
    void Disable();
    engine::Vec2 CurrentPos() const { return currentPos; }
    /// World units its label has risen above its point so far (0 without a main camera).
    float Risen() const;

  private:
    /// The object's own widget and its label's, found once (texts are placed and measured often).
    engine::RectTransform* OwnRect() const;
    engine::RectTransform* LabelRect() const;

    engine::Vec2 currentPos{};
    // Where the last placement put the widget, and for which screen point and screen size.
    engine::Vec2 placedAt{-1e30f, -1e30f};
    engine::Vec2 placedOn{};
    engine::Vec2 placedFor{};
    mutable engine::Ref<engine::RectTransform> ownRect;
    mutable engine::Ref<engine::RectTransform> labelRect;
    mutable const engine::Text* labelRectOf = nullptr;
};

}  // namespace game
