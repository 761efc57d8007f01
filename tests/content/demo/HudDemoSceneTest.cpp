/*
 * Plays a whole level through its on-screen menus, once to victory and once to defeat. The fixture
 * silences audio and registers sounds, content and the event system before a scene is loaded. The
 * tests then let simulated time pass, tap widgets by name, and check both the visible panels and
 * the stored stars, coins and level number.
 */
#include "content/demo/HudDemoScene.h"

#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GlobalValue;

namespace {
class HudDemoScene : public testutil::GameTest {
  protected:
    void SetUp() override {
        Audio::UseNull();
        testutil::RegisterSoundsOnce();
        content::RegisterAll(engine);
        engine.AddSystem<EventSystem>();
    }
    // A missing object and one switched off by a parent both count as not shown.
    bool Shown(const char* name) {
        SceneObject* o = scene().Find(name);
        return o && o->ActiveInHierarchy();
    }
    /// A press and release at the middle of a widget, as a finger would.
    void Tap(const char* name) {
        // The widget must exist and carry a RectTransform, because neither result is checked
        // before use.
        Vec2 at = scene().Find(name)->GetComponent<RectTransform>()->ScreenRect().Center();
        Input::QueuePointerButton(0, true, at);
        Input::QueuePointerButton(0, false, at);
        // One frame takes in both queued events, so a caller can check the effect of the tap
        // straight away.
        Frames(1);
    }
};
}  // namespace

TEST_F(HudDemoScene, ALevelOfFightersIsPlayedThroughTheMenusAndWonWithThreeStars) {
    SceneManager::LoadScene("HudDemo");
    engine.RunFor(0.5f);
    EXPECT_TRUE(Shown("Start Banner"));
    engine.RunFor(2.5f);
    EXPECT_TRUE(Shown("HUD"));

    Tap("Pause Button");
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(Shown("Pause Panel"));
    Tap("Resume Button");
    EXPECT_EQ(Time::timeScale, 1.0f);

    engine.RunFor(12);
    EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::Success);
    EXPECT_TRUE(Shown("Victory Panel"));
    EXPECT_TRUE(Shown("Star 3"));
    EXPECT_EQ(GlobalValue::LevelStar(1), 3);
    EXPECT_GT(GlobalValue::SavedCoins(), 200) << "kills paid coins";
    EXPECT_GT(game::GameManager::Instance()->currentExp, 200) << "and experience";

    // Level 1 was played, so the next one is level 2, which opens with its banner again.
    Tap("Next Button");
    Frames(3);
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
    EXPECT_TRUE(Shown("Start Banner"));
}

TEST_F(HudDemoScene, InTheLostVariantTheWallFallsAndTheFailurePanelComes) {
    SceneManager::LoadScene("HudDemoLost");
    engine.RunFor(20);
    EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::GameOver);
    EXPECT_TRUE(Shown("Failure Panel"));
    EXPECT_FALSE(Shown("Victory Panel"));
}
