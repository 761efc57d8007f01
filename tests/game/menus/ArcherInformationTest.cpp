#include "game/menus/ArcherInformation.h"

#include "game/GameFixture.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::ArcherInformation;

namespace {

class ArcherInformationTest : public testutil::GameTest {};

}  // namespace

TEST_F(ArcherInformationTest, ShowsCostDamageWithTheBoughtBonusAndLightsOnlyTheTypesAbilities) {
    struct Case {
        game::NumberArrow arrows;
        game::WEAPON_EFFECT effect;
        bool doubleLit, iceLit, poisonLit;
    };
    game::GlobalValue::SetUpgradeRangeDamage("Scout", 7);
    for (Case c : {Case{game::NumberArrow::Double, game::WEAPON_EFFECT::NONE, true, false, false},
                   Case{game::NumberArrow::Single, game::WEAPON_EFFECT::FREEZE, false, true, false},
                   Case{game::NumberArrow::Double, game::WEAPON_EFFECT::POISON, true, false, true}}) {
        SceneObject& card = scene().CreateObject("Card");
        auto& record = card.AddComponent<game::UpgradedCharacterParameter>();
        record.ID = "Scout";
        record.price = 120;
        record.numberOfArrow = c.arrows;
        record.weaponEffect.effectType = c.effect;
        auto& info = card.AddComponent<ArcherInformation>();
        info.upgradedCharacterID = &record;
        info.priceTxt = &card.CreateChild("Price").AddComponent<Text>();
        info.damageTxt = &card.CreateChild("Damage").AddComponent<Text>();
        Image& doubleIco = card.CreateChild("Double").AddComponent<Image>();
        Image& iceIco = card.CreateChild("Ice").AddComponent<Image>();
        Image& poisonIco = card.CreateChild("Poison").AddComponent<Image>();
        info.doubleIco = &doubleIco;
        info.iceIco = &iceIco;
        info.poisonIco = &poisonIco;
        Frames(1);
        EXPECT_EQ(info.priceTxt->text, "EXP = 120");
        EXPECT_EQ(info.damageTxt->text, "Damage = 37~57");
        EXPECT_EQ(doubleIco.color, c.doubleLit ? ArcherInformation::kHas : ArcherInformation::kLacks);
        EXPECT_EQ(iceIco.color, c.iceLit ? ArcherInformation::kHas : ArcherInformation::kLacks);
        EXPECT_EQ(poisonIco.color, c.poisonLit ? ArcherInformation::kHas : ArcherInformation::kLacks);
        Destroy(card);
        Frames(1);
    }
}
