#pragma once
#include "engine/Engine.h"
#include "engine/ui/Graphic.h"

namespace game {

/// Base of the shop's buy rows. Each frame it dims the row's price face while the stored coins do
/// not cover the next purchase, so the player sees at a glance what can be bought; the buy button
/// stays pressable, since a refused purchase has its own answer.
class ShopRow : public engine::Component {
  public:
    /// The price button's face, dimmed while the row cannot be afforded; optional.
    engine::Ref<engine::Graphic> priceFace;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("priceFace", priceFace); }
    void Update() override;

    /// Price of the next purchase, or -1 when there is nothing left to buy.
    virtual int NextPrice() const = 0;
    /// The row's purchase, what its buy button calls: true when something was bought.
    virtual bool Buy() = 0;
    /// Whether the stored coins pay for the next purchase.
    bool Affordable() const;

    static constexpr engine::Rgba kDimmed{0.55f, 0.55f, 0.55f, 0.8f};
};

}  // namespace game
