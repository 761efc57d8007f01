/*
 * Sells the wall's strength step by step, with the stored step count as the single source for
 * price, dots, button and picture. Start fills the texts and then calls UpdateStatus, which Buy
 * calls again after a successful payment. A purchase writes the step count and the accumulated
 * strength fraction together, inside the transaction run by ShopPurchase::Pay.
 */
#include "game/menus/ShopItemUpgrade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"
#include "game/menus/GameMode.h"
#include "game/menus/NotEnoughCoins.h"
#include "game/menus/ShopPurchase.h"

namespace game {

void ShopItemUpgrade::VisitFields(engine::FieldVisitor& v) {
    ShopRow::VisitFields(v);
    v.Field("itemName", itemName);
    v.Field("infor", infor);
    v.Field("maxUpgrade", maxUpgrade);
    v.Field("upgradeDots", upgradeDots);
    v.Field("dotImageOn", dotImageOn);
    v.Field("dotImageOff", dotImageOff);
    v.Field("nameTxt", nameTxt);
    v.Field("inforTxt", inforTxt);
    v.Field("coinTxt", coinTxt);
    v.Field("coinPrice", coinPrice);
    v.Field("upgradeButton", upgradeButton);
    v.Field("StrongPerUpgrade", StrongPerUpgrade);
    v.Field("wallPicture", wallPicture);
    v.Field("wallLevelPictures", wallLevelPictures);
}

void ShopItemUpgrade::DeclareOperations(engine::Operations& ops) {
    ops.Add("Upgrade", &ShopItemUpgrade::Upgrade);
}

int ShopItemUpgrade::Price() const {
    const GameMode* settings = GameMode::Instance();
    return settings ? settings->upgradeFortressPrice : coinPrice;
}

int ShopItemUpgrade::NextPrice() const {
    // With maxUpgrade 5, four steps bought still give a price, while five give -1, which ShopRow
    // reads as nothing left to buy and so leaves the price face undimmed.
    return GlobalValue::UpgradeStrongWall() < maxUpgrade ? Price() : -1;
}

void ShopItemUpgrade::Start() {
    coinPrice = Price();
    if (nameTxt) engine::LocalizeStringEvent::Bind(*nameTxt, itemName);
    // "{0}" in the information is the percent of the wall's health each step adds.
    if (inforTxt)
        engine::LocalizeStringEvent::Bind(*inforTxt, infor,
                                          {std::to_string(static_cast<int>(std::lround(StrongPerUpgrade * 100)))});
    if (coinTxt) engine::LocalizeStringEvent::Plain(*coinTxt, std::to_string(coinPrice));
    // Must come after the price label is written: with every step bought, UpdateStatus replaces
    // that number with the "shop.max" text.
    UpdateStatus();
}

void ShopItemUpgrade::UpdateStatus() {
    int n = GlobalValue::UpgradeStrongWall();  // never below 0
    // The emptiness test also protects the index below, since size() - 1 would wrap around on an
    // empty list. With 4 pictures and 5 steps bought, the index is held at 3.
    if (wallPicture && !wallLevelPictures.empty())
        wallPicture->sprite = wallLevelPictures[std::min(static_cast<size_t>(n), wallLevelPictures.size() - 1)];
    const bool open = n < maxUpgrade;
    if (!open) {
        if (coinTxt) engine::LocalizeStringEvent::Bind(*coinTxt, "shop.max");
        // A stored count above the limit, possible if maxUpgrade was lowered, is cut to the limit
        // before the dots are drawn.
        n = maxUpgrade;
    }
    if (upgradeButton) {
        upgradeButton->interactable = open;
        if (auto* face = upgradeButton->Object().GetComponent<engine::Image>()) face->SetEnabled(open);
    }
    SetDots(n);
}

void ShopItemUpgrade::SetDots(int n) {
    // With maxUpgrade 5, three steps bought and six dots, dots 0 to 2 are on, 3 and 4 are off and
    // 5 is hidden. An empty entry is skipped but still takes up its index.
    for (size_t i = 0; i < upgradeDots.size(); ++i) {
        engine::Image* dot = upgradeDots[i].Get();
        if (!dot) continue;
        const int index = static_cast<int>(i);
        dot->sprite = index < n ? dotImageOn : dotImageOff;
        if (index >= maxUpgrade) dot->Object().SetActive(false);
    }
}

bool ShopItemUpgrade::Buy() {
    const int bought = GlobalValue::UpgradeStrongWall();
    if (bought >= maxUpgrade) return false;  // the last step is bought: nothing changes
    // Both values are written in one transaction so that the step count and the strength cannot
    // drift apart: the third step at 0.2 stores count 3 and raises the fraction from 0.4 to 0.6.
    const ShopPurchase::Outcome outcome = ShopPurchase::Pay(Price(), [&] {
        GlobalValue::SetUpgradeStrongWall(bought + 1);
        GlobalValue::SetStrongWallExtra(GlobalValue::StrongWallExtra() + StrongPerUpgrade);
    });
    switch (outcome) {
        case ShopPurchase::Outcome::Bought:
            if (SoundManager* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->soundUpgrade);
            UpdateStatus();
            return true;
        case ShopPurchase::Outcome::NotEnoughCoins:
            engine::Log::Error("Not Enought Money, curMoney: <color=yellow>" +
                               std::to_string(GlobalValue::SavedCoins()) + "</color>");
            if (SoundManager* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->soundNotEnoughCoin);
            NotEnoughCoins::OfferIfVideoReady();
            break;
        case ShopPurchase::Outcome::BadPrice:
        // Pay has already logged both of these cases, so the row adds no message.
        case ShopPurchase::Outcome::NotSaved:
            break;
    }
    return false;
}

}  // namespace game
