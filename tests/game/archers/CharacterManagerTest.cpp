#include "game/archers/CharacterManager.h"

#include "tests/game/archers/ExtraArcherFixture.h"

using namespace engine;
using game::BuyCharacterBtn;
using game::CharacterSpawnPoint;

namespace {

/// Spawn points under a camera that turns presses into taps, as on the battlefield.
class CharacterManagerTest : public testutil::ExtraArcherTest {
  protected:
    Camera* camera = nullptr;

    void SetUp() override {
        ExtraArcherTest::SetUp();
        SceneObject& cam = scene().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 3.6f;
        cam.AddComponent<game::GetTouchListener>();
    }
    /// A finger on the battlefield at a world point: a press this frame, a release the next.
    void TapAt(Vec2 world) {
        Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        Input::QueuePointerButton(0, true, {s.x, s.y});
        Steps(1);
        Input::QueuePointerButton(0, false, {s.x, s.y});
        Steps(1);
    }
    bool Shown(const CharacterSpawnPoint& p) const { return p.Object().ActiveSelf(); }
    /// A button ready to be pressed, with `exp` to spend.
    BuyCharacterBtn& ReadyButton(int price, int exp) {
        BuyCharacterBtn& b = BuyButton(price, 5, 0, 0);
        Steps(2);
        gm->currentExp = exp;
        return b;
    }
};

TEST_F(CharacterManagerTest, ShowsThePointsForAPressAndPlacesThePickedArcherWhereTapped) {
    CharacterSpawnPoint& left = SpawnPoint({-2, 0});
    CharacterSpawnPoint& right = SpawnPoint({2, 0});
    BuyCharacterBtn& b = ReadyButton(60, 100);
    EXPECT_FALSE(Shown(left)) << "hidden from the start";

    manager->SpawnCharacter(&b);
    EXPECT_TRUE(Shown(left));
    EXPECT_TRUE(Shown(right));
    TapAt({2, 0.2f});
    ASSERT_EQ(b.listCharacters.size(), 1u);
    EXPECT_EQ(b.listCharacters[0]->GetTransform().Position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(gm->currentExp, 40);
    EXPECT_FALSE(Shown(left));
    EXPECT_FALSE(Shown(right));
    EXPECT_EQ(manager->Picked(), nullptr) << "the pick is cleared by placing";
}

TEST_F(CharacterManagerTest, ATapWithNothingPickedOrOnAHiddenPointDoesNothing) {
    CharacterSpawnPoint& point = SpawnPoint({0, 0});
    ReadyButton(60, 100);
    // Hidden: the dispatch finds no collider there, and a direct call is refused too.
    TapAt({0, 0.2f});
    point.TouchEvent();
    // Shown without a pick (a point switched on by something else).
    manager->TurnListSpawn(true);
    TapAt({0, 0.2f});
    EXPECT_EQ(ArchersPlaced(), 0);
    EXPECT_EQ(gm->currentExp, 100);
    EXPECT_FALSE(manager->SpawnCharacterFromPoint({0, 0, 0}));
}

TEST_F(CharacterManagerTest, ATapOnOverlappingPointsPlacesOneArcherAndChargesOnce) {
    // Three points under one finger: the first to hear the tap places the archer and hides them
    // all, so the other two must not hear it.
    for (int i = 0; i < 3; ++i) SpawnPoint({0.1f * static_cast<float>(i), 0});
    BuyCharacterBtn& b = ReadyButton(60, 1000);
    manager->SpawnCharacter(&b);
    TapAt({0.1f, 0.2f});
    EXPECT_EQ(ArchersPlaced(), 1);
    EXPECT_EQ(b.listCharacters.size(), 1u);
    EXPECT_EQ(gm->currentExp, 940);
}

TEST_F(CharacterManagerTest, APointThatHoldsAnArcherTakesASecondOne) {
    SpawnPoint({0, 0});
    BuyCharacterBtn& b = ReadyButton(60, 200);
    for (int i = 0; i < 2; ++i) {
        b.OnBtnClick();
        TapAt({0, 0.2f});
    }
    ASSERT_EQ(b.listCharacters.size(), 2u);
    EXPECT_EQ(b.listCharacters[0]->GetTransform().Position(), b.listCharacters[1]->GetTransform().Position());
    EXPECT_EQ(gm->currentExp, 80);
}

TEST_F(CharacterManagerTest, PressingAnotherButtonOnlyChangesThePick) {
    SpawnPoint({0, 0});
    BuyCharacterBtn& cheap = ReadyButton(60, 500);
    BuyCharacterBtn& dear = BuyButton(150, 5, 0, 0);
    Steps(2);
    cheap.OnBtnClick();
    dear.OnBtnClick();
    EXPECT_EQ(manager->Picked(), &dear);
    TapAt({0, 0.2f});
    EXPECT_TRUE(cheap.listCharacters.empty());
    EXPECT_EQ(dear.listCharacters.size(), 1u);
    EXPECT_EQ(gm->currentExp, 350);
}

TEST_F(CharacterManagerTest, ExperienceSpentElsewhereAfterThePressIsNotSpentAgain) {
    // Pressed with enough, then a wall slot takes most of it, and only then the point is tapped:
    // the placement finds the experience short and places nothing; it never goes below 0.
    SpawnPoint({0, 0});
    BuyCharacterBtn& b = ReadyButton(60, 100);
    b.OnBtnClick();
    ASSERT_TRUE(gm->SpendExp(50));
    TapAt({0, 0.2f});
    EXPECT_EQ(ArchersPlaced(), 0);
    EXPECT_EQ(gm->currentExp, 50);
    EXPECT_EQ(manager->Picked(), nullptr) << "the points close as after a placement";
    EXPECT_FALSE(manager->spawnPoints[0]->ActiveSelf());
}

}  // namespace
