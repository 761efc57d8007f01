#pragma once
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/archers/UpgradedCharacterParameter.h"

namespace game {

/// A HUD button that sells one archer type for experience during a level. Pressing it (when the
/// cool-down is over and the level's experience pays for it) picks it at the `CharacterManager`,
/// which shows the spawn points; the archer is paid for only when the player taps one of them and
/// it is placed there. Then the cool-down restarts. At most `max` of its archers stand at once; a
/// dead one frees its place once its body is gone.
///
/// The button shows the price, "alive/max", the cool-down as the fill of `image` (empty right
/// after a purchase, full when it may be used again) and, through its interactable flag, whether
/// the experience pays for one more now (refreshed every 0.1 s).
class BuyCharacterBtn : public engine::Component {
    FORTRESS_COMPONENT(BuyCharacterBtn)
  public:
    /// The archer type; its weapon effect selects the badge.
    engine::Ref<UpgradedCharacterParameter> characterID;
    /// Experience points per archer.
    int price = 888;
    /// Most archers of this button alive at once.
    int max = 5;
    /// The archer copied into the scene.
    engine::Ref<engine::SceneObject> character;
    /// Hidden at start.
    engine::Ref<engine::SceneObject> lockIcon;
    engine::Ref<engine::Text> priceTxt;
    /// "alive/max".
    engine::Ref<engine::Text> numberTxt;
    /// Every archer this button has placed.
    std::vector<engine::Ref<engine::SceneObject>> listCharacters;
    /// Cool-down at level start and after each purchase, scaled seconds.
    float delayOnStart = 2;
    float coolDown = 3;
    /// Shows the cool-down; the image on the button's own object when not set.
    engine::Ref<engine::Image> image;
    /// Gates clicks during the cool-down; the group on the button's own object when not set.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// Badges for the type's POISON or FREEZE effect.
    engine::Ref<engine::SceneObject> poisonFX;
    engine::Ref<engine::SceneObject> freezeFX;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;
    void Update() override;

    /// The button's click handler: picks this button for placement when it may be used now.
    /// Spends nothing.
    void OnBtnClick();
    /// Makes the button interactable exactly when one more archer is affordable and below `max`.
    void CheckAvailable();
    /// How many of `listCharacters` are active in the scene.
    int numberCharacterAlive() const;
    /// Books an archer placed for this button, takes its price from the experience and restarts
    /// the cool-down. Refused (false, nothing booked or taken) when the experience no longer pays
    /// for it at this moment.
    bool AddCharacter(engine::SceneObject& placed);

    /// The experience pays for one more now and there is room below `max`.
    bool CanBuy() const;
    /// The cool-down's fill for `coolDown` seconds with `counter` left: 0 right after a purchase,
    /// 1 when over; a cool-down of 0 or less is always full.
    static float CoolDownFill(float coolDown, float counter);

    bool AllowWork() const { return allowWork; }
    bool CanUse() const { return canUse; }
    float CoolDownCounter() const { return coolDownCounter; }

  private:
    void ShowNumber();

    engine::Ref<engine::Button> button;
    bool isUnlocked = false;
    float coolDownCounter = 0;
    bool allowWork = false;
    bool canUse = false;
    int shownAlive = -1;
    int shownMax = -1;
};

}  // namespace game
