#pragma once
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/archers/AffectZoneType.h"

namespace game {

/// An area power's button and its cool-down. At level start it waits `delayOnStart`; once ready, a
/// press asks the zone manager for a pick, and the cool-down of `coolDown` seconds starts when a zone
/// is picked. Meanwhile the radial `image` fills as the power recharges and `timerTxt` counts the whole
/// seconds left. While a pick runs or a zone works, no power button can be pressed.
///
/// A press the manager refuses (another power asked first in the same frame, or the level has no
/// zone) leaves the button ready.
class AffectZoneButton : public engine::Component {
    FORTRESS_COMPONENT(AffectZoneButton)
  public:
    AffectZoneType affectType = AffectZoneType::Lighting;
    /// Found on the same object before the first frame.
    engine::Ref<engine::Button> ownBtn;
    float delayOnStart = 2;
    float coolDown = 3;
    /// A radial fill; the image on the same object when not set.
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> timerTxt;
    /// The button's canvas group; the one on the same object when not set.
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;
    void Update() override;

    /// The click handler.
    void OnBtnClick();
    void ActiveLighting();
    void ActiveFrozen();
    void ActivePoison();
    /// Restarts the cool-down at `coolDown`.
    void StartCountingDown();
    /// Called by the manager when the pick this button started has found its zone.
    void BeginCoolDown() { StartCountingDown(); }

    bool CanUse() const { return canUse; }
    /// The cool-down is over and the button has not been pressed since.
    bool AllowWork() const { return allowWork; }
    float CoolDownCounter() const { return coolDownCounter; }

  private:
    /// Asks the manager for a pick of `type`, then clicks; true when the manager took it.
    bool RequestPick(AffectZoneType type);
    bool Usable() const;

    float coolDownCounter = 0;
    bool allowWork = false;
    bool allowCounting = false;
    bool canUse = false;
};

}  // namespace game
