/*
 * Presses a speed button and steps frames, then checks the time scale, the label, the blinking
 * indicator and the hint. The fixture wires the button's public pointers before the first frame.
 * Start then runs one frame and marks the level as playing, so a test that needs a running level
 * calls it first. The time scale and the stored "don't show again" flag are global, so the tests
 * set them up by hand where they matter.
 */
#include "game/menus/IncreaseGameSpeed.h"

#include "engine/ui/UiBuilder.h"
#include "game/GameFixture.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GlobalValue;
using game::IncreaseGameSpeed;

namespace {

/// A speed button with its indicator, label and hint, started on a level that is playing.
class IncreaseGameSpeedTest : public testutil::GameTest {
  protected:
    IncreaseGameSpeed* speed = nullptr;
    SceneObject* indicator = nullptr;
    SceneObject* hint = nullptr;
    Text* label = nullptr;
    game::GameManager* gm = nullptr;

    void SetUp() override {
        gm = &scene().CreateObject("GameManager").AddComponent<game::GameManager>();
        SceneObject& canvas = UiBuilder::CreateCanvas(scene(), "canvas").Object();
        label = &UiBuilder::CreateText(canvas, "label", UiAnchor::Top, {0, 0}, {200, 40}, "", 20,
                                       TextAnchor::MiddleCenter);
        indicator = &canvas.CreateChild("indicator");
        hint = &canvas.CreateChild("hint");
        speed = &canvas.AddComponent<IncreaseGameSpeed>();
        speed->blinkingObj = indicator;
        speed->speedTxt = label;
        speed->helperObj = hint;
    }
    // Puts the global scale back, because tests end at 2 or even at 0 and the next one would begin
    // there.
    void TearDown() override { Time::timeScale = 1; }
    void Start() {
        Frames(1);
        gm->State = game::GameState::Playing;
    }
    size_t RunningTasks() { return engine.GetScheduler().RunningCount(); }
};

}  // namespace

TEST_F(IncreaseGameSpeedTest, PressingTwiceGoesFastAndBackWithASteadyIndicator) {
    Start();
    EXPECT_EQ(label->text, "Speed x1");
    speed->ChangeSpeed();
    EXPECT_EQ(Time::timeScale, 2);
    EXPECT_EQ(label->text, "Speed x2");
    EXPECT_TRUE(speed->IsBlinking());

    speed->ChangeSpeed();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(label->text, "Speed x1");
    EXPECT_FALSE(speed->IsBlinking());
    // Steady: shown and left so, however long it stands.
    for (int i = 0; i < 6; ++i) {
        Frames(6);
        EXPECT_TRUE(indicator->ActiveSelf());
    }
}

TEST_F(IncreaseGameSpeedTest, TheIndicatorBlinksInScaledTime) {
    Start();
    speed->ChangeSpeed();
    // 0.8 scaled seconds shown, 0.2 hidden: at twice the speed, 0.4 and 0.1 real seconds.
    Frames(1);
    EXPECT_TRUE(indicator->ActiveSelf());
    // Counted at 60 frames a second with the one before: 23 frames are 0.38 s real and 0.77 s
    // scaled, still shown. The next 3 reach 0.87 s scaled, inside the hidden part, and 6 more
    // reach 1.07 s, in the next round.
    Frames(22);  // 0.38 s real
    EXPECT_TRUE(indicator->ActiveSelf());
    Frames(3);  // past 0.4 s
    EXPECT_FALSE(indicator->ActiveSelf());
    Frames(6);  // past 0.5 s: the next round
    EXPECT_TRUE(indicator->ActiveSelf());
}

TEST_F(IncreaseGameSpeedTest, TheLabelShowsTheFastSettingInItsShortestForm) {
    const std::pair<float, const char*> cases[] = {{2, "Speed x2"}, {1.5f, "Speed x1.5"}, {3, "Speed x3"},
                                                   {0.25f, "Speed x0.25"}};
    for (auto [setting, text] : cases) {
        // Each case has to start from 1, since a press speeds up only from there; the press that
        // closes the loop goes back.
        Time::timeScale = 1;
        speed->timeSpeedUp = setting;
        speed->ChangeSpeed();
        EXPECT_EQ(label->text, text);
        EXPECT_EQ(Time::timeScale, setting);
        speed->ChangeSpeed();
    }
}

TEST_F(IncreaseGameSpeedTest, OneBlinkingTaskWhateverTheFastSetting) {
    Start();
    // Taken before the first press, so tasks that the scene runs anyway drop out of the
    // comparison.
    const size_t before = RunningTasks();
    // At 1 the fast setting is the normal one: every press takes the "speed up" way again.
    speed->timeSpeedUp = 1;
    // If a press left the earlier task running, five presses would end at before + 5.
    for (int i = 0; i < 5; ++i) {
        speed->ChangeSpeed();
        Frames(1);
    }
    EXPECT_EQ(RunningTasks(), before + 1);
    speed->timeSpeedUp = 2;
    speed->ChangeSpeed();  // at 1: goes fast, replacing the blinking it had
    EXPECT_EQ(RunningTasks(), before + 1);
    speed->ChangeSpeed();
    EXPECT_EQ(RunningTasks(), before);
}

TEST_F(IncreaseGameSpeedTest, APressWhilePausedLeavesThePauseAlone) {
    Start();
    speed->ChangeSpeed();  // fast, then the pause panel stops time
    gm->State = game::GameState::Pause;
    Time::timeScale = 0;
    // The first press has stored a 1, so the flag is cleared here; a 0 at the end then shows that
    // the refused press wrote nothing.
    GlobalValue::SetIncreaseGameSpeedDontShowAgain(0);
    speed->ChangeSpeed();
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(label->text, "Speed x2");
    EXPECT_EQ(GlobalValue::IncreaseGameSpeedDontShowAgain(), 0) << "a refused press is no use of the button";
}

TEST_F(IncreaseGameSpeedTest, TheHintShowsTenSecondsInUntilTheButtonIsUsed) {
    Start();
    EXPECT_FALSE(hint->ActiveSelf());
    // With the frame in Start this makes 541 frames, just over 9 s; the 61 that follow make 602,
    // just past 10 s.
    Frames(9 * 60);
    EXPECT_FALSE(hint->ActiveSelf());
    Frames(61);
    EXPECT_TRUE(hint->ActiveSelf());
    speed->ChangeSpeed();
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(GlobalValue::IncreaseGameSpeedDontShowAgain(), 1);
}

TEST_F(IncreaseGameSpeedTest, AButtonUsedInAnEarlierLevelNeverShowsItsHint) {
    GlobalValue::SetIncreaseGameSpeedDontShowAgain(1);
    Start();
    // At 720 frames this is well past the ten seconds at which an unused button shows its hint.
    Frames(12 * 60);
    EXPECT_FALSE(hint->ActiveSelf());
}
