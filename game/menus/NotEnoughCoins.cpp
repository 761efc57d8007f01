#include "game/menus/NotEnoughCoins.h"

namespace game {

void NotEnoughCoins::VisitFields(engine::FieldVisitor& v) {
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

void NotEnoughCoins::SetRewardedVideoQuery(std::function<bool()> query) {
    rewardedVideoReady = std::move(query);
}

bool NotEnoughCoins::RewardedVideoReady() {
    return rewardedVideoReady && rewardedVideoReady();
}

}  // namespace game
