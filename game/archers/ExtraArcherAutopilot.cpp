#include "game/archers/ExtraArcherAutopilot.h"

#include <algorithm>

#include "game/archers/CharacterManager.h"

namespace game {

namespace {
constexpr float kTaken = 0.5f;

// The living ones of `refs`, into `out` (kept between frames, so that a frame allocates nothing).
template <class T>
const std::vector<T*>& Live(const std::vector<engine::Ref<T>>& refs, std::vector<T*>& out) {
    out.clear();
    for (const auto& r : refs)
        if (r) out.push_back(r.Get());
    return out;
}
}  // namespace

void ExtraArcherAutopilot::Search() {
    // The buttons are in the HUD, which shows when the level starts; the slots stand from the first
    // frame; the points are hidden and found through their manager.
    searched = true;
    for (BuyCharacterBtn* b : engine::FindObjectsOfType<BuyCharacterBtn>()) buttons.emplace_back(b);
    for (AddAndUpgradePlayer* s : engine::FindObjectsOfType<AddAndUpgradePlayer>()) slots.emplace_back(s);
    if (CharacterManager* manager = CharacterManager::Instance())
        for (const auto& object : manager->spawnPoints)
            if (object)
                if (auto* point = object->GetComponent<CharacterSpawnPoint>()) points.emplace_back(point);
    // The dearest first: the autopilot buys the strongest archer the experience pays for.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const auto& a, const auto& b) { return a && b && a->price > b->price; });
}

CharacterSpawnPoint* ExtraArcherAutopilot::FreePoint(const std::vector<CharacterSpawnPoint*>& points,
                                                     const std::vector<BuyCharacterBtn*>& buttons) {
    for (CharacterSpawnPoint* point : points) {
        const engine::Vec3 at = point->GetTransform().Position();
        bool taken = false;
        for (const BuyCharacterBtn* button : buttons)
            for (const auto& archer : button->listCharacters)
                if (archer && archer->ActiveInHierarchy() &&
                    std::abs(archer->GetTransform().Position().x - at.x) < kTaken)
                    taken = true;
        if (!taken) return point;
    }
    return nullptr;
}

bool ExtraArcherAutopilot::TapFreePoint() {
    CharacterManager* manager = CharacterManager::Instance();
    BuyCharacterBtn* picked = manager ? manager->Picked() : nullptr;
    if (!picked) return false;
    CharacterSpawnPoint* point = FreePoint(Live(points, livePoints), Live(buttons, liveButtons));
    if (!point) return false;
    const size_t before = picked->listCharacters.size();
    point->TouchEvent();
    return picked->listCharacters.size() > before;
}

bool ExtraArcherAutopilot::TouchSlot(bool empty) {
    for (AddAndUpgradePlayer* slot : Live(slots, liveSlots)) {
        if ((slot->CurrentPlayer() == -1) != empty || !slot->NextAffordable()) continue;
        const int before = slot->CurrentPlayer();
        slot->TouchEvent();
        if (slot->CurrentPlayer() != before) return true;
    }
    return false;
}

bool ExtraArcherAutopilot::PressButton() {
    if (!FreePoint(Live(points, livePoints), Live(buttons, liveButtons))) return false;
    for (BuyCharacterBtn* button : Live(buttons, liveButtons)) {
        if (!button->CanUse() || !button->AllowWork() || !button->CanBuy()) continue;
        button->OnBtnClick();
        return true;
    }
    return false;
}

bool ExtraArcherAutopilot::TryPlace() {
    if (!searched) Search();
    CharacterManager* manager = CharacterManager::Instance();
    if (manager && manager->Picked()) return TapFreePoint();
    if (TouchSlot(true)) return true;
    // A press places nothing yet: the tap on a point follows next frame.
    if (PressButton()) return false;
    return TouchSlot(false);
}

}  // namespace game
