#include "game/enemies/FloatingTextManager.h"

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
    copy->GetTransform().SetParent(&menu->GetTransform(), false);
    text->SetText(message, textColor, ownerPosition + localOffset, fontSize);
    text->PlaceOnScreen();
    copy->SetActive(true);
}

void FloatingTextManager::ShowText(const FloatingTextParameter& para, engine::Vec2 ownerPosition) {
    ShowText(para.message, para.localTextOffset, para.textColor, ownerPosition, para.fontSize);
}

}  // namespace game
