/*
 * Plays the tutorial from loading to its return to the menu. At each step the test performs the
 * action that the lesson waits for, by calling the game objects directly, and then steps frames
 * until the guide reports the next step. Saved values set before the tutorial loads must be
 * unchanged at the end.
 */
#include "content/tutorial/TutorialScene.h"

#include "content/ContentFixture.h"
#include "engine/render/Camera.h"
#include "game/archers/AffectZone.h"
#include "game/archers/AffectZoneButton.h"
#include "game/archers/AffectZoneManager.h"
#include "game/archers/BoostItemUI.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/archers/CharacterManager.h"
#include "game/level/GlobalValue.h"
#include "game/menus/TutorialGuide.h"

using namespace engine;
using game::GlobalValue;
using game::TutorialGuide;

namespace {

class TutorialScene : public testutil::ContentTest {
  protected:
    void TearDown() override {
        // The lesson's scratch store goes back with its scene, before the fixture's own.
        SceneManager::LoadScene("Menu");
        Frames(2);
    }
    /// Steps frames until `done` holds or `seconds` of game time have passed.
    template <class F>
    bool Until(F done, float seconds) {
        // Checks before stepping, so a condition that already holds costs no frame; 3 s allows at
        // most 180 frames. The check after the loop covers the last frame stepped.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // A missing object counts as not shown, and so does one hidden through its parent.
    bool Shown(const char* name) {
        SceneObject* o = scene().Find(name);
        return o && o->ActiveInHierarchy();
    }
};

}  // namespace

TEST_F(TutorialScene, TeachesStepByStepThenReturnsToTheMenuLeavingTheProgressAlone) {
    GlobalValue::SetSavedCoins(7);
    GlobalValue::SetLevelPass(4);
    GlobalValue::levelPlaying = 5;
    SceneManager::LoadScene("Tutorial");
    Frames(2);
    ASSERT_EQ(scene().Name(), "Tutorial");
    auto* guide = FindObjectOfType<TutorialGuide>();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(Shown("First Shot Hint")) << "the lesson has its own first step";

    ASSERT_TRUE(Until([&] { return Shown("Lesson Watch"); }, 3));
    // The test does nothing during the watch step, so the lesson has to move on by itself within
    // 40 s.
    ASSERT_TRUE(Until([&] { return guide->Current() == TutorialGuide::Step::Drag; }, 40));
    EXPECT_FALSE(Shown("Lesson Watch"));
    EXPECT_TRUE(Shown("Lesson Drag"));
    // Two seconds without input show that the drag step does not simply time out.
    Frames(120);
    EXPECT_EQ(guide->Current(), TutorialGuide::Step::Drag) << "waits for the player";

    Transform& camera = Camera::main.Get()->Object().GetTransform();
    // Moving the camera has the effect of a drag, so the guide must react to the camera's position
    // and not to pointer input.
    camera.SetPosition(camera.Position() + Vec3{2, 0, 0});
    ASSERT_TRUE(Until([&] { return guide->Current() == TutorialGuide::Step::Boost; }, 1));
    EXPECT_TRUE(Shown("Lesson Boost"));

    game::BoostItemUI::Instance()->ActiveDoubleArror();
    ASSERT_TRUE(Until([&] { return guide->Current() == TutorialGuide::Step::Power; }, 1));
    EXPECT_TRUE(Shown("Lesson Power"));

    // A power: its button, then a tap on one of the zones it lights up.
    auto* power = FindObjectOfType<game::AffectZoneButton>();
    ASSERT_NE(power, nullptr);
    power->OnBtnClick();
    // The zone is looked up one frame after the button, once the button has had time to light the
    // zones.
    Frames(1);
    auto* zone = FindObjectOfType<game::AffectZone>();
    ASSERT_NE(zone, nullptr);
    Vec3 at = zone->Object().GetTransform().Position();
    EXPECT_TRUE(game::AffectZoneManager::Instance()->PickAt({at.x, at.y}));
    ASSERT_TRUE(Until([&] { return guide->Current() == TutorialGuide::Step::Archer; }, 2));
    EXPECT_TRUE(Shown("Lesson Archer"));

    // An extra archer: its button, then a spawn point.
    auto* buy = FindObjectOfType<game::BuyCharacterBtn>();
    ASSERT_NE(buy, nullptr);
    buy->OnBtnClick();
    Frames(1);
    auto* archers = game::CharacterManager::Instance();
    ASSERT_TRUE(archers && !archers->spawnPoints.empty());
    // The spawn point is chosen by position, so the point's own position is passed in.
    EXPECT_TRUE(archers->SpawnCharacterFromPoint(archers->spawnPoints[0]->GetTransform().Position()));
    ASSERT_TRUE(Until([&] { return guide->Current() == TutorialGuide::Step::Done; }, 2));
    EXPECT_TRUE(Shown("Lesson Done"));
    // Nothing is pressed here: the last step has to lead back to the menu unaided. The guide
    // pointer is not used from here on, as its scene has been replaced.
    ASSERT_TRUE(Until([&] { return scene().Name() == "Menu"; }, 10));

    EXPECT_EQ(GlobalValue::SavedCoins(), 7) << "the lesson's kills paid into its scratch store";
    EXPECT_EQ(GlobalValue::LevelPass(), 4);
    EXPECT_EQ(GlobalValue::levelPlaying, 5);
}
