#pragma once
#include <functional>

#include "engine/Engine.h"
#include "game/core/Singleton.h"

namespace game {

/// The popup a shop row offers when the player cannot pay: its content (typically the rewarded-video
/// coin row) is laid out in the scene; this only shows and hides it. It is offered only while a
/// rewarded video is ready to play, which the ad front answers through `SetRewardedVideoQuery`;
/// until an ad front installs its query no video is ever ready and the popup never shows.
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
    /// Installs the ad front's "is a rewarded video ready?"; an empty function removes it.
    static void SetRewardedVideoQuery(std::function<bool()> query);
    static bool RewardedVideoReady();

  private:
    static inline std::function<bool()> rewardedVideoReady;
};

}  // namespace game
