/*
 * Plays the level scene through its own buttons and world taps to check both ways of getting
 * archers. A buy button first reveals the spawn points, and a tap on one of them places the archer
 * and takes the experience. A wall slot needs no button: a tap adds its first archer, and a later
 * tap swaps in the next one. Both ways draw on the experience held by the game manager, so the
 * tests follow that number from step to step.
 */
#include "content/archers/ExtraArchers.h"

#include "content/Content.h"
#include "content/ContentFixture.h"
#include "engine/render/Camera.h"
#include "game/archers/AddAndUpgradePlayer.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/archers/CharacterManager.h"
#include "game/archers/CharacterSpawnPoint.h"
#include "game/archers/Player_Archer.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

using namespace engine;

namespace {

/// The level scene as the game loads it, played by pressing its widgets and tapping its world.
class ExtraArchersInTheLevel : public testutil::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The level number is set before the scene loads, so it is already in place while the
        // level is being built.
        game::GlobalValue::levelPlaying = 1;
        SceneManager::LoadScene("Playing");
        Frames(2);
        // Fetched after the load and two frames, because the manager belongs to the scene that was
        // just loaded.
        gm = game::GameManager::Instance();
    }
    // Counts 60 frames to the second and rounds to the nearest: 0.3 gives 18 frames and 3.5 gives
    // 210. Without the added half, a product just under a whole number would lose a frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    /// A finger on the world point: pressed one frame, lifted the next.
    void TapWorld(Vec3 at) {
        // The screen point is worked out once, so press and release fall on the same pixel even if
        // the camera moves between the two frames.
        Vec3 s = Camera::main->WorldToScreenPoint(at);
        Input::QueuePointerButton(0, true, {s.x, s.y});
        Frames(1);
        Input::QueuePointerButton(0, false, {s.x, s.y});
        Frames(1);
    }
    // Gives null both when the object is missing and when it lacks the component, so tests assert
    // on the result before using it.
    game::BuyCharacterBtn* BuyButton(const std::string& type) {
        SceneObject* o = scene().Find("Buy " + type + " Button");
        return o ? o->GetComponent<game::BuyCharacterBtn>() : nullptr;
    }
    game::AddAndUpgradePlayer* Slot(const std::string& name) {
        SceneObject* o = scene().Find("Wall Slot " + name);
        return o ? o->GetComponent<game::AddAndUpgradePlayer>() : nullptr;
    }
    game::GameManager* gm = nullptr;
};

TEST_F(ExtraArchersInTheLevel, SellsEveryTypeAndOffersThreePointsAndTwoSlots) {
    Seconds(1.5f);  // the HUD is up
    struct Row {
        const char* type;
        int price, max;
    };
    for (const Row& r : {Row{"Archer", 60, 4}, Row{"DoubleArcher", 120, 3}, Row{"PoisonArcher", 150, 3}}) {
        game::BuyCharacterBtn* b = BuyButton(r.type);
        ASSERT_NE(b, nullptr) << r.type;
        EXPECT_EQ(b->price, r.price);
        EXPECT_EQ(b->max, r.max);
        EXPECT_EQ(b->priceTxt->text, std::to_string(r.price));
        // The count starts at none bought, so the Archer button reads "0/4".
        EXPECT_EQ(b->numberTxt->text, "0/" + std::to_string(r.max));
        ASSERT_NE(b->characterID.Get(), nullptr);
        EXPECT_EQ(b->characterID->ID, r.type);
    }
    auto* manager = game::CharacterManager::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->spawnPoints.size(), 3u);
    for (const auto& p : manager->spawnPoints) EXPECT_FALSE(p->ActiveSelf()) << "hidden until a press";

    struct Chain {
        const char* slot;
        const char* first;
        const char* second;
    };
    // Both slots begin with the plain archer and differ in what it becomes.
    for (const Chain& c : {Chain{"Upper", "Archer", "DoubleArcher"}, Chain{"Lower", "Archer", "PoisonArcher"}}) {
        game::AddAndUpgradePlayer* slot = Slot(c.slot);
        ASSERT_NE(slot, nullptr) << c.slot;
        ASSERT_EQ(slot->Players.size(), 2u);
        EXPECT_EQ(slot->Players[0]->upgradedCharacterID->ID, c.first);
        EXPECT_EQ(slot->Players[1]->upgradedCharacterID->ID, c.second);
        // An index of -1 means that no archer stands there; 0 and 1 are places in Players.
        EXPECT_EQ(slot->CurrentPlayer(), -1);
        for (const auto& archer : slot->Players) EXPECT_FALSE(archer->Object().ActiveSelf()) << "an empty platform";
        EXPECT_TRUE(slot->addIcon->ActiveSelf()) << "the level's 200 pay for an archer";
    }
}

TEST_F(ExtraArchersInTheLevel, APressAndATapPutAnArcherThereThatShootsAndIsPaidForOnce) {
    Seconds(3.5f);  // the banner, then the buttons' start delay
    ASSERT_EQ(gm->State, game::GameState::Playing);
    // Taken before the press, so the price can be checked as a difference whatever experience the
    // level has given by now.
    const int exp = gm->currentExp;
    game::BuyCharacterBtn* b = BuyButton("Archer");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->GetComponent<engine::Button>()->IsInteractable());
    b->GetComponent<engine::Button>()->Click();
    auto* manager = game::CharacterManager::Instance();
    SceneObject& point = *manager->spawnPoints[1];
    ASSERT_TRUE(point.ActiveSelf());
    EXPECT_EQ(gm->currentExp, exp) << "a press spends nothing";

    // The tap lands half a unit above the point's origin, yet the archer must stand exactly on the
    // origin: the tap chooses the point, not the position.
    TapWorld(point.GetTransform().Position() + Vec3{0, 0.5f, 0});
    ASSERT_EQ(b->listCharacters.size(), 1u);
    SceneObject& archer = *b->listCharacters[0];
    EXPECT_EQ(archer.GetTransform().Position(), point.GetTransform().Position());
    EXPECT_EQ(gm->currentExp, exp - 60);
    EXPECT_FALSE(point.ActiveSelf());
    // The same finger again on the now hidden point buys nothing more.
    TapWorld(point.GetTransform().Position() + Vec3{0, 0.5f, 0});
    EXPECT_EQ(b->listCharacters.size(), 1u);

    auto* unit = archer.GetComponent<game::Player_Archer>();
    ASSERT_NE(unit, nullptr);
    const float placed = Time::time;
    // Waits at most 20 seconds, 1200 frames, and stops at the first shot. Comparing with the time
    // of placing keeps an initial value of LastShoot from counting as a shot.
    for (int i = 0; i < 20 * 60 && unit->LastShoot() <= placed; ++i) Frames(1);
    EXPECT_GT(unit->LastShoot(), placed) << "the bought archer shoots at the wave";
    EXPECT_GE(gm->currentExp, 0);
}

TEST_F(ExtraArchersInTheLevel, AWallSlotAddsThenUpgradesByTaps) {
    Seconds(1.5f);
    game::AddAndUpgradePlayer* slot = Slot("Upper");
    ASSERT_NE(slot, nullptr);
    const Vec3 deck = slot->GetTransform().Position();
    // A fixed amount makes the sums exact: 200 less 60 for the archer leaves 140, and less 120 for
    // the double archer leaves 20.
    gm->currentExp = 200;
    TapWorld(deck + Vec3{0, 0.6f, 0});
    EXPECT_EQ(slot->CurrentPlayer(), 0);
    EXPECT_EQ(gm->currentExp, 140);
    EXPECT_TRUE(slot->Players[0]->Object().ActiveSelf());
    // Gives the slot time to show its upgrade mark, which is the target of the next tap.
    Seconds(0.3f);
    EXPECT_TRUE(slot->upgradeIcon->ActiveSelf()) << "140 pay for the double archer's 120";
    // Its mark, beside the platform, takes the tap too.
    TapWorld(slot->upgradeIcon->GetTransform().Position());
    EXPECT_EQ(slot->CurrentPlayer(), 1);
    EXPECT_EQ(gm->currentExp, 20);
    // An upgrade replaces the archer, so the first must go as the second appears; both active
    // would put two on one platform.
    EXPECT_FALSE(slot->Players[0]->Object().ActiveSelf());
    EXPECT_TRUE(slot->Players[1]->Object().ActiveSelf());
    EXPECT_EQ(Slot("Lower")->CurrentPlayer(), -1) << "a tap on one slot leaves the other alone";
}

}  // namespace
