#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Image.h"

namespace game {

/// The shop's pages and their tabs: one page shown at a time, its tab marked with the active face.
/// Tab i belongs to page i.
class ShopManager : public engine::Component {
    FORTRESS_COMPONENT(ShopManager)
  public:
    std::vector<engine::Ref<engine::SceneObject>> shopPanels;
    engine::SpriteRef buttonActiveImage, buttonInActiveImage;
    std::vector<engine::Ref<engine::Image>> tabButtons;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;

    /// Shows page `page` and marks its tab; a page that is not one of the shop's changes nothing.
    /// Plays the click sound in any case.
    void SwichPanel(const engine::SceneObject& page);
    /// Shows `obj`, nothing else.
    void ActivePanel(engine::SceneObject& obj);
    /// Hides every page.
    void DisableObj();
    /// Gives every tab the inactive face, then tab `i` the active one (none for an index out of range).
    void SetActiveBut(int i);
    /// Index of the page shown, or -1.
    int ShownPage() const;
};

}  // namespace game
