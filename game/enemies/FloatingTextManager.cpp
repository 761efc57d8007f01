#include "game/enemies/FloatingTextManager.h"

#include <array>
#include <cmath>
#include <tuple>

#include "engine/core/Time.h"
#include "game/enemies/FloatingText.h"
#include "game/level/MenuManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace game {

using engine::Log;

void FloatingTextManager::Awake() {
    instance = this;
}

void FloatingTextManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void FloatingTextManager::ShowText(const std::string& message, engine::Vec2 localOffset,
                                   engine::Rgba textColor, engine::Vec2 ownerPosition, int fontSize) {
    if (!FloatingText) {
        Log::Error("Need place FloatingText to GameManage object");
        return;
    }
    engine::SceneObject* copy = SpawnSystemHelper::GetNextObject(FloatingText.Get(), false);
    if (!copy) return;  // the pool has said why
    auto* text = copy->GetComponent<game::FloatingText>();
    if (!text) {
        Log::Error("FloatingTextManager: the template \"" + FloatingText->name +
                   "\" has no FloatingText component");
        return;
    }
    MenuManager* menu = MenuManager::Instance();
    if (!menu) {
        Log::Error("FloatingTextManager: there is no MenuManager canvas to show \"" + message + "\" on");
        return;
    }
    // The rotation came round to a text still on screen: start it over rather than let it finish
    // its old animation with the new words.
    if (copy->ActiveSelf()) copy->SetActive(false);
    for (Placed& p : recent)
        if (p.text.Get() == text) p = Placed{};
    copy->GetTransform().SetParent(&menu->GetTransform(), false);
    const engine::Vec2 at = FreeSpot(ownerPosition + localOffset);
    recent[nextRecent] = {at, engine::Time::time, text};
    nextRecent = (nextRecent + 1) % recent.size();
    text->SetText(message, textColor, at, fontSize);
    text->PlaceOnScreen();
    copy->SetActive(true);
}

engine::Vec2 FloatingTextManager::FreeSpot(engine::Vec2 at) const {
    // A text exactly a line above another is clear of it, whatever the rounding of the sum.
    const float lineGap = spreadLine * 0.999f;
    // Where the recent texts in this column are now, worked out once (a text's rise is read off its
    // laid-out widgets) and then tried against each line.
    std::array<float, std::tuple_size_v<decltype(recent)>> heights{};
    size_t count = 0;
    for (const Placed& p : recent) {
        if (engine::Time::time - p.time > spreadSeconds) continue;
        if (!(std::fabs(p.at.x - at.x) < spreadWidth)) continue;
        const game::FloatingText* shown = p.text.Get();
        if (shown && !shown->Object().ActiveSelf()) continue;  // it has had its moment
        heights[count++] = p.at.y + (shown ? shown->Risen() : 0);
    }
    for (int line = 0; line < 8; ++line) {
        bool clear = true;
        for (size_t i = 0; i < count && clear; ++i) clear = !(std::fabs(heights[i] - at.y) < lineGap);
        if (clear) break;
        at.y += spreadLine;
    }
    return at;
}

void FloatingTextManager::ShowText(const FloatingTextParameter& para, engine::Vec2 ownerPosition) {
    ShowText(para.message, para.localTextOffset, para.textColor, ownerPosition, para.fontSize);
}

}  // namespace game
