#pragma once
#include "engine/Engine.h"
#include "game/menus/ShopManager.h"

namespace game {

/// A tab of the shop: its button calls `Open`, which shows `page` through the shop's pages.
class ShopTab : public engine::Component {
    FORTRESS_COMPONENT(ShopTab)
  public:
    engine::Ref<ShopManager> shop;
    engine::Ref<engine::SceneObject> page;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("shop", shop);
        v.Field("page", page);
    }
    void DeclareOperations(engine::Operations& ops) override { ops.Add("Open", &ShopTab::Open); }

    void Open() {
        if (shop && page) shop->SwichPanel(*page);
    }
};

}  // namespace game
