#pragma once
#include <vector>

#include "engine/Engine.h"
#include "game/archers/Player_Archer.h"
#include "game/core/ICanTakeDamage.h"

namespace game {

/// A slot on the wall that holds a chain of archers, placed in the scene beforehand and hidden.
/// A tap on the slot (its object carries a collider) adds the first archer of the chain; each
/// further tap replaces the current archer by the next, stronger one, until the chain's end. Each
/// step costs the experience price of the archer it shows (`UpgradedCharacterParameter.price`).
///
/// `addIcon` and `upgradeIcon` say when the next step is affordable; they are refreshed every
/// 0.2 s and after every step. A tap pays only when the experience covers the step at that moment.
/// A chain that cannot be used as set up (no archers, a start past its end, an archer without an
/// upgrade record) is reported once at start with an error line; such steps are never affordable.
class AddAndUpgradePlayer : public engine::Component, public IGetTouchEvent {
    FORTRESS_COMPONENT(AddAndUpgradePlayer)
  public:
    /// Index of the archer the slot starts with; 0 starts it empty.
    int beginPlayer = 0;
    /// Shown when adding, resp. upgrading, is affordable.
    engine::Ref<engine::SceneObject> addIcon;
    engine::Ref<engine::SceneObject> upgradeIcon;
    /// Pooled effect placed on the slot whenever it shows a new archer.
    engine::Ref<engine::SceneObject> upgradeFX;
    /// The chain, in order.
    std::vector<engine::Ref<Player_Archer>> Players;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;

    /// Refreshes the two icons from the experience now.
    void CheckStatus();
    void TouchEvent() override;
    /// Shows the current archer of the chain and hides the others.
    void SetPlayer();

    /// Index of the archer shown, −1 while the slot is empty.
    int CurrentPlayer() const { return currentPlayer; }
    /// Experience price of chain entry `index`, or −1 when there is no such archer or it has no
    /// upgrade record.
    int PriceOf(int index) const;
    /// Whether the next step exists and the experience covers it now.
    bool NextAffordable() const;

  private:
    void ReportBrokenChain();

    int currentPlayer = -1;
    bool unusable = false;
};

}  // namespace game
