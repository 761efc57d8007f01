#pragma once
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameEnums.h"

namespace game {

/// The in-level panel of the three boost items (double arrow, poison arrow, freeze arrow). The
/// player owns a stored count of each; spending one starts a timed period (25, 30, 30 seconds of
/// scaled time) during which every archer's shot is changed: two arrows instead of one, or every
/// arrow forced to poison or to freeze. Poison and freeze exclude each other; double arrow combines
/// with either. The panel slides in and out on a toggle button and hides itself a few seconds after
/// it was opened or used. One per level scene.
///
/// Archers read the shared state at each shot through the static accessors, which are safe in a
/// scene without a panel (one arrow, no forced effect):
///
///     int arrows = BoostItemUI::CurrentNumberOfArrows() == NumberArrow::Double ? 2 : 1;
///     arrow.Init(..., BoostItemUI::CurrentEffect(), aimY);
///
/// A period survives the panel being hidden with the HUD (a pause hides it): it resumes where it
/// stopped when the panel is shown again.
class BoostItemUI : public engine::Component {
    FORTRESS_COMPONENT(BoostItemUI)
  public:
    enum class Boost { DoubleArrow = 0, PoisonArrow = 1, FreezeArrow = 2 };

    static BoostItemUI* Instance() { return instance.Get(); }
    /// The forced effect of every arrow now: POISON or FREEZE during those periods, else NONE (also
    /// without a panel).
    static WEAPON_EFFECT CurrentEffect();
    /// Double during a double-arrow period, else Single (also without a panel).
    static NumberArrow CurrentNumberOfArrows();

    WEAPON_EFFECT currentEffect = WEAPON_EFFECT::NONE;
    NumberArrow currentNumberOfArrows = NumberArrow::Single;

    engine::Ref<engine::Text> DA_remainTxt;
    engine::Ref<engine::Button> DA_Button;
    engine::Ref<engine::SceneObject> DA_Icon;
    engine::Ref<engine::Text> DA_timerTxt;
    int DA_Time = 25;
    float DA_TimeCounter = 0;

    engine::Ref<engine::Text> PA_remainTxt;
    engine::Ref<engine::Button> PA_Button;
    engine::Ref<engine::SceneObject> PA_Icon;
    engine::Ref<engine::Text> PA_timerTxt;
    int PA_Time = 30;
    float PA_TimeCounter = 0;

    engine::Ref<engine::Text> FA_remainTxt;
    engine::Ref<engine::Button> FA_Button;
    engine::Ref<engine::SceneObject> FA_Icon;
    engine::Ref<engine::Text> FA_timerTxt;
    int FA_Time = 30;
    float FA_TimeCounter = 0;

    /// The panel's animator (bool "show") and the toggle button's (bool "on"); either may be absent.
    engine::Ref<engine::Animator> boostItemAnim;
    engine::Ref<engine::Animator> boostButtonAnim;
    float boostItemautoHide = 3;
    /// Shown while any period runs.
    engine::Ref<engine::SceneObject> activeIcons;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Bound to the panel's buttons.
    /// Opens the panel, or hides it when it is open.
    void BoostItem();
    void ActiveDoubleArror();
    void ActivePoisonArrow();
    void ActiveFrezzeArrow();
    /// Hides the panel `boostItemautoHide` seconds from now, dropping an earlier pending hide.
    void RunTimerAutoHideBoostPanel();
    void HideBoostPanel();

    /// Whether the panel is open ("show" on its animator, or the panel's own flag without one).
    bool IsShown();
    bool IsRunning(Boost b) const { return running[static_cast<int>(b)]; }

  private:
    struct Item {
        engine::Ref<engine::Text>* remainTxt;
        engine::Ref<engine::Button>* button;
        engine::Ref<engine::SceneObject>* icon;
        engine::Ref<engine::Text>* timerTxt;
        int* time;
        float* counter;
    };
    Item Of(Boost b);
    static int StoredCount(Boost b);
    static void SetStoredCount(Boost b, int count);
    /// Spends one item and starts its period; false when it cannot be used now.
    bool Spend(Boost b);
    void StartPeriod(Boost b);
    void EndPeriod(Boost b);
    void ShowRemain(Boost b);
    void SetInteractable(Boost b, bool on);
    void SetPanelFlags(bool show);
    engine::TimedTask PeriodTask(Boost b);
    engine::TimedTask AutoHide();

    bool running[3] = {false, false, false};
    engine::TaskHandle periodTasks[3];
    engine::TaskHandle autoHideTask;
    bool shown = false;
    static inline engine::Ref<BoostItemUI> instance;
};

}  // namespace game
