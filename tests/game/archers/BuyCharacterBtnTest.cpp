#include "game/archers/BuyCharacterBtn.h"

#include <cmath>

#include "tests/game/archers/ExtraArcherFixture.h"

using namespace engine;
using game::BuyCharacterBtn;

namespace {

class BuyCharacterBtnTest : public testutil::ExtraArcherTest {
  protected:
    static constexpr float dt = 0.25f;  // exact in binary: cool-downs end on a frame
    void Step(int n = 1) { Frames(n, dt); }
    bool Interactable(const BuyCharacterBtn& b) const { return b.GetComponent<Button>()->interactable; }
    /// A press of the button as a click delivers it (the click handler registered at start).
    void Press(BuyCharacterBtn& b) { b.GetComponent<Button>()->Click(); }
    /// A placed archer of `b`, booked as the manager books it.
    SceneObject& Place(BuyCharacterBtn& b) {
        SceneObject& o = scene().CreateObject("Bought Archer");
        EXPECT_TRUE(b.AddCharacter(o));
        return o;
    }
};

TEST_F(BuyCharacterBtnTest, IsInteractableExactlyWhenTheExperiencePaysAndThereIsRoom) {
    struct Case {
        int exp, price, alive, max;
        bool interactable;
    };
    const Case cases[] = {
        {59, 60, 0, 5, false},  // one short
        {60, 60, 0, 5, true},   // exactly the price
        {61, 60, 4, 5, true},   // the last place
        {600, 60, 5, 5, false},  // at max, however rich
        {0, 0, 0, 1, true},     // free
        {100, 60, 0, 0, false},  // a button that may place none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "exp " << c.exp << ", price " << c.price << ", " << c.alive << "/"
                                        << c.max);
        BuyCharacterBtn& b = BuyButton(c.price, c.max);
        Step();
        gm->currentExp = c.price * c.alive + c.exp;
        for (int i = 0; i < c.alive; ++i) Place(b);
        ASSERT_EQ(gm->currentExp, c.exp);
        Step(1);  // the 0.1 s refresh
        EXPECT_EQ(Interactable(b), c.interactable);
        EXPECT_EQ(b.CanBuy(), c.interactable);
        Destroy(b.Object());
    }
}

TEST_F(BuyCharacterBtnTest, ShowsItsPriceAndHowManyOfItsArchersStand) {
    BuyCharacterBtn& b = BuyButton(60, 2);
    Step();
    gm->currentExp = 1000;
    EXPECT_EQ(b.priceTxt->text, "60");
    EXPECT_EQ(b.numberTxt->text, "0/2");
    SceneObject& first = Place(b);
    SceneObject& second = Place(b);
    Step();
    EXPECT_EQ(b.numberTxt->text, "2/2");
    EXPECT_FALSE(Interactable(b)) << "at max";
    // An archer that died is switched off after its death animation: its place is free again.
    first.SetActive(false);
    Step();
    EXPECT_EQ(b.numberTxt->text, "1/2");
    EXPECT_TRUE(Interactable(b));
    Destroy(second);
    Step(2);  // gone at the end of the frame
    EXPECT_EQ(b.numberTxt->text, "0/2");
    EXPECT_EQ(b.numberCharacterAlive(), 0);
}

TEST_F(BuyCharacterBtnTest, TheCoolDownFillsFromEmptyToFull) {
    struct Case {
        float coolDown, counter, fill;
    };
    const Case cases[] = {
        {3, 3, 0},      // just bought
        {3, 1.5f, 0.5f},
        {3, 0, 1},      // over
        {3, -0.2f, 1},  // overshot by a frame
        {3, 4, 0},      // a start delay longer than the cool-down
        {0, 0, 1},      // no cool-down: full, not 0/0
        {0, -0.25f, 1},
        {-1, 2, 1},
    };
    for (const Case& c : cases) {
        float fill = BuyCharacterBtn::CoolDownFill(c.coolDown, c.counter);
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_FLOAT_EQ(fill, c.fill) << "cool-down " << c.coolDown << ", " << c.counter << " left";
    }
}

TEST_F(BuyCharacterBtnTest, WaitsOutItsStartDelayAndItsCoolDownBeforeItCanBePressed) {
    SpawnPoint({0, 0});
    BuyCharacterBtn& b = BuyButton(60, 5, /*delayOnStart*/ 1, /*coolDown*/ 2);
    Step();
    gm->currentExp = 1000;
    Press(b);
    EXPECT_EQ(manager->Picked(), nullptr) << "still waiting at start";
    EXPECT_FALSE(b.GetComponent<CanvasGroup>()->interactable);
    Step(4);
    EXPECT_TRUE(b.AllowWork());
    EXPECT_FLOAT_EQ(b.image->fillAmount, 1);
    Press(b);
    EXPECT_EQ(manager->Picked(), &b);
    EXPECT_EQ(gm->currentExp, 1000) << "a press spends nothing";

    ASSERT_TRUE(manager->SpawnCharacterFromPoint({0, 0, 0}));
    EXPECT_EQ(gm->currentExp, 940);
    Step();
    EXPECT_FALSE(b.AllowWork());
    EXPECT_FLOAT_EQ(b.image->fillAmount, 0.125f) << "a quarter second of two";
    Press(b);
    EXPECT_EQ(manager->Picked(), nullptr) << "cooling down";
    Step(7);
    EXPECT_TRUE(b.AllowWork());
    Press(b);
    EXPECT_EQ(manager->Picked(), &b);
}

TEST_F(BuyCharacterBtnTest, APressThatTheExperienceDoesNotPayForPicksNothing) {
    BuyCharacterBtn& b = BuyButton(60, 5);
    Step(2);
    gm->currentExp = 59;
    Press(b);  // a click delivered before the 0.1 s refresh greys the button out
    EXPECT_EQ(manager->Picked(), nullptr);
    EXPECT_EQ(PlaysOf("Click"), 1) << "the refused press still clicks";
}

TEST_F(BuyCharacterBtnTest, ABookingTheExperienceNoLongerPaysForIsRefused) {
    BuyCharacterBtn& b = BuyButton(60, 5);
    Step();
    gm->currentExp = 59;
    SceneObject& o = scene().CreateObject("Bought Archer");
    EXPECT_FALSE(b.AddCharacter(o));
    EXPECT_EQ(gm->currentExp, 59);
    EXPECT_TRUE(b.listCharacters.empty());
    EXPECT_TRUE(b.AllowWork()) << "no purchase, no cool-down";
}

TEST_F(BuyCharacterBtnTest, ShowsTheBadgeOfItsTypesEffect) {
    struct Case {
        game::WEAPON_EFFECT effect;
        bool poison, freeze;
    };
    const Case cases[] = {{game::WEAPON_EFFECT::NONE, false, false},
                          {game::WEAPON_EFFECT::POISON, true, false},
                          {game::WEAPON_EFFECT::FREEZE, false, true},
                          {game::WEAPON_EFFECT::LIGHTING, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.effect));
        BuyCharacterBtn& b = BuyButton(60, 5);
        auto& type = b.Object().AddComponent<game::UpgradedCharacterParameter>();
        type.weaponEffect.effectType = c.effect;
        b.characterID = &type;
        b.poisonFX = &b.Object().CreateChild("Poison");
        b.freezeFX = &b.Object().CreateChild("Freeze");
        b.lockIcon = &b.Object().CreateChild("Lock");
        Step();
        EXPECT_EQ(b.poisonFX->ActiveSelf(), c.poison);
        EXPECT_EQ(b.freezeFX->ActiveSelf(), c.freeze);
        EXPECT_FALSE(b.lockIcon->ActiveSelf());
    }
}

}  // namespace
