/*
 * Switches shop pages by hiding all of them and then showing one, with the tab faces set from the
 * same index. Start opens page 0, and later changes come through SwichPanel, so the two lists must
 * keep the same order.
 */
#include "game/menus/ShopManager.h"

#include "game/level/SoundManager.h"

namespace game {

void ShopManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("shopPanels", shopPanels);
    v.Field("buttonActiveImage", buttonActiveImage);
    v.Field("buttonInActiveImage", buttonInActiveImage);
    v.Field("tabButtons", tabButtons);
}

void ShopManager::Start() {
    DisableObj();
    if (!shopPanels.empty() && shopPanels[0]) shopPanels[0]->SetActive(true);
    SetActiveBut(0);
}

void ShopManager::SwichPanel(const engine::SceneObject& page) {
    // Pages are matched by identity, and the first match ends the search. Hiding comes before
    // showing because DisableObj hides the requested page too.
    for (size_t i = 0; i < shopPanels.size(); ++i)
        if (shopPanels[i].Get() == &page) {
            DisableObj();
            shopPanels[i]->SetActive(true);
            SetActiveBut(static_cast<int>(i));
            break;
        }
    SoundManager::Click();
}

void ShopManager::ActivePanel(engine::SceneObject& obj) {
    obj.SetActive(true);
}

void ShopManager::DisableObj() {
    for (auto& page : shopPanels)
        if (page) page->SetActive(false);
}

void ShopManager::SetActiveBut(int i) {
    for (size_t t = 0; t < tabButtons.size(); ++t)
        if (engine::Image* tab = tabButtons[t].Get())
            tab->sprite = static_cast<int>(t) == i ? buttonActiveImage : buttonInActiveImage;
}

int ShopManager::ShownPage() const {
    // If ActivePanel has shown a second page beside the first, the lower index is returned.
    for (size_t i = 0; i < shopPanels.size(); ++i)
        if (shopPanels[i] && shopPanels[i]->ActiveSelf()) return static_cast<int>(i);
    return -1;
}

}  // namespace game
