#pragma once
#include <array>
#include <string>

#include "engine/Engine.h"
#include "game/enemies/FloatingText.h"
#include "game/enemies/FloatingTextParameter.h"

namespace game {

/// Shows pooled floating texts over world points, on the level menus' canvas (MenuManager's
/// object): `FloatingTextManager::Instance()->ShowText("12", {0, 1.5f}, red, unitPosition, -1)`.
/// Its `FloatingText` template must be preloaded in the scene's object pool (SpawnSystemHelper).
/// One per level scene.
///
/// Texts that would sit on one another are spread: a text asked for within `spreadSeconds` of
/// another one still shown, closer than `spreadWidth` sideways and `spreadLine` up or down from where
/// that one has risen to by now, goes up a line until it is clear (at most eight lines), so two damage
/// numbers landing together stay readable. Every text rises alike, so one placed above where an
/// earlier one is now stays above it.
///
/// A missing template, pool, menu manager or FloatingText component is reported on the error log
/// and the text is skipped; the caller carries on.
class FloatingTextManager : public engine::Component {
    FORTRESS_COMPONENT(FloatingTextManager)
  public:
    static FloatingTextManager* Instance() { return instance.Get(); }

    /// The template of one floating text.
    engine::Ref<engine::SceneObject> FloatingText;
    /// World units: how far apart two texts must be sideways, and the height of one line.
    float spreadWidth = 0.7f;
    float spreadLine = 0.4f;
    /// Scaled seconds a text keeps its place against newer ones.
    float spreadSeconds = 0.6f;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("FloatingText", FloatingText);
        v.Field("spreadWidth", spreadWidth);
        v.Field("spreadLine", spreadLine);
        v.Field("spreadSeconds", spreadSeconds);
    }
    void Awake() override;
    void OnDestroy() override;

    /// Shows `message` at ownerPosition + localOffset (world units) in `textColor`; fontSize -1 is the
    /// text's default size.
    void ShowText(const std::string& message, engine::Vec2 localOffset, engine::Rgba textColor,
                  engine::Vec2 ownerPosition, int fontSize);
    void ShowText(const FloatingTextParameter& para, engine::Vec2 ownerPosition);

    /// Where a text asked for at `at` now goes: `at`, or higher until no recent text is in the way.
    engine::Vec2 FreeSpot(engine::Vec2 at) const;

  private:
    struct Placed {
        engine::Vec2 at;
        float time = -1e30f;
        engine::Ref<game::FloatingText> text;  // the copy showing it, until the pool hands that out again
    };
    /// The latest placements, oldest overwritten first; no allocation per text.
    std::array<Placed, 16> recent{};
    size_t nextRecent = 0;
    static inline engine::Ref<FloatingTextManager> instance;
};

}  // namespace game
