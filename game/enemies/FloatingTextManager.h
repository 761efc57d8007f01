#pragma once
#include <string>

#include "engine/Engine.h"
#include "game/enemies/FloatingTextParameter.h"

namespace game {

/// Shows pooled floating texts over world points, on the level menus' canvas (MenuManager's
/// object): `FloatingTextManager::Instance()->ShowText("12", {0, 1.5f}, red, unitPosition, -1)`.
/// Its `FloatingText` template must be preloaded in the scene's object pool (SpawnSystemHelper).
/// One per level scene.
///
/// A missing template, pool, menu manager or FloatingText component is reported on the error log
/// and the text is skipped; the caller carries on.
class FloatingTextManager : public engine::Component {
    FORTRESS_COMPONENT(FloatingTextManager)
  public:
    static FloatingTextManager* Instance() { return instance.Get(); }

    /// The template of one floating text.
    engine::Ref<engine::SceneObject> FloatingText;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("FloatingText", FloatingText); }
    void Awake() override;
    void OnDestroy() override;

    /// Shows `message` at ownerPosition + localOffset (world units) in `textColor`; fontSize -1 is the
    /// text's default size.
    void ShowText(const std::string& message, engine::Vec2 localOffset, engine::Rgba textColor,
                  engine::Vec2 ownerPosition, int fontSize);
    void ShowText(const FloatingTextParameter& para, engine::Vec2 ownerPosition);

  private:
    static inline engine::Ref<FloatingTextManager> instance;
};

}  // namespace game
