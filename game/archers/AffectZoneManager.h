#pragma once
#include <array>
#include <vector>

#include "engine/Engine.h"
#include "game/archers/AffectZone.h"
#include "game/archers/AffectZoneButton.h"
#include "game/archers/AffectZoneType.h"

namespace game {

/// The pick-a-zone flow of the area powers, one per level. A power's button asks for a pick
/// (`ActiveZone`); every zone of the level is shown, and the player taps one of them: that zone comes
/// alive with the power, the others hide, and the button starts its cool-down. One power works at a
/// time, and a pick is never cancelled.
///
/// The pick is made when a press on the battlefield ends without turning into a drag, so the player
/// can scroll to a far zone while the choice is open. What counts is the zone under the finger, not
/// the first collider there: a crowd of enemies over a zone does not hide it.
class AffectZoneManager : public engine::Component {
    FORTRESS_COMPONENT(AffectZoneManager)
  public:
    static AffectZoneManager* Instance() { return instance.Get(); }

    /// Every zone of the level.
    std::vector<engine::Ref<AffectZone>> affectZoneList;
    /// Waiting for the player to tap a zone.
    bool isChecking = false;
    /// A zone is working.
    bool isAffectZoneWorking = false;
    /// Pointer travel, in pixels of a 720-pixel-high screen, beyond which a press is a drag.
    float dragThreshold = 12;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Starts a pick of `type` for `pickedBtn`. Refused (false) while a pick runs or a zone works, and
    /// when the level has no zone to offer; the asking button then stays as it was.
    bool ActiveZone(AffectZoneType type, AffectZoneButton* pickedBtn);
    void FinishAffect() { isAffectZoneWorking = false; }

    /// What a tap on a zone does during a pick: the zone works, the others hide, the button cools down.
    void Pick(AffectZone& zone);
    /// A tap at a world point during a pick; false when no zone of the level is there.
    bool PickAt(engine::Vec2 worldPoint);
    /// The zone of the level at a world point, or null.
    AffectZone* ZoneAt(engine::Vec2 worldPoint);
    AffectZoneType PickingType() const { return affectType; }

  private:
    void ShowZones(bool show);
    void FollowPointer();

    engine::Ref<AffectZone> pickedZone;
    AffectZoneType affectType = AffectZoneType::Lighting;
    engine::Ref<AffectZoneButton> pickedBtn;
    // The press that may become the tap: it began on the battlefield during the pick.
    bool pressing = false;
    bool dragged = false;
    engine::Vec2 pressStart{};
    std::array<engine::Collider2D*, 64> hits{};
    static inline engine::Ref<AffectZoneManager> instance;
};

}  // namespace game
