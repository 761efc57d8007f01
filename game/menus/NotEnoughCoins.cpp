/*
 * Shows and hides one panel, which starts hidden. A refused purchase enters through the static
 * `OfferIfVideoReady`, which does nothing when no popup exists or no rewarded video is ready.
 */
#include "game/menus/NotEnoughCoins.h"

#include "game/ads/AdsManager.h"

namespace game {

void NotEnoughCoins::VisitFields(engine::FieldVisitor& v) {
    // The base class has fields of its own to visit; without this call they would be skipped.
    Singleton::VisitFields(v);
    v.Field("Panel", Panel);
}

void NotEnoughCoins::DeclareOperations(engine::Operations& ops) {
    ops.Add("ShowUp", &NotEnoughCoins::ShowUp);
    ops.Add("Close", &NotEnoughCoins::Close);
}

void NotEnoughCoins::Start() {
    Close();
}

void NotEnoughCoins::ShowUp() {
    if (Panel) Panel->SetActive(true);
}

void NotEnoughCoins::Close() {
    if (Panel) Panel->SetActive(false);
}

void NotEnoughCoins::OfferIfVideoReady() {
    if (NotEnoughCoins* popup = Instance(); popup && RewardedVideoReady()) popup->ShowUp();
}

bool NotEnoughCoins::RewardedVideoReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads && ads->isRewardedAdReady();
}

}  // namespace game
