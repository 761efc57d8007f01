/*
 * Runs the panel on which the player spends stored boosts, and publishes the arrow effect and
 * arrow count that are in force. Spend takes one item from GlobalValue, sets the published value
 * and starts a timed period; PeriodTask counts it down frame by frame and EndPeriod puts the value
 * and the buttons back. The static getters read those values from the live panel. Separately, a
 * restartable wait hides the panel again. Of maps a boost to its set of fields, so the rest of the
 * code handles the three kinds alike.
 */
#include "game/archers/BoostItemUI.h"

#include <string>

#include "engine/localization/Localization.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"

namespace game {

using engine::Ref;
using engine::SceneObject;

namespace {
// The loops cast 0 to 2 to Boost, and the same numbers index running and periodTasks, so the enum
// values must stay in step with this count.
constexpr int kBoosts = 3;

// Takes a pointer to member because the clip belongs to the live SoundManager; without one, no
// sound is played.
void PlayPanelSound(engine::SoundClip SoundManager::*clip) {
    if (SoundManager* s = SoundManager::Instance()) SoundManager::PlaySfx(s->*clip);
}

const char* NameOf(BoostItemUI::Boost b) {
    switch (b) {
        case BoostItemUI::Boost::DoubleArrow:
            return "double arrow";
        case BoostItemUI::Boost::PoisonArrow:
            return "poison arrow";
        case BoostItemUI::Boost::FreezeArrow:
            return "freeze arrow";
    }
    return "boost";
}
}  // namespace

// Without a panel there is no boost, so callers get NONE and need no check of their own.
WEAPON_EFFECT BoostItemUI::CurrentEffect() {
    BoostItemUI* panel = Instance();
    return panel ? panel->currentEffect : WEAPON_EFFECT::NONE;
}

NumberArrow BoostItemUI::CurrentNumberOfArrows() {
    BoostItemUI* panel = Instance();
    return panel ? panel->currentNumberOfArrows : NumberArrow::Single;
}

void BoostItemUI::VisitFields(engine::FieldVisitor& v) {
    v.Field("DA_remainTxt", DA_remainTxt);
    v.Field("DA_Button", DA_Button);
    v.Field("DA_Icon", DA_Icon);
    v.Field("DA_timerTxt", DA_timerTxt);
    v.Field("DA_Time", DA_Time);
    v.Field("PA_remainTxt", PA_remainTxt);
    v.Field("PA_Button", PA_Button);
    v.Field("PA_Icon", PA_Icon);
    v.Field("PA_timerTxt", PA_timerTxt);
    v.Field("PA_Time", PA_Time);
    v.Field("FA_remainTxt", FA_remainTxt);
    v.Field("FA_Button", FA_Button);
    v.Field("FA_Icon", FA_Icon);
    v.Field("FA_timerTxt", FA_timerTxt);
    v.Field("FA_Time", FA_Time);
    v.Field("boostItemAnim", boostItemAnim);
    v.Field("boostButtonAnim", boostButtonAnim);
    v.Field("boostItemautoHide", boostItemautoHide);
    v.Field("activeIcons", activeIcons);
}

// The strings are the names by which operations are called, so their spelling has to match what
// callers use, whatever the methods are named.
void BoostItemUI::DeclareOperations(engine::Operations& ops) {
    ops.Add("BoostItem", &BoostItemUI::BoostItem);
    ops.Add("ActiveDoubleArror", &BoostItemUI::ActiveDoubleArror);
    ops.Add("ActivePoisonArrow", &BoostItemUI::ActivePoisonArrow);
    ops.Add("ActiveFrezzeArrow", &BoostItemUI::ActiveFrezzeArrow);
    ops.Add("RunTimerAutoHideBoostPanel", &BoostItemUI::RunTimerAutoHideBoostPanel);
    ops.Add("HideBoostPanel", &BoostItemUI::HideBoostPanel);
}

// Returns pointers to the panel's own fields, so writing through an Item changes the panel.
// FreezeArrow leaves the switch and shares the final return, which gives every path a value.
BoostItemUI::Item BoostItemUI::Of(Boost b) {
    switch (b) {
        case Boost::DoubleArrow:
            return {&DA_remainTxt, &DA_Button, &DA_Icon, &DA_timerTxt, &DA_Time, &DA_TimeCounter};
        case Boost::PoisonArrow:
            return {&PA_remainTxt, &PA_Button, &PA_Icon, &PA_timerTxt, &PA_Time, &PA_TimeCounter};
        case Boost::FreezeArrow:
            break;
    }
    return {&FA_remainTxt, &FA_Button, &FA_Icon, &FA_timerTxt, &FA_Time, &FA_TimeCounter};
}

int BoostItemUI::StoredCount(Boost b) {
    switch (b) {
        case Boost::DoubleArrow:
            return GlobalValue::ItemDoubleArrow();
        case Boost::PoisonArrow:
            return GlobalValue::ItemPoison();
        case Boost::FreezeArrow:
            break;
    }
    return GlobalValue::ItemFreeze();
}

void BoostItemUI::SetStoredCount(Boost b, int count) {
    switch (b) {
        case Boost::DoubleArrow:
            GlobalValue::SetItemDoubleArrow(count);
            return;
        case Boost::PoisonArrow:
            GlobalValue::SetItemPoison(count);
            return;
        case Boost::FreezeArrow:
            GlobalValue::SetItemFreeze(count);
            return;
    }
}

void BoostItemUI::Awake() {
    instance = this;
}

void BoostItemUI::OnDestroy() {
    // Another panel's Awake may have taken over the instance by now; clearing it regardless would
    // cut off that panel.
    if (instance.Get() == this) instance = nullptr;
}

void BoostItemUI::OnEnable() {
    // Hiding the panel (the HUD goes away during a pause) stops its tasks; a period that was running
    // carries on from where it stopped instead of leaving its effect on for the rest of the level.
    for (int i = 0; i < kBoosts; ++i)
        if (running[i]) periodTasks[i] = StartTask(PeriodTask(static_cast<Boost>(i)));
    // Unlike a period, the hiding wait keeps no remaining time, so a panel that is still open gets
    // the full wait again. On the first enabling, before Start, none is begun.
    if (HasStarted() && IsShown()) RunTimerAutoHideBoostPanel();
}

void BoostItemUI::Start() {
    for (int i = 0; i < kBoosts; ++i) {
        auto b = static_cast<Boost>(i);
        ShowRemain(b);
        SetInteractable(b, StoredCount(b) > 0);
        // A period already running keeps the icon that PeriodTask switched on.
        if (!running[i])
            if (SceneObject* icon = Of(b).icon->Get()) icon->SetActive(false);
    }
}

void BoostItemUI::Update() {
    if (!activeIcons) return;
    bool any = false;
    // Reads each icon's own switch, not its visibility in the hierarchy, so a hidden parent does
    // not make a running boost look finished.
    for (int i = 0; i < kBoosts; ++i)
        if (SceneObject* icon = Of(static_cast<Boost>(i)).icon->Get()) any = any || icon->ActiveSelf();
    activeIcons->SetActive(any);
}

bool BoostItemUI::IsShown() {
    // With an animator its "show" flag decides; the shown field answers only when there is none.
    // SetPanelFlags writes both, so the two agree.
    return boostItemAnim ? boostItemAnim->GetBool("show") : shown;
}

void BoostItemUI::SetPanelFlags(bool show) {
    shown = show;
    if (boostItemAnim) boostItemAnim->SetBool("show", show);
    if (boostButtonAnim) boostButtonAnim->SetBool("on", show);
}

void BoostItemUI::BoostItem() {
    if (IsShown()) {
        HideBoostPanel();
        return;
    }
    PlayPanelSound(&SoundManager::BTsoundOpen);
    SetPanelFlags(true);
    RunTimerAutoHideBoostPanel();
}

void BoostItemUI::HideBoostPanel() {
    PlayPanelSound(&SoundManager::BTsoundHide);
    SetPanelFlags(false);
}

void BoostItemUI::RunTimerAutoHideBoostPanel() {
    // Ends the earlier wait, which would otherwise close the panel too soon. With
    // boostItemautoHide at 3, a boost spent 2 seconds after opening keeps the panel open until
    // second 5.
    StopTask(autoHideTask);
    autoHideTask = StartTask(AutoHide());
}

engine::TimedTask BoostItemUI::AutoHide() {
    co_await engine::WaitSeconds(boostItemautoHide);
    // The wait is over, so the handle is dropped before hiding and no longer refers to a finishing
    // task.
    autoHideTask = {};
    HideBoostPanel();
}

void BoostItemUI::ActiveDoubleArror() {
    Spend(Boost::DoubleArrow);
}
void BoostItemUI::ActivePoisonArrow() {
    Spend(Boost::PoisonArrow);
}
void BoostItemUI::ActiveFrezzeArrow() {
    Spend(Boost::FreezeArrow);
}

bool BoostItemUI::Spend(Boost b) {
    // The buttons already refuse these cases; an operation called by name must not hand out a free
    // boost or a second period of one kind either.
    if (StoredCount(b) <= 0) {
        engine::Log::Warning(std::string("no ") + NameOf(b) + " left to spend");
        return false;
    }
    // Poison and freeze share currentEffect, so while either runs both are refused. Double arrows
    // set a separate value and can run alongside one of them.
    bool elemental = b != Boost::DoubleArrow;
    if (elemental ? IsRunning(Boost::PoisonArrow) || IsRunning(Boost::FreezeArrow) : IsRunning(b))
        return false;

    PlayPanelSound(&SoundManager::BTsoundUseBoost);
    // Stored before ShowRemain, which reads the count back: with 3 left, the label then shows 2.
    SetStoredCount(b, StoredCount(b) - 1);
    ShowRemain(b);
    if (elemental) {
        SetInteractable(Boost::PoisonArrow, false);
        SetInteractable(Boost::FreezeArrow, false);
        currentEffect = b == Boost::PoisonArrow ? WEAPON_EFFECT::POISON : WEAPON_EFFECT::FREEZE;
    } else {
        SetInteractable(b, false);
        currentNumberOfArrows = NumberArrow::Double;
    }
    RunTimerAutoHideBoostPanel();
    StartPeriod(b);
    return true;
}

void BoostItemUI::StartPeriod(Boost b) {
    int i = static_cast<int>(b);
    StopTask(periodTasks[i]);
    *Of(b).counter = static_cast<float>(*Of(b).time);
    // OnEnable looks at this flag to decide which periods to resume, so it stays set until
    // EndPeriod.
    running[i] = true;
    periodTasks[i] = StartTask(PeriodTask(b));
}

// The remaining time lives in the panel's counter field and not in the task, so a new task started
// by OnEnable continues where the stopped one left off.
engine::TimedTask BoostItemUI::PeriodTask(Boost b) {
    Item item = Of(b);
    if (SceneObject* icon = item.icon->Get()) icon->SetActive(true);
    while (*item.counter > 0) {
        *item.counter -= engine::Time::deltaTime;
        // The cast drops the fraction: a 10 second boost shows 9 after its first frame, and 0
        // throughout its last second.
        if (engine::Text* timer = item.timerTxt->Get())
            timer->text = std::to_string(static_cast<int>(*item.counter));
        co_await engine::NextFrame();
    }
    EndPeriod(b);
}

void BoostItemUI::EndPeriod(Boost b) {
    running[static_cast<int>(b)] = false;
    periodTasks[static_cast<int>(b)] = {};
    if (SceneObject* icon = Of(b).icon->Get()) icon->SetActive(false);
    if (b == Boost::DoubleArrow) {
        // The button comes back only if items are left; after the last one is spent it stays off.
        SetInteractable(b, StoredCount(b) > 0);
        currentNumberOfArrows = NumberArrow::Single;
    } else {
        // Spend switched off both elemental buttons, so both are restored here, each by its own
        // stock.
        SetInteractable(Boost::PoisonArrow, StoredCount(Boost::PoisonArrow) > 0);
        SetInteractable(Boost::FreezeArrow, StoredCount(Boost::FreezeArrow) > 0);
        currentEffect = WEAPON_EFFECT::NONE;
    }
}

void BoostItemUI::ShowRemain(Boost b) {
    if (engine::Text* label = Of(b).remainTxt->Get()) label->text = engine::Localization::Format("hud.count", {std::to_string(StoredCount(b))});
}

void BoostItemUI::SetInteractable(Boost b, bool on) {
    if (engine::Button* button = Of(b).button->Get()) button->interactable = on;
}

}  // namespace game
