#pragma once
#include "engine/Engine.h"
#include "game/core/Singleton.h"

namespace game {

/// The popup a shop row offers when the player cannot pay: its content (typically the rewarded-video
/// coin row) is laid out in the scene; this only shows and hides it. It is offered only while the ad
/// front has a rewarded video ready, so a player is never sent to a video that cannot play.
class NotEnoughCoins : public Singleton<NotEnoughCoins> {
    FORTRESS_COMPONENT(NotEnoughCoins)
  public:
    engine::Ref<engine::SceneObject> Panel;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;

    void ShowUp();
    void Close();

    /// What a refused purchase offers: the popup, when there is one and a rewarded video is ready.
    static void OfferIfVideoReady();
    /// Whether the ad front exists and has a rewarded video ready.
    static bool RewardedVideoReady();
};

}  // namespace game
