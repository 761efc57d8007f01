/*
 * Keeps the map's page in two values that move together: `newPosX`, the strip's target offset, and
 * `currentPos`, the page index behind the label. Both arrows go through `Turn`, which updates the
 * two first and applies them to the scene while the screen is dark. `allowPressButton` is the lock
 * that keeps a second turn from starting in between. Enabling and disabling the object switches
 * the music.
 */
#include "game/menus/MapControllerUI.h"

#include <algorithm>

#include "game/level/BlackScreenUI.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"

namespace game {

void MapControllerUI::VisitFields(engine::FieldVisitor& v) {
    v.Field("BlockLevel", BlockLevel);
    v.Field("howManyBlocks", howManyBlocks);
    v.Field("step", step);
    v.Field("worldTxt", worldTxt);
    v.Field("music", music);
}

void MapControllerUI::DeclareOperations(engine::Operations& ops) {
    ops.Add("Next", &MapControllerUI::Next);
    ops.Add("Pre", &MapControllerUI::Pre);
    ops.Add("UnlockAllLevels", &MapControllerUI::UnlockAllLevels);
}

void MapControllerUI::OnEnable() {
    engine::Log::Warning("ON ENALBE");
    if (music)
        SoundManager::PlayMusic(music);
    else
        engine::Log::Error("MapControllerUI: the map has no music clip");
}

void MapControllerUI::OnDisable() {
    // Also called as the scene goes; the sound service may already be gone then.
    if (SoundManager* s = SoundManager::Instance()) SoundManager::PlayMusic(s->musicsGame);
}

void MapControllerUI::Start() {
    SetWorldNumber();
}

// With a step of 720 and 3 pages the result is -1440. A page count of 0 or less is treated as 1
// and gives 0, which keeps the lower bound of the clamps from exceeding the upper one.
float MapControllerUI::LastOffset(float step, int pages) {
    return -step * static_cast<float>(std::max(pages, 1) - 1);
}

std::string MapControllerUI::PageLabel(int currentPos, int pages) {
    return std::to_string(currentPos + 1) + "/" + std::to_string(pages);
}

void MapControllerUI::Next() {
    if (allowPressButton) StartTask(Turn(+1));
}

void MapControllerUI::Pre() {
    if (allowPressButton) StartTask(Turn(-1));
}

engine::TimedTask MapControllerUI::Turn(int direction) {
    allowPressButton = false;
    SoundManager::Click();
    const float last = LastOffset(step, howManyBlocks);
    // Already at the end in this direction, so the lock is released at once and only the click is
    // heard.
    if (newPosX == (direction > 0 ? last : 0.0f)) {
        allowPressButton = true;
        co_return;
    }
    // The offset falls as the page rises: from page 0 with a step of 720, `Next` gives -720 and
    // index 1, labelled "2/3" when there are 3 pages.
    newPosX = std::clamp(newPosX - step * static_cast<float>(direction), last, 0.0f);
    currentPos += direction;
    if (BlackScreenUI* black = BlackScreenUI::Instance()) black->Show(0.15f);
    co_await engine::WaitSeconds(0.15f);
    // Moved only after the wait, so the jump of the strip happens behind the black screen.
    SetMapPosition();
    if (BlackScreenUI* black = BlackScreenUI::Instance()) black->Hide(0.15f);
    SetWorldNumber();
    allowPressButton = true;
}

void MapControllerUI::SetCurrentWorld(int world) {
    const float last = LastOffset(step, howManyBlocks);
    newPosX = std::clamp(newPosX - step * static_cast<float>(world - 1), last, 0.0f);
    currentPos += world - 1;
    SetMapPosition();
    SetWorldNumber();
}

void MapControllerUI::SetMapPosition() {
    if (auto* strip = BlockLevel.Get()) strip->anchoredPosition.x = newPosX;
}

void MapControllerUI::SetWorldNumber() {
    if (auto* label = worldTxt.Get()) label->text = PageLabel(currentPos, howManyBlocks);
}

void MapControllerUI::UnlockAllLevels() {
    // The saturating add keeps repeated presses from overflowing the stored level number.
    GlobalValue::SetLevelPass(GlobalValue::SaturatingAdd(GlobalValue::LevelPass(), 1000));
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().Name());
    SoundManager::Click();
}

}  // namespace game
