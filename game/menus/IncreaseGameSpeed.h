#pragma once
#include <string>

#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace game {

/// The level's speed button: toggles the time scale between 1 and `timeSpeedUp`, labels itself
/// ("Speed x1", "Speed x2"), blinks `blinkingObj` while the game runs fast, and ten scaled seconds
/// into the level shows `helperObj`, a hint pointing at it, until the button has been used once
/// (stored under "IncreaseGameSpeedDontShowAgain", for every later level too).
///
/// Two guards the plain toggle lacks: at most one blinking task runs, whatever `timeSpeedUp` is
/// (at 1 every press would otherwise start another), and a press while the game is paused (time
/// scale 0) does nothing, so the button cannot resume the level behind the pause panel.
class IncreaseGameSpeed : public engine::Component {
    FORTRESS_COMPONENT(IncreaseGameSpeed)
  public:
    float timeSpeedUp = 2;
    engine::Ref<engine::SceneObject> blinkingObj;
    engine::Ref<engine::Text> speedTxt;
    engine::Ref<engine::SceneObject> helperObj;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;
    /// The HUD is hidden while paused, which stops the blinking; it picks up again on return.
    void OnEnable() override;
    void OnDisable() override;

    /// Bound to the button.
    void ChangeSpeed();
    /// Shows the hint unless the button was ever used.
    void ShowHelper();

    bool IsBlinking() const { return static_cast<bool>(blinking); }
    /// `value` in its shortest decimal form: 2 → "2", 1.5 → "1.5".
    static std::string ShortestDecimal(float value);

  private:
    engine::TimedTask BlinkingCo();
    void ShowLabel(bool fastLabel);
    void SetBlinkVisible(bool visible);

    engine::TaskHandle blinking;
    bool fast = false;  // this button last set the fast scale
};

}  // namespace game
